// SPDX-License-Identifier: GPL-3.0-or-later
// The notebook: pages in order with major and minor tabs, their tab texts and windows, where
// the tabs stand, the page on top filling the page area, and turning pages with the mouse
// (tabs, page arrows) and the keyboard.
#include <QTest>

#include "Harness.h"

namespace {

using namespace harness;

// A page is given by its tab text and its kind. A minor page belongs to the nearest major page
// before it, so the order of a table of these also sets the topics.
struct PageSpec {
    const char* pszTab;
    bool bMajor;
};
// Three topics: "Moves" owns "Turning" and "Ends", while "Welcome" and "Tips" have no minor pages.
// The tests address pages by position here, for example ids[1] for "Moves" and ids[3] for "Ends",
// so a change of order breaks them.
const PageSpec kPages[] = {
    {"Welcome", true}, {"Moves", true}, {"Turning", false}, {"Ends", false}, {"Tips", true},
};

class NotebookTest : public DialogsLayer {
protected:
    void SetUp() override
    {
        DialogsLayer::SetUp();
        // As large as InsertAll makes the notebook, so the notebook then fills its host.
        hwndHost = MakeHost(400, 300);
        ASSERT_NE(hwndHost, NULLHANDLE);
        // Created without WS_VISIBLE and at a provisional size; the tests that need it on the
        // screen size and show it once its pages are in.
        hwndBook = WinCreateWindow(hwndHost, WC_NOTEBOOK, nullptr, BKS_SPIRALBIND | BKS_ROUNDEDTABS, 0, 0, 200, 200,
                                   hwndHost, HWND_TOP, 0, nullptr, nullptr);
        ASSERT_NE(hwndBook, NULLHANDLE);
        // The geometry tests repeat these sizes as plain numbers: 120 by 30 for a major tab, 100
        // by 30 for a minor one.
        WinSendMsg(hwndBook, BKM_SETDIMENSIONS, MPFROM2SHORT(120, 30), MPFROMSHORT(BKA_MAJORTAB));
        WinSendMsg(hwndBook, BKM_SETDIMENSIONS, MPFROM2SHORT(100, 30), MPFROMSHORT(BKA_MINORTAB));
    }
    void TearDown() override
    {
        // The notebook and its page windows are descendants of the host and go with it. The base
        // class then runs the events still waiting, after the windows are gone.
        WinDestroyWindow(hwndHost);
        DialogsLayer::TearDown();
    }

