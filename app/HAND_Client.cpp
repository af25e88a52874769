// The main client window: lays out the board and the panels, paints the surround behind the
// board, and carries out the menu commands.
#include "app/Interface.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "engine/Globals.h"

namespace {

LONG cxClient = 0, cyClient = 0;
LONG xBoardFrame = 0, yBoardFrame = 0;
LONG cxBoardFrame = 0, cyBoardFrame = 0;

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

    const LONG yPanel = Scaled(cyClient, 0.025);
    const LONG cxPanel = Scaled(cxClient, 0.15);
    const LONG cyPanel = Scaled(cyClient, 0.95);
    WinSetWindowPos(hRedWndFrame, HWND_TOP, Scaled(cxClient, 0.025), yPanel, cxPanel, cyPanel,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW);
    WinSetWindowPos(hGreenWndFrame, HWND_TOP, Scaled(cxClient, 0.825), yPanel, cxPanel, cyPanel,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW);
}

void Paint(HWND hwnd)
{
    const RECTL rclSurround = {
        static_cast<LONG>(xBoardFrame - 0.02 * cxBoardFrame),
        static_cast<LONG>(yBoardFrame - 0.02 * cyBoardFrame),
        static_cast<LONG>(xBoardFrame + 1.02 * cxBoardFrame),
        static_cast<LONG>(yBoardFrame + 1.02 * cyBoardFrame),
    };
    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    RECTL rcl{};
    WinQueryWindowRect(hwnd, &rcl);
    WinFillRect(hps, &rcl, CLR_PALEGRAY);
    WinDrawBorder(hps, &rclSurround, 1, 1, CLR_BLACK, CLR_DARKCYAN, DB_PATCOPY | DB_INTERIOR);
    WinEndPaint(hps);
}

void Command(HWND hwnd, MPARAM mp1)
{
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
    case WM_ERASEBACKGROUND:
        mr = 1;
        break;
    case WM_COMMAND:
        Command(hwnd, mp1);
        break;
    default:
        bHandled = FALSE;
        break;
    }
    if (!bHandled)
        mr = WinDefWindowProc(hwnd, msg, mp1, mp2);
    return mr;
}
