// SPDX-License-Identifier: GPL-3.0-or-later
// The end-of-game fill: empty regions take the colour of the pieces they touch.
#include "engine/Fill.h"

void FillBoardLoc(Board* pBoard, int iRow, int iCol)
{
    SetCellAt(pBoard, iRow, iCol, CELL_MARK);
    for (int nr = iRow - 1; nr <= iRow + 1; nr++) {
        for (int nc = iCol - 1; nc <= iCol + 1; nc++) {
            if (!IsOnBoard(pBoard, nr, nc))
                continue;
            if (CellAt(pBoard, nr, nc) == CELL_EMPTY)
                FillBoardLoc(pBoard, nr, nc);   // never empty afterwards, so this descends once
            // Walls and marks give nothing; a colour seen later overwrites one seen earlier.
            const std::int8_t iNeighbour = CellAt(pBoard, nr, nc);
            if (iNeighbour == CELL_RED || iNeighbour == CELL_GREEN)
                SetCellAt(pBoard, iRow, iCol, iNeighbour);
        }
    }
}

void FillEndBoard(Board* pBoard)
{
    for (int r = pBoard->iRows - 1; r >= 0; r--) {
        for (int c = pBoard->iCols - 1; c >= 0; c--) {
            const std::int8_t iCode = CellAt(pBoard, r, c);
            if (iCode == CELL_EMPTY || iCode == CELL_MARK)
                FillBoardLoc(pBoard, r, c);
        }
    }
}
