// SPDX-License-Identifier: GPL-3.0-or-later
// Cell geometry of the board window: the cell size, window position to cell, and the
// invalidation of single cells.
#include "view/View.h"

int iCellXSize = 0;
int iCellYSize = 0;

int FindBoardPos(MPARAM mpPosition, int* piRow, int* piCol)
{
    // Unsigned on purpose: a position left of or below the window reads as 32768 or more,
    // which lies beyond any board.
    const int x = SHORT1FROMMP(mpPosition);
    const int y = SHORT2FROMMP(mpPosition);
    if (iCellXSize == 0 || iCellYSize == 0)
        return 0;

    *piRow = y / iCellYSize;
    *piCol = x / iCellXSize;
    const Board* pBoard = MainBoard;
    return (*piCol >= 0 && *piCol < pBoard->iCols && *piRow >= 0 && *piRow < pBoard->iRows) ? 1 : 0;
}

RECTL CellRect(int iRow, int iCol)
{
    return {iCol * iCellXSize, iRow * iCellYSize, (iCol + 1) * iCellXSize, (iRow + 1) * iCellYSize};
}

void InvalidateCell(HWND hwnd, int iRow, int iCol)
{
    // The cell's outline at its right and top is left out: it looks the same for every cell.
    RECTL rcl = CellRect(iRow, iCol);
    rcl.xRight--;
    rcl.yTop--;
    WinInvalidateRect(hwnd, &rcl, FALSE);
}

void InvalidateDifferences(HWND hwnd, const Board* pOlder)
{
    const Board* pNow = MainBoard;
    for (int iRow = pNow->iRows - 1; iRow >= 0; iRow--) {
        for (int iCol = pNow->iCols - 1; iCol >= 0; iCol--) {
            // A cell the older board does not have (its game had another size) counts as
            // changed rather than being read from beyond that board.
            const bool bOutside = iRow >= pOlder->iRows || iCol >= pOlder->iCols;
            if (bOutside || CellAt(pOlder, iRow, iCol) != CellAt(pNow, iRow, iCol))
                InvalidateCell(hwnd, iRow, iCol);
        }
    }
}
