// The end-of-game fill: empty regions take the colour of the pieces they touch.
#include "engine/Rules.h"

namespace {

// Passes a neighbour's colour to (iRow, iCol); walls and marks give nothing.
void TakeColour(Board* pBoard, int iRow, int iCol, std::int8_t iNeighbour)
{
    if (iNeighbour == CELL_RED || iNeighbour == CELL_GREEN)
        pBoard->Cells[pBoard->iCols * iRow + iCol] = iNeighbour;
}

}  // namespace

void FillBoardLoc(Board* pBoard, int iRow, int iCol)
{
    const int R = pBoard->iRows;
    const int C = pBoard->iCols;
    pBoard->Cells[C * iRow + iCol] = CELL_MARK;
    for (int nr = iRow - 1; nr <= iRow + 1; nr++) {
        if (nr < 0 || nr >= R)
            continue;
        for (int nc = iCol - 1; nc <= iCol + 1; nc++) {
            if (nc < 0 || nc >= C)
                continue;
            if (pBoard->Cells[C * nr + nc] == CELL_EMPTY)
                FillBoardLoc(pBoard, nr, nc);   // never empty afterwards, so this descends once
            TakeColour(pBoard, iRow, iCol, pBoard->Cells[C * nr + nc]);
        }
    }
}

void FillEndBoard(Board* pBoard)
{
    const int R = pBoard->iRows;
    const int C = pBoard->iCols;
    for (int r = R - 1; r >= 0; r--) {
        for (int c = C - 1; c >= 0; c--) {
            const std::int8_t iCode = pBoard->Cells[C * r + c];
            if (iCode == CELL_EMPTY || iCode == CELL_MARK)
                FillBoardLoc(pBoard, r, c);
        }
    }
}
