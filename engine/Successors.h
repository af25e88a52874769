// The first ply of a search as the move generator made it: each successor with its bitboards,
// so that the search need not read them back from the board's cells.
#pragma once

#include "engine/Bitboard.h"
#include "engine/List.h"

struct SuccessorBits {
    const Board* pBoard;
    BitPosition pos;   // seen from the successor's side to move
};

// More than any position has: a jump for each piece and cell at distance 2, a grow a cell.
inline constexpr int MAX_SUCCESSORS = 16 * MAX_CELLS + MAX_CELLS;

// FindPossibleMoves, which also writes each successor's bitboards to pRecord (room for
// MAX_SUCCESSORS), in the order they were made, when pRecord is not null.
List* GenerateSuccessors(const Board* pBoard, SuccessorBits* pRecord);
