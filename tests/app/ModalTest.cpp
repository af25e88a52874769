// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program's windows while something waits: a close request while a dialog is up,
// the bulb while the computer thinks, and a search whose thread cannot be started.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "app/Interface.h"
#include "dialogs/Ids.h"
#include "engine/Globals.h"
#include "engine/Seams.h"
#include "platform/Testing.h"
#include "view/View.h"
#include "tests/support/DialogOpen.h"
#include "tests/support/GameSetup.h"

namespace {

constexpr ULONG UM_SENTINEL = WM_USER + 77;

// Searches wait at their first allocation until the test opens the gate, so that "the
// computer thinks" lasts as long as the test looks. Same memory as the default allocator.
std::mutex gateMutex;
std::condition_variable gateOpened;
bool bGateOpen = true;
std::thread::id idInterface;

void* GatedAllocate(AllocKind, std::size_t cbSize)
{
    if (std::this_thread::get_id() != idInterface) {
        std::unique_lock lock(gateMutex);
        gateOpened.wait(lock, [] { return bGateOpen; });
    }
    return std::malloc(cbSize);
}

void GatedRelease(AllocKind, void* pMemory)
{
    std::free(pMemory);
}

void SetGate(bool bOpen)
{
    {
        std::lock_guard lock(gateMutex);
        bGateOpen = bOpen;
    }
    gateOpened.notify_all();
}

SWP PosOf(HWND hwnd)
{
    SWP swp{};
    EXPECT_TRUE(WinQueryWindowPos(hwnd, &swp));
    return swp;
}

// The first message the main loop would take next.
ULONG NextMessage()
{
    QMSG qmsg{};
    WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0);
    return qmsg.msg;
}

void Command(USHORT id)
{
    WinSendMsg(hWndClient, WM_COMMAND, MPFROMSHORT(id), 0);
}

class Shell : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpGame({});
        OpenInterface();
        PlatProcessEvents();
    }
    void TearDown() override
    {
        SetGate(true);
        PlatFailThreadCreations(0);
        RetireAllSearches();
        CloseInterface();
        FreeBoard(MainBoard);
        MainBoard = nullptr;
        iTypeOfPlayer[CELL_RED] = PLAYER_HUMAN;
        iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    }

    // A screen point of the cell's centre, and the same packed as the board window gets it.
    static void CellCentre(int iRow, int iCol, LONG* px, LONG* py)
    {
        *px = iCol * iCellXSize + iCellXSize / 2;
        *py = iRow * iCellYSize + iCellYSize / 2;
    }
};

// The close button of the main window while the options wait for an answer: refused, the
// dialog stays; once it has been answered the close ends the program as ever.
TEST_F(Shell, CloseRequestWhileADialogWaitsIsRefused)
{
    bool bStillUp = false;
    PlatRunSoon([&] {
        const HWND hwndDlg = PlatActiveDialog();
        PlatRequestClose(hWndFrame);
        bStillUp = hwndDlg != NULLHANDLE && PlatActiveDialog() == hwndDlg && WinIsWindowVisible(hwndDlg);
        PlatKeyPress(NULLHANDLE, PlatKey::Escape);
        if (PlatActiveDialog() != NULLHANDLE)
            WinDismissDlg(PlatActiveDialog(), DID_CANCEL);
    });
    Command(IDM_OPTIONS);
    EXPECT_TRUE(bStillUp) << "the close request took the options dialog down";
    WinPostMsg(hWndClient, UM_SENTINEL, 0, 0);
    EXPECT_EQ(NextMessage(), UM_SENTINEL) << "a quit was left waiting for the end of the dialog";

    PlatRequestClose(hWndFrame);
    EXPECT_EQ(NextMessage(), static_cast<ULONG>(WM_QUIT));
}

// Dismisses the dialog that is up and every one under it, from the innermost out.
void DismissEveryDialog()
{
    if (const HWND hwndDlg = PlatActiveDialog(); hwndDlg != NULLHANDLE) {
        WinDismissDlg(hwndDlg, DID_CANCEL);
        PlatRunSoon(DismissEveryDialog);
    }
}

