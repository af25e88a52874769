// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog: difficulty, board size and type, and who plays each colour.
#include "app/Game.h"
#include "app/Handles.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "engine/Globals.h"

namespace {

bool IsChecked(HWND hwnd, ULONG id)
{
    return WinSendDlgItemMsg(hwnd, id, BM_QUERYCHECK, 0, 0) != 0;
}

void Check(HWND hwnd, ULONG id)
{
    WinSendDlgItemMsg(hwnd, id, BM_SETCHECK, MPFROMSHORT(1), 0);
}

// A read-only field of one digit, 5 to 9: nothing can be typed, only spun.
void InitSizeSpin(HWND hwnd, ULONG id, LONG lValue)
{
    WinSendDlgItemMsg(hwnd, id, SPBM_SETTEXTLIMIT, MPFROMSHORT(1), 0);
    WinSendDlgItemMsg(hwnd, id, SPBM_SETLIMITS, MPFROMLONG(9), MPFROMLONG(5));
    WinSendDlgItemMsg(hwnd, id, SPBM_SETCURRENTVALUE, MPFROMLONG(lValue), 0);
}

// A field that gives no value in range (it cannot, unless the query fails) keeps the old
// one: a board of 0 rows would divide by zero in every layout.
LONG QuerySizeSpin(HWND hwnd, ULONG id, LONG lOld)
{
    LONG lValue = 0;
    WinSendDlgItemMsg(hwnd, id, SPBM_QUERYVALUE, MPFROMP(&lValue), SPBQ_UPDATEIFVALID);
    return lValue >= 5 && lValue <= 9 ? lValue : lOld;
}

void InitOptions(HWND hwnd)
{
    CenterWindow(hwnd);
    Check(hwnd, IDC_EASY - 1 + static_cast<ULONG>(iSearchDepth.load()));
    InitSizeSpin(hwnd, IDC_HEIGHT, MainBoard->iRows);
    InitSizeSpin(hwnd, IDC_WIDTH, MainBoard->iCols);
    Check(hwnd, IDC_STANDARD - 1 + static_cast<ULONG>(iBoardType));
    Check(hwnd, IDC_REDHUMAN + static_cast<ULONG>(iTypeOfPlayer[CELL_RED]));
    Check(hwnd, IDC_GREENHUMAN + static_cast<ULONG>(iTypeOfPlayer[CELL_GREEN]));
}

void ApplyOptions(HWND hwnd)
{
    GameOptions options{};
    if (IsChecked(hwnd, IDC_EASY))
        options.iSearchDepth = 1;
    else if (IsChecked(hwnd, IDC_NORMAL))
        options.iSearchDepth = 2;
    else
        options.iSearchDepth = 3;

    options.iCols = QuerySizeSpin(hwnd, IDC_WIDTH, MainBoard->iCols);
    options.iRows = QuerySizeSpin(hwnd, IDC_HEIGHT, MainBoard->iRows);

    options.iBoardType = BOARD_PASTURES;
    if (IsChecked(hwnd, IDC_STANDARD))
        options.iBoardType = BOARD_STANDARD;
    else if (IsChecked(hwnd, IDC_COURTYARD))
        options.iBoardType = BOARD_COURTYARD;
    else if (IsChecked(hwnd, IDC_ARENA))
        options.iBoardType = BOARD_ARENA;

    options.iRedPlayer = IsChecked(hwnd, IDC_REDHUMAN) ? PLAYER_HUMAN : PLAYER_COMPUTER;
    options.iGreenPlayer = IsChecked(hwnd, IDC_GREENHUMAN) ? PLAYER_HUMAN : PLAYER_COMPUTER;
    SetGameOptions(options);
}

}  // namespace

MRESULT OptionsDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        InitOptions(hwnd);
        return 0;
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
            ApplyOptions(hwnd);
            WinDismissDlg(hwnd, 1);
            break;
        case DID_CANCEL:   // also Escape: nothing changes
            WinDismissDlg(hwnd, 1);
            break;
        default:
            break;
        }
        return 0;
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
