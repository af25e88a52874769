// SPDX-License-Identifier: GPL-3.0-or-later
// The main client window: lays out the board and the panels, paints the surround behind the
// board, and carries out the menu commands.
#include "app/Game.h"
#include "app/Interface.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "engine/Globals.h"
#include "view/Speech.h"
#include "view/View.h"

namespace {

// Sizes the board to the client area and keeps its frame rectangle in these variables, so that
// painting can draw a surround matching the last layout. WM_SIZE writes them and WM_PAINT reads
// them, both through ClientWndProc. Menu commands and keyboard shortcuts meet in one command
// switch, and keys not used there go on to the board window.
LONG cxClient = 0, cyClient = 0;
LONG xBoardFrame = 0, yBoardFrame = 0;
LONG cxBoardFrame = 0, cyBoardFrame = 0;

// The cast drops the fraction, so a scaled size never exceeds its exact share: 15% of 1001 gives
// 150.
LONG Scaled(LONG lSize, double dFactor)
{
    return static_cast<LONG>(lSize * dFactor);
}

void LayOut(MPARAM mp2)
{
    cxClient = SHORT1FROMMP(mp2);
    cyClient = SHORT2FROMMP(mp2);

    const LONG cxArea = Scaled(cxClient, 0.6);
    const LONG cyArea = Scaled(cyClient, 0.9);
    // Cells are square, so the tighter direction decides. A 1000 by 800 client with a 7 by 7 board
    // gives 600 / 7 = 85 and 720 / 7 = 102, hence cells of 85 and a frame of 85 * 7 + 2 = 597,
    // placed at 201, 101. The divisions need nonzero board dimensions.
    const LONG cxCell = cxArea / MainBoard->iCols;
    const LONG cyCell = cyArea / MainBoard->iRows;
    const LONG cCell = cxCell <= cyCell ? cxCell : cyCell;

    // Two more for the frame's border, one on each side.
    cxBoardFrame = cCell * MainBoard->iCols + 2;
    cyBoardFrame = cCell * MainBoard->iRows + 2;
    xBoardFrame = (cxClient - cxBoardFrame) / 2;
    yBoardFrame = (cyClient - cyBoardFrame) / 2;
    WinSetWindowPos(hBoardWndFrame, HWND_TOP, xBoardFrame, yBoardFrame, cxBoardFrame, cyBoardFrame,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW);

    // The panels cover 2.5% to 17.5% and 82.5% to 97.5% of the width, leaving the middle to the
    // board, which takes about 60%.
    const LONG yPanel = Scaled(cyClient, 0.025);
    const LONG cxPanel = Scaled(cxClient, 0.15);
    const LONG cyPanel = Scaled(cyClient, 0.95);
    WinSetWindowPos(hRedWndFrame, HWND_TOP, Scaled(cxClient, 0.025), yPanel, cxPanel, cyPanel,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW);
    WinSetWindowPos(hGreenWndFrame, HWND_TOP, Scaled(cxClient, 0.825), yPanel, cxPanel, cyPanel,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW);
}

// UM_NEWGAME: the layout is computed only in WM_SIZE, so sizing the client to nothing and back
// lays the board and panels out again for the new board's size. A game brought back is told
// by the board with the change it shows; the first game, laid out before there is a board
// window, by the board's name as the reader's focus first comes to it.
void ShowNewGame(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_SIZE);
    WinSetWindowPos(hwnd, HWND_TOP, 0, 0, swp.cx, swp.cy, SWP_SIZE);
    if (LONGFROMMP(mp1) != 0)
        WinSetPointer(HWND_DESKTOP, hBulbPointer);
    if (LONGFROMMP(mp2) != 0 && hBoardWndClient != NULLHANDLE)
        SpeakNewGame(hBoardWndClient);
}

