// SPDX-License-Identifier: GPL-3.0-or-later
// The board record, its cell codes and the small helpers through which every reader and
// writer reaches its cells.
#pragma once

#include <cstdint>

inline constexpr std::int8_t CELL_EMPTY = 0;
inline constexpr std::int8_t CELL_RED = 1;
inline constexpr std::int8_t CELL_GREEN = 2;
inline constexpr std::int8_t CELL_WALL = 4;
inline constexpr std::int8_t CELL_MARK = 8;

inline constexpr int MAX_CELLS = 84;

struct Board {
    std::int8_t Cells[MAX_CELLS];   // row-major, stride iCols; row 0 is the bottom row
    std::int32_t iRows;
    std::int32_t iCols;
    std::int32_t iToMove;           // 1 red, 2 green
    std::int32_t bFinished;         // the side to move has no legal move
    std::int32_t bValueKnown;
    std::int32_t iValue;
};

// Where row iRow, column iCol lies in Cells (and in any array kept beside a board's cells);
// the cell must lie on the board.
inline int CellIndex(const Board* pBoard, int iRow, int iCol)
{
    return pBoard->iCols * iRow + iCol;
}

// The code in row iRow, column iCol; the cell must lie on the board.
inline std::int8_t CellAt(const Board* pBoard, int iRow, int iCol)
{
    return pBoard->Cells[CellIndex(pBoard, iRow, iCol)];
}

// Writes one cell; the cell must lie on the board. Changes nothing else.
inline void SetCellAt(Board* pBoard, int iRow, int iCol, std::int8_t iCode)
{
    pBoard->Cells[CellIndex(pBoard, iRow, iCol)] = iCode;
}

inline bool IsOnBoard(const Board* pBoard, int iRow, int iCol)
{
    return iRow >= 0 && iRow < pBoard->iRows && iCol >= 0 && iCol < pBoard->iCols;
}

// The other colour: green for red, red for anything else.
inline int Opponent(int iSide)
{
    return iSide == CELL_RED ? CELL_GREEN : CELL_RED;
}

// How many of the board's iRows x iCols cells hold iCode.
inline int CountCells(const Board* pBoard, std::int8_t iCode)
{
    const int cCells = pBoard->iRows * pBoard->iCols < MAX_CELLS ? pBoard->iRows * pBoard->iCols : MAX_CELLS;
    int iCount = 0;
    for (int i = 0; i < cCells; i++)   // one bound, so that the compiler counts many cells at once
        iCount += pBoard->Cells[i] == iCode ? 1 : 0;
    return iCount;
}

// The colour with more pieces, or CELL_EMPTY for a tie; walls, empty cells and fill marks
// belong to nobody. Read it on a finished, filled board.
inline int Winner(const Board* pBoard)
{
    const int iRed = CountCells(pBoard, CELL_RED);
    const int iGreen = CountCells(pBoard, CELL_GREEN);
    return iRed > iGreen ? CELL_RED : iGreen > iRed ? CELL_GREEN : CELL_EMPTY;
}
