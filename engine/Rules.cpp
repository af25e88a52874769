// SPDX-License-Identifier: GPL-3.0-or-later
// The move rules: which piece may move where, playing a move, and whether the side to move is stuck.
#include "engine/Rules.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/Seams.h"

int CanMovePiece(const Board* pBoard, int iRow, int iCol)
{
    return CellAt(pBoard, iRow, iCol) == pBoard->iToMove ? 1 : 0;
}

// The larger of the two distances decides the kind: from a1 to b3 is two rows and one column, so a
// jump (2), while a1 to b2 is a grow (1).
int IsMove(const Board* pBoard, int iFromRow, int iFromCol, int iToRow, int iToCol)
{
    // Also refuses a source equal to its target, since one cell cannot be both a piece and empty.
    if (CellAt(pBoard, iFromRow, iFromCol) != pBoard->iToMove || CellAt(pBoard, iToRow, iToCol) != CELL_EMPTY)
        return 0;
    const int iRowDist = std::abs(iFromRow - iToRow);
    const int iColDist = std::abs(iFromCol - iToCol);
    if (iRowDist > 2 || iColDist > 2)
        return 0;
    if (iRowDist <= 1 && iColDist <= 1)
        return 1;
    return 2;
}

void MakeMove(Board* pBoard, int iFromRow, int iFromCol, int iToRow, int iToCol)
{
    const auto m = static_cast<std::int8_t>(pBoard->iToMove);
    const int o = Opponent(m);
    SetCellAt(pBoard, iToRow, iToCol, m);
    // Only a jump vacates its source; a grow may therefore name any source within one cell, even
    // the target itself.
    if (std::abs(iFromRow - iToRow) > 1 || std::abs(iFromCol - iToCol) > 1)
        SetCellAt(pBoard, iFromRow, iFromCol, CELL_EMPTY);
    // The square may overhang the edge, so IsOnBoard must come before CellAt.
    for (int r = iToRow - 1; r <= iToRow + 1; r++) {
        for (int c = iToCol - 1; c <= iToCol + 1; c++) {
            if (IsOnBoard(pBoard, r, c) && CellAt(pBoard, r, c) == o)
                SetCellAt(pBoard, r, c, m);
        }
    }
    // Must precede IsGameOver, which tests the side now in iToMove.
    pBoard->iToMove = o;
    pBoard->bValueKnown = 0;
    IsGameOver(pBoard);
}

// Searches backwards from empty cells: a piece of the side to move within two cells can grow or
// jump there, so the first one found settles it. A full board counts as finished.
int IsGameOver(Board* pBoard)
{
    const int R = pBoard->iRows;
    const int C = pBoard->iCols;
    const int s = pBoard->iToMove;
    for (int r = R - 1; r >= 0; r--) {
        for (int c = C - 1; c >= 0; c--) {
            if (CellAt(pBoard, r, c) != CELL_EMPTY)
                continue;
            for (int r2 = std::max(0, r - 2); r2 <= std::min(R - 1, r + 2); r2++) {
                for (int c2 = std::max(0, c - 2); c2 <= std::min(C - 1, c + 2); c2++) {
                    if (CellAt(pBoard, r2, c2) == s) {
                        pBoard->bFinished = 0;
                        return 0;
                    }
                }
            }
        }
    }
    pBoard->bFinished = 1;
    return 1;
}

Board* MakeCopyOfBoard(const Board* pBoard)
{
    void* pMemory = EngineAllocate(AllocKind::Board, sizeof(Board));
    if (!pMemory)
        FailAllocation("Memory Allocation Error in Module RULES");
    // Copies the cached value and flags too.
    std::memcpy(pMemory, pBoard, sizeof(Board));
    return static_cast<Board*>(pMemory);
}