void Paint(HWND hwnd)
{
    // The surround reaches 2% of the frame's size beyond it on each side: a frame 597 wide at x
    // 201 gives 189 to 809.
    const RECTL rclSurround = {
        static_cast<LONG>(xBoardFrame - 0.02 * cxBoardFrame),
        static_cast<LONG>(yBoardFrame - 0.02 * cyBoardFrame),
        static_cast<LONG>(xBoardFrame + 1.02 * cxBoardFrame),
        static_cast<LONG>(yBoardFrame + 1.02 * cyBoardFrame),
    };
    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    RECTL rcl{};
    WinQueryWindowRect(hwnd, &rcl);
    // The background goes first, since it covers the whole window and would wipe out the surround.
    WinFillRect(hps, &rcl, CLR_PALEGRAY);
    WinDrawBorder(hps, &rclSurround, 1, 1, CLR_BLACK, CLR_DARKCYAN, DB_PATCOPY | DB_INTERIOR);
    WinEndPaint(hps);
}

void Command(HWND hwnd, MPARAM mp1)
{
    EndBoardShows();
    switch (SHORT1FROMMP(mp1)) {
    case IDM_NEWGAME:
        StartNewGame();
        break;
    case IDM_OPTIONS:
        WinDlgBox(HWND_DESKTOP, hwnd, OptionsDlgProc, NULLHANDLE, IDD_OPTIONS, nullptr);
        break;
    case IDM_HELP:
        OpenHelpWindow();
        break;
    case IDM_ABOUT:
        WinDlgBox(HWND_DESKTOP, hwnd, AboutDlgProc, NULLHANDLE, IDD_ABOUT, nullptr);
        break;
    default:
        break;
    }
    TellEndAfterDialog();
}

// WM_CHAR: the shortcuts of the menu's commands and Ctrl+Q, which closes the main window as
// its close button does; other keys are the board's. 1 for a key that was used.
MRESULT KeyPressed(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const USHORT fs = SHORT1FROMMP(mp1);
    const USHORT usChar = SHORT1FROMMP(mp2);
    // The high half of mp2 counts as a virtual key only when the flag says so; otherwise zero
    // keeps it from matching F1.
    const USHORT usVk = (fs & KC_VIRTUALKEY) ? SHORT2FROMMP(mp2) : 0;
    const bool bCtrlOnly = (fs & (KC_CTRL | KC_ALT | KC_SHIFT)) == KC_CTRL;
    if (bCtrlOnly && usChar == 'n') {
        Command(hwnd, MPFROMSHORT(IDM_NEWGAME));
        return 1;
    }
    if (bCtrlOnly && usChar == 'q') {
        WinSendMsg(hWndFrame, WM_CLOSE, 0, 0);
        return 1;
    }
    if (usVk == VK_F1 && (fs & (KC_CTRL | KC_ALT | KC_SHIFT)) == 0) {
        Command(hwnd, MPFROMSHORT(IDM_HELP));
        return 1;
    }
    return WinSendMsg(hBoardWndClient, WM_CHAR, mp1, mp2);
}

}  // namespace

MRESULT ClientWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    BOOL bHandled = TRUE;
    MRESULT mr = 0;
    switch (msg) {
    case WM_CREATE:
        iSearchDepth = 2;
        StartNewGame();
        break;
    case WM_SIZE:
        LayOut(mp2);
        break;
    case WM_PAINT:
        Paint(hwnd);
        break;
    case UM_NEWGAME:
        ShowNewGame(hwnd, mp1, mp2);
        break;
    case WM_ERASEBACKGROUND:
        mr = 1;
        break;
    case WM_COMMAND:
        Command(hwnd, mp1);
        break;
    case WM_CHAR:
        mr = KeyPressed(hwnd, mp1, mp2);
        break;
    case WM_BUTTON1UP:
        NoteReleaseBesideBoard();
        bHandled = FALSE;
        break;
    default:
        bHandled = FALSE;
        break;
    }
    if (!bHandled)
        mr = WinDefWindowProc(hwnd, msg, mp1, mp2);
    return mr;
}
