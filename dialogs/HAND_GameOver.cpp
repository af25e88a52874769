// The announcement of a finished game: red has won, green has won, or a tie.
#include "app/Interface.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "engine/Globals.h"

MRESULT GameOverDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        CenterWindow(hwnd);   // on the screen, not on the board that owns it
        return 0;
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == DID_OK || SHORT1FROMMP(mp1) == DID_CANCEL)
            WinDismissDlg(hwnd, 1);
        return 0;
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

void AnnounceGameOver(HWND hwndOwner)
{
    int iRed = 0;
    int iGreen = 0;
    const Board* pBoard = MainBoard;
    const int cCells = pBoard->iRows * pBoard->iCols;
    // Walls, empty cells and fill marks belong to nobody.
    for (int i = 0; i < cCells && i < MAX_CELLS; i++) {
        if (pBoard->Cells[i] == CELL_RED)
            iRed++;
        else if (pBoard->Cells[i] == CELL_GREEN)
            iGreen++;
    }

    ULONG idDlg = IDD_TIEGAME;
    if (iRed > iGreen)
        idDlg = IDD_REDWINS;
    else if (iGreen > iRed)
        idDlg = IDD_GREENWINS;
    WinDlgBox(HWND_DESKTOP, hwndOwner, GameOverDlgProc, NULLHANDLE, idDlg, nullptr);
}
