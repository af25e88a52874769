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

// What GenerateSuccessors leaves besides the list.
enum class Extras {
    None,
    Bitboards,    // each successor's bitboards to pRecord (room for MAX_SUCCESSORS), in the order made
    LeafValues,   // each unfinished successor's static value in its iValue, bValueKnown left 0
};

// FindPossibleMoves, with the extras asked for.
List* GenerateSuccessors(const Board* pBoard, Extras eExtras, SuccessorBits* pRecord = nullptr);