    // Makes a complete page in three steps: the page itself, its window, its tab text. Gives the
    // page's identifier, or 0 if the notebook refuses it. idNextTo counts only for an order
    // relative to another page, such as BKA_NEXT.
    ULONG Insert(const char* pszTab, bool bMajor, USHORT usOrder = BKA_LAST, ULONG idNextTo = 0)
    {
        const USHORT usStyle = (bMajor ? BKA_MAJOR : BKA_MINOR) | BKA_AUTOPAGESIZE;
        const auto id = static_cast<ULONG>(WinSendMsg(hwndBook, BKM_INSERTPAGE, idNextTo, MPFROM2SHORT(usStyle, usOrder)));
        // Without a page there is nothing to attach a window or a text to, so a refused insertion
        // creates no stray window.
        if (id == 0)
            return 0;
        // The page window starts hidden, so Shown() finds it visible only after it has been turned
        // to. Its 50 by 50 size is provisional too: the page style has BKA_AUTOPAGESIZE.
        const HWND hwndPage = WinCreateWindow(hwndBook, WC_MLE, nullptr, MLS_WORDWRAP | MLS_VSCROLL | MLS_READONLY,
                                              0, 0, 50, 50, hwndBook, HWND_TOP, 0, nullptr, nullptr);
        WinSendMsg(hwndBook, BKM_SETPAGEWINDOWHWND, id, hwndPage);
        WinSendMsg(hwndBook, BKM_SETTABTEXT, id, MPFROMP(pszTab));
        return id;
    }
    void InsertAll()
    {
        // Each page is appended, so ids runs parallel to kPages and to the order of the book.
        for (const PageSpec& page : kPages)
            ids.push_back(Insert(page.pszTab, page.bMajor));
        WinSetWindowPos(hwndBook, HWND_TOP, 0, 0, 400, 300, SWP_SIZE | SWP_MOVE | SWP_SHOW);
        PlatProcessEvents();
    }
    std::string TabOf(ULONG id)
    {
        // The preset "?" is no page's tab text, so a query that writes nothing can't pass for a
        // match.
        char sz[CB_TABTEXT] = "?";
        WinSendMsg(hwndBook, BKM_QUERYTABTEXT, id, MPFROMP(sz));
        return sz;
    }
    HWND PageWindow(ULONG id) { return static_cast<HWND>(WinSendMsg(hwndBook, BKM_QUERYPAGEWINDOWHWND, id, 0)); }
    std::vector<ULONG> IdsInOrder()
    {
        std::vector<ULONG> out;
        // Starts at the first page and asks for the next until the answer is 0. The limit of 100
        // ends the walk if the links ever form a ring, so the test fails instead of hanging.
        for (auto id = static_cast<ULONG>(WinSendMsg(hwndBook, BKM_QUERYPAGEID, 0, BKA_FIRST)); id != 0 && out.size() < 100;
             id = static_cast<ULONG>(WinSendMsg(hwndBook, BKM_QUERYPAGEID, id, BKA_NEXT)))
            out.push_back(id);
        return out;
    }
    std::vector<PlatNotebookTab> Tabs(bool bMajor)
    {
        std::vector<PlatNotebookTab> tabs;
        for (const PlatNotebookTab& tab : PlatNotebookTabs(hwndBook)) {
            // bMajor in the tab is a BOOL, where any nonzero value means true; comparing with
            // FALSE first makes it a real bool.
            if ((tab.bMajor != FALSE) == bMajor)
                tabs.push_back(tab);
        }
        return tabs;
    }
    std::vector<std::string> TabTexts(bool bMajor)
    {
        std::vector<std::string> texts;
        for (const PlatNotebookTab& tab : Tabs(bMajor))
            texts.push_back(TabOf(tab.ulPage));
        return texts;
    }
    std::vector<std::string> Majors() { return TabTexts(true); }
    std::vector<std::string> Minors() { return TabTexts(false); }
    // Looks only among the tabs now displayed, so a minor tab is found only while its topic is
    // open. A missing tab marks the test as failed but doesn't stop it; the caller goes on with an
    // empty one.
    PlatNotebookTab Tab(const std::string& sText)
    {
        for (const PlatNotebookTab& tab : PlatNotebookTabs(hwndBook)) {
            if (TabOf(tab.ulPage) == sText)
                return tab;
        }
        ADD_FAILURE() << "no tab " << sText << " shown";
        return {};
    }
    // The position in ids, and so in kPages after InsertAll. An unknown text also gives 0, so pass
    // only texts that are in the book.
    std::size_t IndexOfTab(const std::string& sText)
    {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (TabOf(ids[i]) == sText)
                return i;
        }
        return 0;
    }
    // A click of the user in the middle of a rectangle of the notebook.
    void ClickIn(const RECTL& rcl)
    {
        // Window coordinates count from the bottom, so yBottom is the smaller: a tab from 240 to
        // 270 is clicked at y = 255.
        const LONG x = (rcl.xLeft + rcl.xRight) / 2, y = (rcl.yBottom + rcl.yTop) / 2;
        PlatMouseDown(hwndBook, x, y);
        PlatMouseUp(hwndBook, x, y);
        PlatProcessEvents();
    }
    void ClickTab(const std::string& sText) { ClickIn(Tab(sText).rcl); }
    // With the arrows, from wherever the book is open.
    void TurnTo(const std::string& sText)
    {
        // Only the forward arrow is used, so the wanted page must be the one on top or a later
        // one. Five pages need at most four clicks; the limit of 10 ends the loop if the page
        // never comes up, and the caller checks Shown() afterwards.
        for (int i = 0; i < 10 && Shown() != std::vector<std::string>{sText}; ++i)
            ClickIn(PlatNotebookArrow(hwndBook, 1));
    }
    // Which of the pages is shown.
    std::vector<std::string> Shown()
    {
        // Collects every visible page rather than stopping at the first, so comparing with a
        // single text also proves that the other pages are hidden.
        std::vector<std::string> shown;
        for (ULONG id : IdsInOrder()) {
            if (WinIsWindowVisible(PageWindow(id)))
                shown.push_back(TabOf(id));
        }
        return shown;
    }

    HWND hwndHost = NULLHANDLE;
    HWND hwndBook = NULLHANDLE;
    // Page identifiers in book order, filled by InsertAll or by the test itself; a bare Insert
    // doesn't add to it.
    std::vector<ULONG> ids;
};

using Texts_ = std::vector<std::string>;

