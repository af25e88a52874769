// SPDX-License-Identifier: GPL-3.0-or-later
// The about box, and the procedure it shares with the game-over dialogs.
#include "app/Handles.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Resources.h"

MRESULT OkBoxDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        CenterWindow(hwnd);
        return 0;   // the platform places the first focus
    case WM_COMMAND:
        // Escape arrives as DID_CANCEL and closes the box like OK.
        if (SHORT1FROMMP(mp1) == DID_OK || SHORT1FROMMP(mp1) == DID_CANCEL)
            WinDismissDlg(hwnd, 1);
        return 0;
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

// A screen reader leaves out a dialog's lines of fewer than three words: the version line is
// the box's description, so that it is heard after the box's text.
MRESULT AboutDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_INITDLG)
        WinAccDescribe(hwnd, ProgramVersionLine());
    return OkBoxDlgProc(hwnd, msg, mp1, mp2);
}
