// Move generation: the successors made on copies of the board, read off its bitboards.
#include "engine/Moves.h"

#include "engine/Bitboard.h"
#include "engine/Rules.h"
#include "engine/Successors.h"

namespace {

// A copy of the board with the move played as MakeMove plays it; whether the other side is
// then stuck is read from the bitboards.
Board* Successor(const Board* pBoard, const BitPosition& pos, const CellMasks* pMasks, Bits onBoard, int iTo, int iFrom,
                 SuccessorBits*& pRecord)
{
    Board* pCopy = MakeCopyOfBoard(pBoard);
    const auto m = static_cast<std::int8_t>(pBoard->iToMove);
    SetCellAt(pCopy, iTo / BIT_STRIDE, iTo % BIT_STRIDE, m);
    if (iFrom >= 0)
        SetCellAt(pCopy, iFrom / BIT_STRIDE, iFrom % BIT_STRIDE, CELL_EMPTY);
    for (Bits flips = pos.opp & pMasks[iTo].near; flips; flips &= flips - 1) {
        const int iFlip = LowestBit(flips);
        SetCellAt(pCopy, iFlip / BIT_STRIDE, iFlip % BIT_STRIDE, m);
    }
    pCopy->iToMove = Opponent(m);
    pCopy->bValueKnown = 0;
    const BitPosition after = AfterMove(pos, iTo, iFrom, pMasks);
    pCopy->bFinished = IsStuck(after, onBoard) ? 1 : 0;
    if (pRecord)
        *pRecord++ = SuccessorBits{pCopy, after};
    return pCopy;
}

}  // namespace

BIT_COUNTING List* GenerateSuccessors(const Board* pBoard, SuccessorBits* pRecord)
{
    List* pJumps = CreateList();
    List* pGrows = CreateList();
    const BitPosition pos = BitPositionOf(pBoard);
    const Bits onBoard = ShapeOf(pBoard->iRows, pBoard->iCols).onBoard;
    const CellMasks* pMasks = CellMaskTable();
    // Targets from the top row down and from the right, as the rules list them; the jumps into
    // a target from its ring in row and column order, the grow once whichever piece grows.
    for (Bits targets = pos.empty & Spread2(pos.me, onBoard); targets;) {
        const int iTo = HighestBit(targets);
        targets &= ~pMasks[iTo].bit;
        for (Bits sources = pos.me & pMasks[iTo].ring; sources; sources &= sources - 1)
            AddItemToList(pJumps, Successor(pBoard, pos, pMasks, onBoard, iTo, LowestBit(sources), pRecord));
        if (pos.me & pMasks[iTo].near)
            AddItemToList(pGrows, Successor(pBoard, pos, pMasks, onBoard, iTo, -1, pRecord));
    }
    ScrambleList(pJumps);
    ScrambleList(pGrows);
    // Grows end on top, so they are popped first and win ties against jumps.
    JoinLists(pJumps, pGrows);
    DestroyList(pGrows);
    return pJumps;
}

List* FindPossibleMoves(const Board* pBoard)
{
    return GenerateSuccessors(pBoard, nullptr);
}
