// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard on the main window as start-up makes it: Ctrl+N, F1 and Escape in the help
// window, Ctrl+Q with and without a dialog open, and the board's keys through the main frame.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "app/Interface.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "engine/Globals.h"
#include "engine/Rules.h"
#include "platform/Testing.h"
#include "tests/support/RunModal.h"
#include "tests/support/GameSetup.h"

namespace {

class Keys : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpGame({});
        OpenInterface();
        PlatProcessEvents();
        WinSetFocus(HWND_DESKTOP, hWndFrame);
        PlatProcessEvents();
    }

    void TearDown() override
    {
        if (hWndHelp != 0)
            WinSendMsg(hWndHelp, WM_CLOSE, 0, 0);
        CloseInterface();
        FreeBoard(MainBoard);
        MainBoard = nullptr;
    }

    // True when the message loop ended by itself within a few seconds: something posted the
    // quit message. Otherwise a helper thread ends it.
    static bool LoopEndsByItself()
    {
        std::atomic<bool> bEnded{false};
        std::atomic<bool> bForced{false};
        std::thread fallback([&] {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (!bEnded && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!bEnded) {
                bForced = true;
                WinPostMsg(NULLHANDLE, WM_QUIT, 0, 0);
            }
        });
        RunMessageLoop();
        bEnded = true;
        fallback.join();
        return !bForced;
    }
};

TEST_F(Keys, CtrlNStartsANewGame)
{
    MakeMove(MainBoard, 0, 6, 1, 5);
    PlatKeyPress(NULLHANDLE, PlatKey::CtrlN);
    Board fresh = *MainBoard;
    InitMainBoard();
    EXPECT_EQ(std::memcmp(fresh.Cells, MainBoard->Cells, sizeof fresh.Cells), 0);
    EXPECT_EQ(fresh.iToMove, CELL_RED);
}

TEST_F(Keys, F1OpensTheHelpWindowAndEscapeClosesIt)
{
    ASSERT_EQ(hWndHelp, 0u);
    PlatKeyPress(NULLHANDLE, PlatKey::F1);
    ASSERT_NE(hWndHelp, 0u);
    EXPECT_TRUE(WinIsWindowVisible(hWndHelpFrame));
    PlatKeyPress(NULLHANDLE, PlatKey::Escape);   // the help window has the focus now
    PlatProcessEvents();
    EXPECT_EQ(hWndHelp, 0u);
    EXPECT_EQ(WinQueryWindow(hBoardWndFrame, QW_PARENT), hWndClient) << "the game goes on";
}

TEST_F(Keys, CtrlQClosesTheMainWindow)
{
    PlatKeyPress(NULLHANDLE, PlatKey::CtrlQ);
    EXPECT_TRUE(LoopEndsByItself());
}

// With a dialog up the keyboard is the dialog's, and the main window cannot be closed, as
// with its close button; once the dialog is gone the game runs on.
TEST_F(Keys, CtrlQInADialogLeavesTheGameRunning)
{
    HWND hwndSeen = NULLHANDLE;
    RunModal(AboutDlgProc, IDD_ABOUT,
             [](HWND hwndDlg) {
                 PlatKeyPress(hwndDlg, PlatKey::CtrlQ);
                 EXPECT_EQ(PlatActiveDialog(), hwndDlg);
                 WinDismissDlg(hwndDlg, 1);
             },
             hWndClient, nullptr, &hwndSeen);
    EXPECT_NE(hwndSeen, NULLHANDLE);
    EXPECT_FALSE(LoopEndsByItself());
}

TEST_F(Keys, TheBoardsKeysComeThroughTheMainFrame)
{
    // Down and left to the bottom-left corner, up six to red's piece in the top-left one,
    // then one to the right: a grow.
    for (int i = 0; i < 9; i++) {
        PlatKeyPress(NULLHANDLE, PlatKey::Down);
        PlatKeyPress(NULLHANDLE, PlatKey::Left);
    }
    for (int i = 0; i < 6; i++)
        PlatKeyPress(NULLHANDLE, PlatKey::Up);
    PlatKeyPress(NULLHANDLE, PlatKey::Space);
    PlatKeyPress(NULLHANDLE, PlatKey::Right);
    PlatKeyPress(NULLHANDLE, PlatKey::Enter);
    EXPECT_EQ(CellAt(MainBoard, 6, 1), CELL_RED);
    EXPECT_EQ(MainBoard->iToMove, CELL_GREEN);
    PlatKeyPress(NULLHANDLE, PlatKey::CtrlZ);
    EXPECT_EQ(CellAt(MainBoard, 6, 1), CELL_EMPTY);
    EXPECT_EQ(MainBoard->iToMove, CELL_RED);
}

}  // namespace
