// SPDX-License-Identifier: GPL-3.0-or-later
// Move generation: the successors made on copies of the board, read off its bitboards.
#include "engine/Moves.h"

#include "engine/Bitboard.h"
#include "engine/Rules.h"
#include "engine/Scramble.h"
#include "engine/Successors.h"

namespace {

// A copy of the board with the move played as MakeMove plays it. Only a move into a cell
// within reach of every movable opponent piece can leave the opponent stuck, so only then is
// that read from the bitboards.
Board* Successor(const Board* pBoard, const BitPosition& pos, Bits onBoard, Bits movableOpp, PlyMove move)
{
    const CellMasks* pMasks = CellMaskTable();
    Board* pCopy = MakeCopyOfBoard(pBoard);
    PlayOnCopy(pCopy, pos, pMasks, move);
    bool bFinished = false;
    if ((movableOpp & ~pMasks[move.iTo].window) == 0)
        bFinished = IsStuck(AfterMove(pos, move.iTo, move.iFrom, pMasks), onBoard);
    pCopy->bFinished = bFinished ? 1 : 0;
    return pCopy;
}

PlyMove Jump(int iTo, int iFrom)
{
    return PlyMove{static_cast<std::int8_t>(iTo), static_cast<std::int8_t>(iFrom)};
}

PlyMove Grow(int iTo)
{
    return PlyMove{static_cast<std::int8_t>(iTo), -1};
}

}  // namespace

List* FindPossibleMoves(const Board* pBoard)
{
    List* pJumps = CreateList();
    List* pGrows = CreateList();
    const BitPosition pos = BitPositionOf(pBoard);
    const Bits onBoard = GridCells(pBoard->iRows, pBoard->iCols);
    const Bits movableOpp = pos.opp & Spread2(pos.empty, onBoard);
    ForEachMove(
        pos, onBoard, CellMaskTable(),
        [&](int iTo, int iFrom) { AddItemToList(pJumps, Successor(pBoard, pos, onBoard, movableOpp, Jump(iTo, iFrom))); },
        [&](int iTo) { AddItemToList(pGrows, Successor(pBoard, pos, onBoard, movableOpp, Grow(iTo))); });
    ScrambleList(pJumps);
    ScrambleList(pGrows);
    // Grows end on top, so they are popped first and win ties against jumps.
    JoinLists(pJumps, pGrows);
    DestroyList(pGrows);
    return pJumps;
}

int OrderFirstPly(const BitPosition& pos, Bits onBoard, PlyMove* pMoves)
{
    PlyMove aJumps[MAX_JUMPS];
    PlyMove* const pGrows = pMoves;   // the grows are popped first, in their shuffled order
    int cJumps = 0;
    int cGrows = 0;
    ForEachMove(
        pos, onBoard, CellMaskTable(), [&](int iTo, int iFrom) { aJumps[cJumps++] = Jump(iTo, iFrom); },
        [&](int iTo) { pGrows[cGrows++] = Grow(iTo); });
    ScrambleItems(aJumps, cJumps);
    ScrambleItems(pGrows, cGrows);
    // Then the jumps, from the top of their shuffled list down, as the joined list pops them.
    for (int i = 0; i < cJumps; i++)
        pMoves[cGrows + i] = aJumps[cJumps - 1 - i];
    return cGrows + cJumps;
}