// A menu item pressed while a dialog waits (through a screen reader, which presses it whether
// the window takes input or not) posts its command to the frame as any menu item does: no
// second dialog opens over the first.
TEST_F(Shell, MenuCommandsWhileADialogWaitsOpenNothing)
{
    for (const Dialog eDialog : {Dialog::About, Dialog::Options}) {
        for (const USHORT idCommand : {IDM_OPTIONS, IDM_ABOUT}) {
            HWND hwndFirst = NULLHANDLE, hwndThen = NULLHANDLE;
            RunWithDialogOpen(eDialog, [&] {
                hwndFirst = PlatActiveDialog();
                WinPostMsg(hWndFrame, WM_COMMAND, MPFROMSHORT(idCommand), 0);
                PlatRunSoon([&] {
                    hwndThen = PlatActiveDialog();
                    DismissEveryDialog();
                });
            });
            PlatProcessEvents();
            EXPECT_NE(hwndFirst, NULLHANDLE);
            EXPECT_EQ(hwndThen, hwndFirst) << "command " << idCommand << " opened a dialog over the first";
            EXPECT_EQ(PlatActiveDialog(), NULLHANDLE);
        }
    }
    // Once the dialogs are answered the menu works as ever.
    WinPostMsg(hWndFrame, WM_COMMAND, MPFROMSHORT(IDM_ABOUT), 0);
    HWND hwndAbout = NULLHANDLE;
    WhenDialogActive([&] {
        hwndAbout = PlatActiveDialog();
        DismissEveryDialog();
    });
    PlatProcessEvents();
    EXPECT_NE(hwndAbout, NULLHANDLE) << "the menu opens nothing after the dialogs closed";
}

// The bulb is the board's: over the menu bar the arrow shows, at once.
TEST_F(Shell, BulbIsShownOverTheBoardOnlyNeverOverTheMenu)
{
    LONG x = 0, y = 0;
    CellCentre(3, 3, &x, &y);
    PlatMouseMove(hBoardWndClient, x, y);
    idInterface = std::this_thread::get_id();
    SetGate(false);
    SetAllocator(GatedAllocate, GatedRelease);
    iTypeOfPlayer[CELL_RED] = PLAYER_COMPUTER;
    Command(IDM_NEWGAME);
    ASSERT_EQ(bThinking.load(), 1);

    const SWP swpFrame = PosOf(hWndFrame);
    const SWP swpBoard = PosOf(hBoardWndFrame);
    const SWP swpClient = PosOf(hWndClient);
    const LONG xBoard = swpFrame.x + swpClient.x + swpBoard.x + swpBoard.cx / 2;
    const LONG yBoard = swpFrame.y + swpClient.y + swpBoard.y + swpBoard.cy / 2;
    EXPECT_EQ(PlatPointerIdAt(xBoard, yBoard), static_cast<ULONG>(IDP_BULB));
    const LONG yMenu = swpFrame.y + swpClient.y + swpClient.cy + 4;   // the menu bar above the client
    ASSERT_LT(yMenu, swpFrame.y + swpFrame.cy);
    EXPECT_EQ(PlatPointerIdAt(swpFrame.x + 20, yMenu), static_cast<ULONG>(SPTR_ARROW));
    EXPECT_EQ(PlatPointerIdAt(swpFrame.x + swpClient.x + 4, swpFrame.y + swpClient.y + 4),
              static_cast<ULONG>(SPTR_ARROW))
        << "the client around the board";
    RetireAllSearches();
    SetGate(true);
}

// No thread for the computer's search: the error box says so, a person takes the side over
// and can move at once.
TEST_F(Shell, SearchWithoutAThreadHandsTheSideToAPerson)
{
    iTypeOfPlayer[CELL_RED] = PLAYER_COMPUTER;
    PlatFailThreadCreations(1);
    bool bBox = false;
    std::string text;
    PlatRunSoon([&] { bBox = PlatDismissMessageBox(&text); });
    const ULONG ulLastBefore = iLastThread;
    Command(IDM_NEWGAME);

    ASSERT_TRUE(bBox) << "no error box";
    EXPECT_NE(text.find("no thread could be started"), std::string::npos) << text;
    EXPECT_EQ(bThinking.load(), 0);
    EXPECT_EQ(iTypeOfPlayer[CELL_RED], PLAYER_HUMAN);
    EXPECT_EQ(iTypeOfPlayer[CELL_GREEN], PLAYER_HUMAN);
    EXPECT_EQ(iLastThread, ulLastBefore + 1) << "the search was numbered and then given up";

    // Red's piece at the bottom right grows to its left.
    LONG xFrom = 0, yFrom = 0, xTo = 0, yTo = 0;
    CellCentre(0, MainBoard->iCols - 1, &xFrom, &yFrom);
    CellCentre(0, MainBoard->iCols - 2, &xTo, &yTo);
    PlatMouseMove(hBoardWndClient, xFrom, yFrom);
    PlatMouseDown(hBoardWndClient, xFrom, yFrom);
    PlatMouseMove(hBoardWndClient, xTo, yTo);
    PlatMouseUp(hBoardWndClient, xTo, yTo);
    EXPECT_EQ(CellAt(MainBoard, 0, MainBoard->iCols - 2), CELL_RED);
    EXPECT_EQ(MainBoard->iToMove, CELL_GREEN);
}

}  // namespace
