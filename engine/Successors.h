// SPDX-License-Identifier: GPL-3.0-or-later
// The moves of a position in the order FindPossibleMoves lists and pops its successors, read
// off the bitboards, so that a search can walk its first ply without making a board a move.
#pragma once

#include <cstdint>

#include "engine/Bitboard.h"

// One move as two cell indices of the bitboards.
struct PlyMove {
    std::int8_t iTo;
    std::int8_t iFrom;   // -1 for a grow
};

// More than any position has: a jump for each piece and cell at distance 2, a grow a cell.
inline constexpr int MAX_JUMPS = 16 * MAX_CELLS;
inline constexpr int MAX_SUCCESSORS = MAX_JUMPS + MAX_CELLS;

// Calls fnJump(iTo, iFrom) for every jump and fnGrow(iTo) for every grow target in the order
// the rules list them: targets from the top row down and from the right, the jumps into a
// target from its ring in row and column order, then the grow, once whichever piece grows.
template <class JumpFn, class GrowFn>
[[gnu::always_inline]] inline void ForEachMove(const BitPosition& pos, Bits onBoard, const CellMasks* pMasks,
                                               JumpFn&& fnJump, GrowFn&& fnGrow)
{
    for (Bits targets = pos.empty & Spread2(pos.me, onBoard); targets;) {
        const int iTo = HighestBit(targets);
        targets &= ~pMasks[iTo].bit;
        for (Bits sources = pos.me & pMasks[iTo].ring; sources; sources &= sources - 1)
            fnJump(iTo, LowestBit(sources));
        if (pos.me & pMasks[iTo].near)
            fnGrow(iTo);
    }
}

// The moves of the side to move into pMoves (room for MAX_SUCCESSORS) in the order in which
// the search pops FindPossibleMoves' successors, drawing from the random source exactly as it
// does; returns their number, 0 when the side to move is stuck.
int OrderFirstPly(const BitPosition& pos, Bits onBoard, PlyMove* pMoves);

// Plays the move on pCopy, a copy of the board whose bitboards are pos, cell by cell as
// MakeMove plays it: the target, the emptied source, the flips, iToMove and bValueKnown.
// bFinished and iValue are left to the caller.
inline void PlayOnCopy(Board* pCopy, const BitPosition& pos, const CellMasks* pMasks, PlyMove move)
{
    const int C = pCopy->iCols;
    const auto CellOf = [C](int iBit) { return iBit / BIT_STRIDE * C + iBit % BIT_STRIDE; };
    const auto m = static_cast<std::int8_t>(pCopy->iToMove);
    pCopy->Cells[CellOf(move.iTo)] = m;
    if (move.iFrom >= 0)
        pCopy->Cells[CellOf(move.iFrom)] = CELL_EMPTY;
    for (Bits flips = pos.opp & pMasks[move.iTo].near; flips; flips &= flips - 1)
        pCopy->Cells[CellOf(LowestBit(flips))] = m;
    pCopy->iToMove = Opponent(m);
    pCopy->bValueKnown = 0;
}
