// The announcement of a finished game: red has won, green has won, or a tie.
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "engine/Globals.h"

// Centred on the screen, not on the board that owns it; closed by OK and by Escape.
MRESULT GameOverDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return OkBoxDlgProc(hwnd, msg, mp1, mp2);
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