TEST_F(NotebookTest, PagesKeepTheirOrderTabsStylesAndWindows)
{
    InsertAll();
    EXPECT_EQ(WinSendMsg(hwndBook, BKM_QUERYPAGECOUNT, 0, BKA_END), 5u);
    // The count includes the starting page: from ids[2] these are "Turning", "Ends" and "Tips", so
    // 3.
    EXPECT_EQ(WinSendMsg(hwndBook, BKM_QUERYPAGECOUNT, ids[2], BKA_END), 3u);
    // Fatal on a mismatch, because the loop below pairs ids[i] with kPages[i].
    ASSERT_EQ(IdsInOrder(), ids);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(TabOf(ids[i]), kPages[i].pszTab);
        const auto flStyle = static_cast<ULONG>(WinSendMsg(hwndBook, BKM_QUERYPAGESTYLE, ids[i], 0));
        EXPECT_EQ((flStyle & BKA_MAJOR) != 0, kPages[i].bMajor) << i;
        EXPECT_EQ((flStyle & BKA_MINOR) != 0, !kPages[i].bMajor) << i;
        EXPECT_NE(PageWindow(ids[i]), NULLHANDLE);
    }
    // The 0 after the last page is what ends the walk in IdsInOrder.
    EXPECT_EQ(WinSendMsg(hwndBook, BKM_QUERYPAGEID, ids.back(), BKA_NEXT), 0u);
}

TEST_F(NotebookTest, InsertsFirstOrNextToAPage)
{
    // "B" stands alone, "A" goes before it, and "C" goes right after "A", which gives A, C, B. "X"
    // names a neighbour that isn't in the book and must leave that order alone.
    const ULONG idB = Insert("B", true);
    const ULONG idA = Insert("A", true, BKA_FIRST);
    const ULONG idC = Insert("C", false, BKA_NEXT, idA);
    EXPECT_EQ(Insert("X", false, BKA_NEXT, 999), 0u);
    EXPECT_EQ(IdsInOrder(), (std::vector<ULONG>{idA, idC, idB}));
}

TEST_F(NotebookTest, MajorTabsDownTheRightEdgeMinorTabsOfTheTopicAlongTheBottom)
{
    InsertAll();
    EXPECT_EQ(Majors(), (Texts_{"Welcome", "Moves", "Tips"}));
    EXPECT_EQ(Minors(), Texts_{}) << "a topic without minor pages has no minor tabs";
    EXPECT_EQ(Shown(), Texts_{"Welcome"});
    const std::vector<PlatNotebookTab> majors = Tabs(true);
    ASSERT_EQ(majors.size(), 3u);
    for (std::size_t i = 0; i < majors.size(); ++i) {
        const RECTL& rcl = majors[i].rcl;
        EXPECT_EQ(rcl.xRight - rcl.xLeft, 120) << i;
        EXPECT_EQ(rcl.yTop - rcl.yBottom, 30) << i;
        EXPECT_LE(rcl.xRight, 400) << i;
        // Up to 10 pixels are left for the notebook's own border; the minor tabs get the same
        // allowance at the bottom edge.
        EXPECT_GE(rcl.xRight, 400 - 10) << "on the right edge";
        EXPECT_LE(rcl.yTop, 300);
        if (i > 0) {
            EXPECT_EQ(rcl.xLeft, majors[0].rcl.xLeft) << "stacked";
            // With y counted upwards, the next tab down has its top where the one before has its
            // bottom.
            EXPECT_EQ(rcl.yTop, majors[i - 1].rcl.yBottom) << "one below the other, in book order";
        }
    }
    EXPECT_TRUE(majors[0].bTop);

    // Opens the one topic with minor pages, as minor tabs are shown only for the topic on top.
    ClickTab("Moves");
    EXPECT_EQ(Shown(), Texts_{"Moves"});
    EXPECT_EQ(Minors(), (Texts_{"Turning", "Ends"}));
    const std::vector<PlatNotebookTab> minors = Tabs(false);
    ASSERT_EQ(minors.size(), 2u);
    for (const PlatNotebookTab& tab : minors) {
        EXPECT_EQ(tab.rcl.xRight - tab.rcl.xLeft, 100);
        EXPECT_EQ(tab.rcl.yTop - tab.rcl.yBottom, 30);
        EXPECT_GE(tab.rcl.yBottom, 0);
        EXPECT_LE(tab.rcl.yBottom, 10) << "on the bottom edge";
        EXPECT_LE(tab.rcl.xRight, majors[0].rcl.xLeft) << "left of the major tabs";
    }
    EXPECT_EQ(minors[1].rcl.xLeft, minors[0].rcl.xRight);

    ClickTab("Ends");
    EXPECT_EQ(Shown(), Texts_{"Ends"});
    // Two tabs are in front at once on a minor page: its own and that of its topic.
    EXPECT_TRUE(Tab("Moves").bTop) << "the topic's major tab stays in front";
    EXPECT_TRUE(Tab("Ends").bTop);
    ClickTab("Tips");
    EXPECT_EQ(Shown(), Texts_{"Tips"});
    EXPECT_EQ(Minors(), Texts_{});
}

