// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard in a frame's menu bar: F10 takes it there and gives it back, whatever the style;
// Alt alone does what the style makes it do. CMakeLists.txt runs these under each style and
// palette the desktops give.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QImage>
#include <QPixmap>
#include <QStyle>

#include <cstdio>

#include <string>
#include <vector>

#include "Recorder.h"
#include "dialogs/Ids.h"
#include "platform/windows/Window.h"

namespace {

class MenuBarKeysTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        ULONG flCreate = FCF_TITLEBAR | FCF_MENU;
        hwndFrame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flCreate, "RECORD", "Title", 0, NULLHANDLE, 1,
                                       &hwndClient);
        windows.push_back(hwndFrame);
        WinSetWindowPos(hwndFrame, HWND_TOP, 10, 10, 400, 300, SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
        WinSetFocus(HWND_DESKTOP, hwndClient);
        PlatProcessEvents();
        pBar = plat::WidgetOf(hwndFrame)->findChild<QMenuBar*>();
        ASSERT_NE(pBar, nullptr);
        ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), hwndClient);
    }
    void Keys(const std::vector<PlatKey>& keys)
    {
        for (PlatKey key : keys)
            PlatKeyPress(NULLHANDLE, key);
    }
    // The bar's highlighted item ("" for none), and the one of the menu that is open.
    std::string Highlighted() const { return pBar->activeAction() ? pBar->activeAction()->text().toStdString() : ""; }
    static std::string HighlightedInMenu()
    {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return pMenu && pMenu->activeAction() ? pMenu->activeAction()->text().toStdString() : "";
    }
    // The keyboard is the client's: it has the focus and gets the keys.
    void ExpectKeyboardWithTheClient(const char* pszCase)
    {
        EXPECT_EQ(Highlighted(), "") << pszCase;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << pszCase;
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), hwndClient) << pszCase;
        Recorder::The().log.clear();
        PlatKeyPress(NULLHANDLE, PlatKey::Right);
        EXPECT_EQ(Recorder::The().Of(hwndClient, WM_CHAR).size(), 1u) << pszCase << ": the client hears the keys";
    }
    HWND hwndFrame = NULLHANDLE;
    HWND hwndClient = NULLHANDLE;
    QMenuBar* pBar = nullptr;
};

TEST_F(MenuBarKeysTest, F10HighlightsTheFirstItemAndTheArrowsGoAlongTheBar)
{
    PlatKeyPress(NULLHANDLE, PlatKey::F10);
    EXPECT_EQ(Highlighted(), "&New Game");
    EXPECT_TRUE(pBar->hasFocus());
    PlatKeyPress(NULLHANDLE, PlatKey::Right);
    EXPECT_EQ(Highlighted(), "&Options");
    PlatKeyPress(NULLHANDLE, PlatKey::Right);
    EXPECT_EQ(Highlighted(), "&Help");
    PlatKeyPress(NULLHANDLE, PlatKey::Left);
    EXPECT_EQ(Highlighted(), "&Options");
    EXPECT_TRUE(Recorder::The().Of(hwndClient, WM_CHAR).empty()) << "the arrows are the bar's";
}

// The item under the keyboard is marked on the screen, as it is while its menu is open: the
// pixels of its place on the bar change from how they look with the keyboard elsewhere.
TEST_F(MenuBarKeysTest, TheItemUnderTheKeyboardIsMarked)
{
    auto ItemImage = [this](int iItem) {
        const QRect rc = pBar->actionGeometry(pBar->actions().at(iItem));
        return pBar->grab(rc).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage unmarked = ItemImage(1);
    Keys({PlatKey::F10, PlatKey::Right});
    ASSERT_EQ(Highlighted(), "&Options");
    const QImage marked = ItemImage(1);
    ASSERT_EQ(marked.size(), unmarked.size());
    int cChanged = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            cChanged += marked.pixel(x, y) != unmarked.pixel(x, y) ? 1 : 0;
    const int cFrame = 2 * (marked.width() + marked.height());
    std::printf("%s: %d of %d pixels changed\n", QApplication::style()->name().toUtf8().constData(), cChanged,
                marked.width() * marked.height());
    EXPECT_GE(cChanged, cFrame) << "at least a frame's worth of the item's pixels";
}

TEST_F(MenuBarKeysTest, DownOpensAnItemsMenuAndEscapeGoesBackToTheBar)
{
    Keys({PlatKey::F10, PlatKey::Right, PlatKey::Right, PlatKey::Down});
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(HighlightedInMenu(), "&Help\tF1");
    PlatKeyPress(NULLHANDLE, PlatKey::Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Highlighted(), "&Help");
    EXPECT_TRUE(pBar->hasFocus());
}

TEST_F(MenuBarKeysTest, EnterSendsTheItemsCommandAndGivesTheKeyboardBack)
{
    Keys({PlatKey::F10, PlatKey::Right, PlatKey::Enter});
    auto commands = Recorder::The().Of(hwndClient, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(SHORT1FROMMP(commands[0].mp1), IDM_OPTIONS);
    ExpectKeyboardWithTheClient("Enter");
}

TEST_F(MenuBarKeysTest, EscapeOrF10AgainGivesTheKeyboardBackWhereItWas)
{
    struct Case {
        const char* pszName;
        std::vector<PlatKey> keys;
    };
    const Case cases[] = {
        {"Escape", {PlatKey::F10, PlatKey::Escape}},
        {"F10 again", {PlatKey::F10, PlatKey::Right, PlatKey::F10}},
        {"Escape in a menu, then on the bar",
         {PlatKey::F10, PlatKey::Right, PlatKey::Right, PlatKey::Down, PlatKey::Escape, PlatKey::Escape}},
        {"F10 in a menu", {PlatKey::F10, PlatKey::Right, PlatKey::Right, PlatKey::Down, PlatKey::F10}},
    };
    for (const Case& c : cases) {
        Keys(c.keys);
        ExpectKeyboardWithTheClient(c.pszName);
    }
}

// Where the style navigates with Alt (Fusion, Windows), Alt alone highlights the first item, and
// where it does not (Adwaita's), it does nothing; before and after F10 alike.
TEST_F(MenuBarKeysTest, AltAloneDoesWhatTheStyleMakesIt)
{
    const bool bAltNavigates = QApplication::style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation);
    const std::string expected = bAltNavigates ? "&New Game" : "";
    PlatKeyPress(NULLHANDLE, PlatKey::Alt);
    EXPECT_EQ(Highlighted(), expected) << "before F10";
    for (PlatKey leave : {PlatKey::Escape, PlatKey::F10}) {
        if (bAltNavigates)
            PlatKeyPress(NULLHANDLE, PlatKey::Escape);
        Keys({PlatKey::F10, leave, PlatKey::Alt});
        EXPECT_EQ(Highlighted(), expected) << "after F10 and " << (leave == PlatKey::F10 ? "F10" : "Escape");
    }
}

}  // namespace
