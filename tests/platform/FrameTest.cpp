// SPDX-License-Identifier: GPL-3.0-or-later
// Frames: the client is created inside the call, sits inside the border, gets the menu's commands.
#include <QAction>
#include <QMenuBar>
#include <QWidget>

#include "Recorder.h"
#include "platform/windows/Window.h"

// Creates standard frames around a "RECORD" client and checks the client's place, its messages and
// the smallest size. Each test creates a frame, moves or sizes it with WinSetWindowPos, then reads
// the result from the Recorder log or from the window positions. Heights count from the bottom, so
// a client at y 0 lies at the foot of its frame and a menu bar takes its room from the top. The
// tests with a menu or a minimum size run PlatProcessEvents before they look.
TEST_F(LayerTest, TheClientIsCreatedDuringTheCallAndSitsInsideTheBorder)
{
    HWND hwndTop = TopLevel(10, 10, 300, 200);
    ULONG flCreate = FCF_BORDER | FCF_NOBYTEALIGN;
    HWND hwndClient = NULLHANDLE;
    HWND hwndFrame = WinCreateStdWindow(hwndTop, 0, &flCreate, "RECORD", nullptr, 0, NULLHANDLE, 0, &hwndClient);
    ASSERT_NE(hwndFrame, NULLHANDLE);
    EXPECT_EQ(Recorder::The().Of(hwndClient, WM_CREATE).size(), 1u);
    EXPECT_EQ(WinQueryWindow(hwndClient, QW_PARENT), hwndFrame);

    Recorder::The().log.clear();
    WinSetWindowPos(hwndFrame, HWND_TOP, 20, 30, 40, 30, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    auto sizes = Recorder::The().Of(hwndClient, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(SHORT1FROMMP(sizes[0].mp2), 38);
    EXPECT_EQ(SHORT2FROMMP(sizes[0].mp2), 28);
    POINTL ptl{0, 0};
    WinMapWindowPoints(hwndClient, hwndTop, &ptl, 1);
    EXPECT_EQ(ptl.x, 21);
    EXPECT_EQ(ptl.y, 31);
}

TEST_F(LayerTest, MenuCommandsReachTheClient)
{
    ULONG flCreate = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER;
    HWND hwndClient = NULLHANDLE;
    HWND hwndFrame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flCreate, "RECORD", "Title", 0, NULLHANDLE, 1,
                                        &hwndClient);
    windows.push_back(hwndFrame);
    WinSetWindowPos(hwndFrame, HWND_TOP, 10, 10, 400, 300, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    PlatProcessEvents();
    QWidget* pFrame = plat::WidgetOf(hwndFrame);
    ASSERT_NE(pFrame, nullptr);
    QAction* pNewGame = nullptr;
    // The search goes through all descendants, so it finds the action wherever the menu bar keeps
    // it. The assertion after the loop must come before trigger(), which would otherwise be called
    // on a null pointer.
    for (QAction* pAction : pFrame->findChildren<QAction*>()) {
        if (pAction->text() == QStringLiteral("&New Game"))
            pNewGame = pAction;
    }
    ASSERT_NE(pNewGame, nullptr);
    pNewGame->trigger();
    PlatProcessEvents();
    auto commands = Recorder::The().Of(hwndClient, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(SHORT1FROMMP(commands[0].mp1), 1001);
    // The client fills what the menu bar leaves, the menu bar at the top.
    SWP swp{};
    // The menu bar's height depends on the style and font, so the client's height is only bounded:
    // above 200 and below the frame's 300. The width is exact, since this frame takes nothing from
    // it.
    WinQueryWindowPos(hwndClient, &swp);
    EXPECT_EQ(swp.y, 0);
    EXPECT_EQ(swp.cx, 400);
    EXPECT_GT(swp.cy, 200);
    EXPECT_LT(swp.cy, 300);
}

// Held at its minimum, a frame's client is exactly the minimum client size, inside the border
// and under the menu bar, whichever of the two the frame has.
TEST_F(LayerTest, AFrameAtItsMinimumHoldsExactlyTheMinimumClient)
{
    struct Case {
        const char* pszName;
        ULONG flFrame;
        LONG border;
    };
    for (const Case& c : {Case{"menu", FCF_TITLEBAR | FCF_MENU, 0}, Case{"border", FCF_TITLEBAR | FCF_BORDER, 1},
                          Case{"menu and border", FCF_TITLEBAR | FCF_MENU | FCF_BORDER, 1}}) {
        // The call takes a pointer to flags that aren't const, so each case hands over its own
        // copy.
        ULONG flCreate = c.flFrame;
        HWND hwndClient = NULLHANDLE;
        HWND hwndFrame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flCreate, "RECORD", "Small", 0, NULLHANDLE, 1,
                                            &hwndClient);
        windows.push_back(hwndFrame);
        ASSERT_TRUE(WinSetMinimumClientSize(hwndFrame, 200, 150));
        // One by one is far below the minimum, so the size that results is the minimum itself and
        // not the one asked for.
        WinSetWindowPos(hwndFrame, HWND_TOP, 10, 10, 1, 1, SWP_SIZE | SWP_MOVE | SWP_SHOW);
        PlatProcessEvents();
        SWP swpClient{}, swpFrame{};
        WinQueryWindowPos(hwndClient, &swpClient);
        WinQueryWindowPos(hwndFrame, &swpFrame);
        EXPECT_EQ(swpClient.cx, 200) << c.pszName;
        EXPECT_EQ(swpClient.cy, 150) << c.pszName;
        EXPECT_EQ(swpClient.x, c.border) << c.pszName;
        EXPECT_EQ(swpClient.y, c.border) << c.pszName;
        // The border counts on both sides: with border 1 the frame is 200 + 2 = 202 wide and,
        // without a menu, 150 + 2 = 152 high.
        EXPECT_EQ(swpFrame.cx, 200 + 2 * c.border) << c.pszName;
        if (c.flFrame & FCF_MENU)
            EXPECT_GT(swpFrame.cy, 150 + 2 * c.border) << c.pszName << ": the menu bar above the client";
        else
            EXPECT_EQ(swpFrame.cy, 150 + 2 * c.border) << c.pszName;
    }
}
