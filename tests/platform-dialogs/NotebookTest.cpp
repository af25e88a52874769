// The notebook: pages in order with major and minor tabs, their tab texts and windows, the
// page on top filling the page area, and the tab bars a user turns pages with.
#include <QTabBar>

#include "Harness.h"

namespace {

using namespace harness;

struct PageSpec {
    const char* pszTab;
    bool bMajor;
};
const PageSpec kPages[] = {
    {"Welcome", true}, {"Moves", true}, {"Turning", false}, {"Ends", false}, {"Tips", true},
};

class NotebookTest : public DialogsLayer {
protected:
    void SetUp() override
    {
        DialogsLayer::SetUp();
        hwndHost = MakeHost(400, 300);
        ASSERT_NE(hwndHost, NULLHANDLE);
        hwndBook = WinCreateWindow(hwndHost, WC_NOTEBOOK, nullptr, BKS_SPIRALBIND | BKS_ROUNDEDTABS, 0, 0, 200, 200,
                                   hwndHost, HWND_TOP, 0, nullptr, nullptr);
        ASSERT_NE(hwndBook, NULLHANDLE);
        WinSendMsg(hwndBook, BKM_SETDIMENSIONS, MPFROM2SHORT(120, 30), MPFROMSHORT(BKA_MAJORTAB));
        WinSendMsg(hwndBook, BKM_SETDIMENSIONS, MPFROM2SHORT(100, 30), MPFROMSHORT(BKA_MINORTAB));
    }
    void TearDown() override
    {
        WinDestroyWindow(hwndHost);
        DialogsLayer::TearDown();
    }

    ULONG Insert(const char* pszTab, bool bMajor, USHORT usOrder = BKA_LAST, ULONG idNextTo = 0)
    {
        const USHORT usStyle = (bMajor ? BKA_MAJOR : BKA_MINOR) | BKA_AUTOPAGESIZE;
        const auto id = static_cast<ULONG>(WinSendMsg(hwndBook, BKM_INSERTPAGE, idNextTo, MPFROM2SHORT(usStyle, usOrder)));
        if (id == 0)
            return 0;
        const HWND hwndPage = WinCreateWindow(hwndBook, WC_MLE, nullptr, MLS_WORDWRAP | MLS_VSCROLL | MLS_READONLY,
                                              0, 0, 50, 50, hwndBook, HWND_TOP, 0, nullptr, nullptr);
        WinSendMsg(hwndBook, BKM_SETPAGEWINDOWHWND, id, hwndPage);
        WinSendMsg(hwndBook, BKM_SETTABTEXT, id, MPFROMP(pszTab));
        return id;
    }
    void InsertAll()
    {
        for (const PageSpec& page : kPages)
            ids.push_back(Insert(page.pszTab, page.bMajor));
        WinSetWindowPos(hwndBook, HWND_TOP, 0, 0, 400, 300, SWP_SIZE | SWP_MOVE | SWP_SHOW);
        PlatProcessEvents();
    }
    std::string TabOf(ULONG id)
    {
        char sz[64] = "?";
        WinSendMsg(hwndBook, BKM_QUERYTABTEXT, id, MPFROMP(sz));
        return sz;
    }
    HWND PageWindow(ULONG id) { return static_cast<HWND>(WinSendMsg(hwndBook, BKM_QUERYPAGEWINDOWHWND, id, 0)); }
    std::vector<ULONG> IdsInOrder()
    {
        std::vector<ULONG> out;
        for (auto id = static_cast<ULONG>(WinSendMsg(hwndBook, BKM_QUERYPAGEID, 0, BKA_FIRST)); id != 0 && out.size() < 100;
             id = static_cast<ULONG>(WinSendMsg(hwndBook, BKM_QUERYPAGEID, id, BKA_NEXT)))
            out.push_back(id);
        return out;
    }
    // The tab bars: the major one was made first.
    QTabBar* Bar(int i) { return plat::WidgetOf(hwndBook)->findChildren<QTabBar*>().value(i); }
    static std::vector<std::string> Texts(const QTabBar& bar)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < bar.count(); ++i)
            texts.push_back(bar.tabText(i).toStdString());
        return texts;
    }
    // Which of the pages is shown.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> shown;
        for (ULONG id : IdsInOrder()) {
            if (WinIsWindowVisible(PageWindow(id)))
                shown.push_back(TabOf(id));
        }
        return shown;
    }

    HWND hwndHost = NULLHANDLE;
    HWND hwndBook = NULLHANDLE;
    std::vector<ULONG> ids;
};