TEST_F(NotebookTest, PageOnTopFillsThePageAreaAndFollowsTheNotebook)
{
    InsertAll();
    // "Turning" has a tab to measure against only while this topic is open.
    ClickTab("Moves");
    // The second, smaller size shows that the page is laid out again when the notebook changes,
    // not just once.
    for (const QSize size : {QSize(400, 300), QSize(300, 220)}) {
        WinSetWindowPos(hwndBook, HWND_TOP, 0, 0, size.width(), size.height(), SWP_SIZE | SWP_MOVE);
        PlatProcessEvents();
        const QWidget* pPage = plat::WidgetOf(PageWindow(ids[1]));
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(pPage->geometry(), pPage->parentWidget()->rect());
        // The page's geometry is relative to its direct Qt parent, so it is mapped into the
        // notebook before being compared with the tabs.
        const QRect rcPage(pPage->mapTo(plat::WidgetOf(hwndBook), QPoint(0, 0)), pPage->size());
        // The 60 is slack for borders and binding: at 400 by 300 the page must be wider than 220
        // and higher than 210.
        EXPECT_GT(rcPage.width(), size.width() - 120 - 60) << "beside the major tabs";
        EXPECT_GT(rcPage.height(), size.height() - 30 - 60) << "above the minor tabs";
        const RECTL rclFirst = Tab("Welcome").rcl;
        EXPECT_LE(rcPage.right(), rclFirst.xLeft);
        // Qt counts rows from the top, so the tab's upper edge is turned over: yTop 35 in a height
        // of 300 is row 265.
        EXPECT_LE(rcPage.bottom(), size.height() - Tab("Turning").rcl.yTop);
    }
}

TEST_F(NotebookTest, ArrowsTurnThePagesOneByOneToTheEnds)
{
    InsertAll();
    std::vector<std::string> seen;
    // Two rounds more than there are pages. The page is noted before each click, so "Tips" is seen
    // three times, which shows that the arrow stops at the end instead of wrapping round.
    for (std::size_t i = 0; i < ids.size() + 2; ++i) {
        seen.push_back(Shown().at(0));
        ClickIn(PlatNotebookArrow(hwndBook, 1));
    }
    EXPECT_EQ(seen, (Texts_{"Welcome", "Moves", "Turning", "Ends", "Tips", "Tips", "Tips"}));
    ClickIn(PlatNotebookArrow(hwndBook, -1));
    EXPECT_EQ(Shown(), Texts_{"Ends"});
    EXPECT_EQ(WinSendMsg(hwndBook, BKM_QUERYPAGEID, 0, BKA_TOP), ids[3]) << "the page on top";
}

