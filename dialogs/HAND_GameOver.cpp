// SPDX-License-Identifier: GPL-3.0-or-later
// The announcement of a finished game: red has won, green has won, or a tie, with the final
// counts for a screen reader.
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "engine/Globals.h"
#include "view/Speech.h"

// Centred on the screen, not on the board that owns it; closed by OK and by Escape. A screen
// reader hears the final counts after the box's text: they are its description.
MRESULT GameOverDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_INITDLG && MainBoard != nullptr)
        WinAccDescribe(hwnd, FinalCountsText().c_str());
    return OkBoxDlgProc(hwnd, msg, mp1, mp2);
}

void AnnounceGameOver(HWND hwndOwner)
{
    ULONG idDlg = IDD_TIEGAME;
    switch (Winner(MainBoard)) {
    case CELL_RED: idDlg = IDD_REDWINS; break;
    case CELL_GREEN: idDlg = IDD_GREENWINS; break;
    default: break;
    }
    WinDlgBox(HWND_DESKTOP, hwndOwner, GameOverDlgProc, NULLHANDLE, idDlg, nullptr);
}
