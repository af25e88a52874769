// A board written as rows of text in a test, the top row first: R red, G green, # wall,
// * mark, . empty. Red is to move; the flags and the cached value are clear.
#pragma once

#include <cstring>
#include <vector>

#include "engine/Globals.h"

inline void SetCells(Board* pBoard, const std::vector<const char*>& rows)
{
    const int iRows = static_cast<int>(rows.size());
    const int iCols = static_cast<int>(std::strlen(rows.front()));
    std::memset(pBoard, 0, sizeof *pBoard);
    pBoard->iRows = iRows;
    pBoard->iCols = iCols;
    pBoard->iToMove = CELL_RED;
    int iRow = iRows - 1;
    for (const char* psz : rows) {
        for (int iCol = 0; iCol < iCols; iCol++) {
            std::int8_t code = CELL_EMPTY;
            switch (psz[iCol]) {
            case 'R': code = CELL_RED; break;
            case 'G': code = CELL_GREEN; break;
            case '#': code = CELL_WALL; break;
            case '*': code = CELL_MARK; break;
            default: break;
            }
            pBoard->Cells[iCols * iRow + iCol] = code;
        }
        iRow--;
    }
}