TEST_F(NotebookTest, TabsThatDoNotFitFollowThePageOnTop)
{
    // Twelve tabs of 30 pixels need 360, far more than the height of 160 set below, so only some
    // can be shown.
    for (int i = 0; i < 12; ++i)
        ids.push_back(Insert(("Topic " + std::to_string(i)).c_str(), true));
    WinSetWindowPos(hwndBook, HWND_TOP, 0, 0, 400, 160, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    PlatProcessEvents();
    const std::size_t cShown = Tabs(true).size();
    ASSERT_GT(cShown, 1u);
    ASSERT_LT(cShown, 12u);
    // Eleven turns lead from "Topic 0" to "Topic 11". The row of tabs must have moved along, with
    // as many tabs as before and the last topic at its end.
    for (int i = 0; i < 11; ++i)
        ClickIn(PlatNotebookArrow(hwndBook, 1));
    EXPECT_EQ(Shown(), Texts_{"Topic 11"});
    const std::vector<PlatNotebookTab> shown = Tabs(true);
    ASSERT_EQ(shown.size(), cShown);
    EXPECT_EQ(TabOf(shown.back().ulPage), "Topic 11");
    EXPECT_TRUE(shown.back().bTop);
    for (const PlatNotebookTab& tab : shown)
        EXPECT_GE(tab.rcl.yBottom, 0) << "inside the notebook";
}

// One key press: the book is opened at pszFrom, and pszTo must be on top afterwards. The same text
// in both means that the key must turn nothing.
struct KeyCase {
    const char* pszName;
    bool bOnTab;            // the notebook itself has the focus, else the page window
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* pszFrom;
    const char* pszTo;
};
class NotebookKeyTest : public NotebookTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(NotebookKeyTest, KeysTurnThePages)
{
    const KeyCase& c = GetParam();
    InsertAll();
    TurnTo(c.pszFrom);
    ASSERT_EQ(Shown(), Texts_{c.pszFrom});
    QWidget* pFocus = c.bOnTab ? plat::WidgetOf(hwndBook) : plat::WidgetOf(PageWindow(ids[IndexOfTab(c.pszFrom)]));
    ASSERT_NE(pFocus, nullptr);
    // Qt gives the keyboard focus only within the active window, so activation comes before
    // setFocus.
    pFocus->activateWindow();
    pFocus->setFocus();
    PlatProcessEvents();
    // The key goes to the widget that really holds the focus, which need not be the one asked. The
    // check below makes sure it is the text for a page case and not the text for a tab case.
    QWidget* pTarget = QApplication::focusWidget();
    ASSERT_NE(pTarget, nullptr);
    EXPECT_EQ(pTarget->inherits("QPlainTextEdit"), !c.bOnTab) << "the page's text has the focus";
    QTest::keyClick(pTarget, c.key, c.modifiers);
    PlatProcessEvents();
    EXPECT_EQ(Shown(), Texts_{c.pszTo});
}

TEST_F(NotebookTest, PagingFromThePageGoesOnInTheNextPage)
{
    InsertAll();
    plat::WidgetOf(PageWindow(ids[0]))->activateWindow();
    plat::WidgetOf(PageWindow(ids[0]))->setFocus();
    PlatProcessEvents();
    for (const char* pszWant : {"Moves", "Turning", "Ends"}) {
        // Asked anew on each round and never set by the test, so a focus left behind on a hidden
        // page would show up here.
        QWidget* pTarget = QApplication::focusWidget();
        ASSERT_NE(pTarget, nullptr);
        QTest::keyClick(pTarget, Qt::Key_PageDown, Qt::ControlModifier);
        PlatProcessEvents();
        EXPECT_EQ(Shown(), Texts_{pszWant});
        EXPECT_TRUE(plat::WidgetOf(hwndBook)->isAncestorOf(QApplication::focusWidget())) << "the focus stays in the book";
    }
}

// Up and Down move between topics: Down from "Moves" skips its minor pages to "Tips", and Up from
// "Turning" goes to "Welcome", not to its own topic. Left and Right move among the minor tabs. The
// last argument makes pszName part of the test's name, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, NotebookKeyTest,
    ::testing::Values(KeyCase{"CtrlPgDnFromThePage", false, Qt::Key_PageDown, Qt::ControlModifier, "Moves", "Turning"},
                      KeyCase{"CtrlPgUpFromThePage", false, Qt::Key_PageUp, Qt::ControlModifier, "Turning", "Moves"},
                      KeyCase{"AltPgDnFromThePage", false, Qt::Key_PageDown, Qt::AltModifier, "Ends", "Tips"},
                      KeyCase{"AltPgUpFromThePage", false, Qt::Key_PageUp, Qt::AltModifier, "Moves", "Welcome"},
                      KeyCase{"CtrlPgDnOnTheTab", true, Qt::Key_PageDown, Qt::ControlModifier, "Welcome", "Moves"},
                      KeyCase{"CtrlPgDnOnTheLastPageStays", true, Qt::Key_PageDown, Qt::ControlModifier, "Tips", "Tips"},
                      KeyCase{"DownToTheNextMajorTab", true, Qt::Key_Down, Qt::NoModifier, "Moves", "Tips"},
                      KeyCase{"UpFromAMinorPageToThePreviousTopic", true, Qt::Key_Up, Qt::NoModifier, "Turning", "Welcome"},
                      KeyCase{"RightToTheNextMinorTab", true, Qt::Key_Right, Qt::NoModifier, "Turning", "Ends"},
                      KeyCase{"RightFromTheTopicToItsFirstMinorTab", true, Qt::Key_Right, Qt::NoModifier, "Moves", "Turning"},
                      KeyCase{"LeftStopsAtTheFirstMinorTab", true, Qt::Key_Left, Qt::NoModifier, "Turning", "Turning"},
                      KeyCase{"PlainPgDnOnTheTabTurnsNothing", true, Qt::Key_PageDown, Qt::NoModifier, "Moves", "Moves"}),
    [](const ::testing::TestParamInfo<KeyCase>& paramInfo) { return std::string(paramInfo.param.pszName); });

}  // namespace