using Texts_ = std::vector<std::string>;

TEST_F(NotebookTest, PagesKeepTheirOrderTabsStylesAndWindows)
{
    InsertAll();
    EXPECT_EQ(WinSendMsg(hwndBook, BKM_QUERYPAGECOUNT, 0, BKA_END), 5u);
    EXPECT_EQ(WinSendMsg(hwndBook, BKM_QUERYPAGECOUNT, ids[2], BKA_END), 3u);
    ASSERT_EQ(IdsInOrder(), ids);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(TabOf(ids[i]), kPages[i].pszTab);
        const auto flStyle = static_cast<ULONG>(WinSendMsg(hwndBook, BKM_QUERYPAGESTYLE, ids[i], 0));
        EXPECT_EQ((flStyle & BKA_MAJOR) != 0, kPages[i].bMajor) << i;
        EXPECT_EQ((flStyle & BKA_MINOR) != 0, !kPages[i].bMajor) << i;
        EXPECT_NE(PageWindow(ids[i]), NULLHANDLE);
    }
    EXPECT_EQ(WinSendMsg(hwndBook, BKM_QUERYPAGEID, ids.back(), BKA_NEXT), 0u);
}

TEST_F(NotebookTest, InsertsFirstOrNextToAPage)
{
    const ULONG idB = Insert("B", true);
    const ULONG idA = Insert("A", true, BKA_FIRST);
    const ULONG idC = Insert("C", false, BKA_NEXT, idA);
    EXPECT_EQ(Insert("X", false, BKA_NEXT, 999), 0u);
    EXPECT_EQ(IdsInOrder(), (std::vector<ULONG>{idA, idC, idB}));
}

TEST_F(NotebookTest, MajorTabsHoldTheirMinorPages)
{
    InsertAll();
    QTabBar* pMajors = Bar(0);
    QTabBar* pMinors = Bar(1);
    ASSERT_TRUE(pMajors && pMinors);
    EXPECT_EQ(Texts(*pMajors), (Texts_{"Welcome", "Moves", "Tips"}));
    EXPECT_EQ(pMajors->tabRect(0).size(), QSize(120, 30));
    EXPECT_EQ(Shown(), Texts_{"Welcome"});
    EXPECT_FALSE(pMinors->isVisible()) << "a section without minor pages has no minor tabs";

    pMajors->setCurrentIndex(1);
    PlatProcessEvents();
    EXPECT_EQ(Shown(), Texts_{"Moves"});
    EXPECT_TRUE(pMinors->isVisible());
    EXPECT_EQ(Texts(*pMinors), (Texts_{"Moves", "Turning", "Ends"}));
    EXPECT_EQ(pMinors->tabRect(1).size(), QSize(100, 30));

    pMinors->setCurrentIndex(2);
    PlatProcessEvents();
    EXPECT_EQ(Shown(), Texts_{"Ends"});
    EXPECT_EQ(pMajors->currentIndex(), 1);

    pMajors->setCurrentIndex(2);
    PlatProcessEvents();
    EXPECT_EQ(Shown(), Texts_{"Tips"});
}

TEST_F(NotebookTest, PageOnTopFillsThePageAreaAndFollowsTheNotebook)
{
    InsertAll();
    for (const QSize size : {QSize(400, 300), QSize(250, 180)}) {
        WinSetWindowPos(hwndBook, HWND_TOP, 0, 0, size.width(), size.height(), SWP_SIZE | SWP_MOVE);
        PlatProcessEvents();
        const QWidget* pPage = plat::WidgetOf(PageWindow(ids[0]));
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(pPage->geometry(), pPage->parentWidget()->rect());
        EXPECT_EQ(pPage->width(), size.width());
        EXPECT_GT(pPage->height(), size.height() / 2);
        EXPECT_LT(pPage->height(), size.height());   // below the tabs
    }
}

}  // namespace
