// Move generation: the successors made on copies of the board, read off its bitboards.
#include "engine/Moves.h"

#include "engine/Bitboard.h"
#include "engine/Rules.h"
#include "engine/Successors.h"

namespace {

// What every successor of one position shares.
struct Parent {
    const Board* pBoard;
    BitPosition pos;
    const CellMasks* pMasks;
    Bits onBoard;
    Bits movableOpp;   // the opponent's pieces with an empty cell within reach
    int iBase;         // the mover's pieces minus the opponent's
    Extras eExtras;
    SuccessorBits* pRecord;
};

// A copy of the board with the move played as MakeMove plays it. Only a move into a cell
// within reach of every movable opponent piece can leave the opponent stuck, so only then is
// that read from the bitboards.
[[gnu::always_inline]] inline Board* Successor(Parent& parent, int iTo, int iFrom)
{
    const BitPosition& pos = parent.pos;
    const CellMasks& to = parent.pMasks[iTo];
    Board* pCopy = MakeCopyOfBoard(parent.pBoard);
    const int C = pCopy->iCols;
    const auto m = static_cast<std::int8_t>(parent.pBoard->iToMove);
    pCopy->Cells[iTo / BIT_STRIDE * C + iTo % BIT_STRIDE] = m;
    if (iFrom >= 0)
        pCopy->Cells[iFrom / BIT_STRIDE * C + iFrom % BIT_STRIDE] = CELL_EMPTY;
    const Bits flips = pos.opp & to.near;
    for (Bits rest = flips; rest; rest &= rest - 1) {
        const int iFlip = LowestBit(rest);
        pCopy->Cells[iFlip / BIT_STRIDE * C + iFlip % BIT_STRIDE] = m;
    }
    pCopy->iToMove = Opponent(m);
    pCopy->bValueKnown = 0;
    bool bFinished = false;
    if ((parent.movableOpp & ~to.window) == 0 || parent.eExtras == Extras::Bitboards) {
        const BitPosition after = AfterMove(pos, iTo, iFrom, parent.pMasks);
        bFinished = IsStuck(after, parent.onBoard);
        if (parent.eExtras == Extras::Bitboards)
            *parent.pRecord++ = SuccessorBits{pCopy, after};
    }
    pCopy->bFinished = bFinished ? 1 : 0;
    if (parent.eExtras == Extras::LeafValues && !bFinished)
        pCopy->iValue = parent.iBase + 2 * CountBits(flips) + (iFrom < 0 ? 1 : 0);
    return pCopy;
}

// The cells of the iRows x iCols grid.
Bits OnBoard(int iRows, int iCols)
{
    const Bits row = (Bits{1} << iCols) - 1;
    Bits onBoard = 0;
    for (int r = 0; r < iRows; r++)
        onBoard |= row << (r * BIT_STRIDE);
    return onBoard;
}

}  // namespace

BIT_COUNTING List* GenerateSuccessors(const Board* pBoard, Extras eExtras, SuccessorBits* pRecord)
{
    List* pJumps = CreateList();
    List* pGrows = CreateList();
    const BitPosition pos = BitPositionOf(pBoard);
    const Bits onBoard = OnBoard(pBoard->iRows, pBoard->iCols);
    const CellMasks* pMasks = CellMaskTable();
    Parent parent{pBoard,  pos,         pMasks, onBoard, pos.opp & Spread2(pos.empty, onBoard),
                  CountBits(pos.me) - CountBits(pos.opp), eExtras, pRecord};
    // Targets from the top row down and from the right, as the rules list them; the jumps into
    // a target from its ring in row and column order, the grow once whichever piece grows.
    for (Bits targets = pos.empty & Spread2(pos.me, onBoard); targets;) {
        const int iTo = HighestBit(targets);
        targets &= ~pMasks[iTo].bit;
        for (Bits sources = pos.me & pMasks[iTo].ring; sources; sources &= sources - 1)
            AddItemToList(pJumps, Successor(parent, iTo, LowestBit(sources)));
        if (pos.me & pMasks[iTo].near)
            AddItemToList(pGrows, Successor(parent, iTo, -1));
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
    return GenerateSuccessors(pBoard, Extras::None);
}
