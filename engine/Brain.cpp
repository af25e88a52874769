// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player: negamax to iSearchDepth plies, leaves scored by piece difference.
//
// The first ply is popped and compared as always, in the order of FindPossibleMoves' shuffled
// list, with the same random draws, but its moves are kept on the stack and only the chosen
// successor is made as a board. The value of each successor is computed on bitboards by an
// alpha-beta search inside that successor's tree: exactly when an observer is told it, and
// otherwise only as far as it decides whether the successor beats the best so far. Below the
// first ply the order of the moves changes no value, so no random numbers are drawn there, and
// nothing is allocated.
#include "engine/Brain.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/Bitboard.h"
#include "engine/Fill.h"
#include "engine/Rules.h"
#include "engine/Successors.h"

namespace {

constexpr int INFINITE = 1 << 20;

// What a search shares between its nodes.
struct Tree {
    Bits onBoard;   // the cells of the grid
    int iRows;
    int iCols;
    Bits marks;
    const CellMasks* pMasks;
};

struct LeafMove {
    int iTo = -1;
    int iFrom = -1;   // -1 for a grow
};

// The static value of a finished position, for the side that moved into it: counted on the
// board after the end fill, made in the fill's own order on a copy on the stack.
int FilledValue(const Tree& tree, const BitPosition& pos, int iToMove)
{
    Board board{};
    board.iRows = tree.iRows;
    board.iCols = tree.iCols;
    const auto s = static_cast<std::int8_t>(iToMove);
    const auto o = static_cast<std::int8_t>(Opponent(iToMove));
    for (int r = 0; r < board.iRows; r++) {
        for (int c = 0; c < board.iCols; c++) {
            const Bits bit = CellBit(BitIndex(r, c));
            std::int8_t iCode = CELL_WALL;
            if (pos.me & bit)
                iCode = s;
            else if (pos.opp & bit)
                iCode = o;
            else if (pos.empty & bit)
                iCode = CELL_EMPTY;
            else if (tree.marks & bit)
                iCode = CELL_MARK;
            SetCellAt(&board, r, c, iCode);
        }
    }
    FillEndBoard(&board);
    return CountCells(&board, o) - CountCells(&board, s);
}

[[gnu::always_inline]] inline int StaticValue(const Tree& tree, const BitPosition& pos, int iToMove, bool bFinished)
{
    // Without empty cells or marks the fill changes nothing.
    if (bFinished && (pos.empty | tree.marks) != 0)
        return FilledValue(tree, pos, iToMove);
    return CountBits(pos.opp) - CountBits(pos.me);
}

// The static value of the move's successor, for the mover. bMayFinish says that the move may
// leave the other side without a move, which the caller's cheap filter could not rule out.
[[gnu::always_inline]] inline int LeafValue(const Tree& tree, const BitPosition& pos, int iToMove, int iBase,
                                            const LeafMove& move, bool bMayFinish)
{
    const int iFlips = CountBits(pos.opp & tree.pMasks[move.iTo].near);
    const int iValue = iBase + 2 * iFlips + (move.iFrom < 0 ? 1 : 0);
    if (!bMayFinish)
        return iValue;
    const BitPosition child = AfterMove(pos, move.iTo, move.iFrom, tree.pMasks);
    if (!IsStuck(child, tree.onBoard))
        return iValue;
    return StaticValue(tree, child, Opponent(iToMove), true);
}

// Opponent pieces outside the window around iTo keep an empty cell within reach whatever moves
// into iTo, so only when every movable opponent piece is inside it can the move finish the game.
[[gnu::always_inline]] inline bool MayFinish(const Tree& tree, Bits movableOpp, int iTo)
{
    return (movableOpp & ~tree.pMasks[iTo].window) == 0;
}

[[gnu::always_inline]] inline bool IsLegal(const Tree& tree, const BitPosition& pos, const LeafMove& move)
{
    if (move.iTo < 0 || !(pos.empty & tree.pMasks[move.iTo].bit))
        return false;
    if (move.iFrom < 0)
        return (pos.me & tree.pMasks[move.iTo].near) != 0;
    return (pos.me & tree.pMasks[move.iFrom].bit) != 0;
}

// The cells into which a move may leave the opponent without a move: those within distance 2 of
// every opponent piece that can move now (all cells when none can).
[[gnu::always_inline]] inline Bits FinishingTargets(const Tree& tree, Bits movableOpp)
{
    if (!movableOpp)
        return tree.onBoard;
    // Within distance 2 of every piece means within 2 rows of its highest and lowest rows and
    // within 2 columns of its leftmost and rightmost columns.
    const int iLowRow = LowestBit(movableOpp) / BIT_STRIDE;
    const int iHighRow = HighestBit(movableOpp) / BIT_STRIDE;
    if (iHighRow - iLowRow > 4)
        return 0;
    unsigned uColumns = 0;
    for (int r = iLowRow; r <= iHighRow; r++)
        uColumns |= static_cast<unsigned>(movableOpp >> (r * BIT_STRIDE)) & 0x3ffu;
    const int iLowCol = __builtin_ctz(uColumns);
    const int iHighCol = 31 - __builtin_clz(uColumns);
    if (iHighCol - iLowCol > 4)
        return 0;
    return tree.pMasks[BitIndex(iLowRow, iLowCol)].window & tree.pMasks[BitIndex(iHighRow, iHighCol)].window;
}

// The best static value the side to move can reach in one move (the last ply of a search),
// or, as soon as a move reaches iBeta, that move's value. Away from a finish the best is a
// maximum over target cells of the gain, a piece for a grow and two for every flip, read from
// the neighbour counts of the opponent's pieces; a move that may finish the game is valued on
// its own with its end fill. Sets *pBest to the best move found.
[[gnu::noinline]] BIT_COUNTING int ScanLeaves(const Tree& tree, const BitPosition& pos, int iToMove, int iBeta,
                                              LeafMove* pBest)
{
    const Bits onBoard = tree.onBoard;
    const int iBase = CountBits(pos.me) - CountBits(pos.opp);
    const Bits movableOpp = pos.opp & Spread2(pos.empty, onBoard);
    const Bits near = Spread(pos.me, onBoard);
    const Bits grows = pos.empty & near;
    const Bits jumps = pos.empty & Spread(near, onBoard) & ~grows;   // a grow beats a jump into its target
    const Bits finishing = FinishingTargets(tree, movableOpp) & (grows | jumps);
    const NeighbourCounts flips = CountNeighbours(pos.opp);
    int iBest = -INFINITE;
    LeafMove best;
    Bits where = 0;
    if (const int iFlips = LargestCount(flips, grows & ~finishing, &where); iFlips >= 0) {
        iBest = iBase + 2 * iFlips + 1;
        best = LeafMove{LowestBit(where), -1};
    }
    if (const int iFlips = LargestCount(flips, jumps & ~finishing, &where); iFlips >= 0 && iBase + 2 * iFlips > iBest) {
        iBest = iBase + 2 * iFlips;
        const int iTo = LowestBit(where);
        best = LeafMove{iTo, LowestBit(pos.me & tree.pMasks[iTo].ring)};
    }
    // Each move into a target that may finish is its own position: valued one by one.
    for (Bits rest = finishing; rest && iBest < iBeta; rest &= rest - 1) {
        const int iTo = LowestBit(rest);
        if (grows & tree.pMasks[iTo].bit) {
            const LeafMove grow{iTo, -1};
            if (const int v = LeafValue(tree, pos, iToMove, iBase, grow, true); v > iBest) {
                iBest = v;
                best = grow;
            }
        }
        for (Bits sources = pos.me & tree.pMasks[iTo].ring; sources; sources &= sources - 1) {
            const LeafMove jump{iTo, LowestBit(sources)};
            if (const int v = LeafValue(tree, pos, iToMove, iBase, jump, true); v > iBest) {
                iBest = v;
                best = jump;
            }
        }
    }
    *pBest = best;
    return iBest;
}

// ScanLeaves, with pRefutation tried first: the reply that refuted the previous sibling most
// often refutes this one too, in one comparison. It is then set to the best move found.
// stillMovable, when not empty, holds opponent pieces known to keep a move whatever moves into
// a target more than two cells away from them; it spares the exact test for the refutation.
[[gnu::always_inline]] inline int BestLeaf(const Tree& tree, const BitPosition& pos, int iToMove, int iBeta,
                                           LeafMove* pRefutation, Bits stillMovable)
{
    if (IsLegal(tree, pos, *pRefutation)) {
        const int iTo = pRefutation->iTo;
        const int iBase = CountBits(pos.me) - CountBits(pos.opp);
        const bool bMayFinish = (stillMovable & ~tree.pMasks[iTo].window) == 0 &&
                                MayFinish(tree, pos.opp & Spread2(pos.empty, tree.onBoard), iTo);
        if (const int iValue = LeafValue(tree, pos, iToMove, iBase, *pRefutation, bMayFinish); iValue >= iBeta)
            return iValue;
    }
    return ScanLeaves(tree, pos, iToMove, iBeta, pRefutation);
}

int BestMoveValue(const Tree& tree, const BitPosition& pos, int iToMove, int iDepth, int iAlpha, int iBeta);

// A successor's value for the side that moved into it, searched iDepth more plies, within the
// window (iAlpha, iBeta) as seen by that side. Unless bMayFinish, the move into it cannot have
// left its side to move without a move; stillMovable is as for BestLeaf.
[[gnu::always_inline]] inline int ChildValue(const Tree& tree, const BitPosition& child, int iToMove, int iDepth,
                                             int iAlpha, int iBeta, bool bMayFinish, Bits stillMovable,
                                             LeafMove* pRefutation)
{
    const bool bFinished = bMayFinish && IsStuck(child, tree.onBoard);
    if (iDepth < 1)
        return StaticValue(tree, child, iToMove, bFinished);
    // The earlier a finished position is reached, the more it is worth.
    if (bFinished)
        return StaticValue(tree, child, iToMove, true) + iDepth;
    if (iDepth == 1)
        return -BestLeaf(tree, child, iToMove, -iAlpha, pRefutation, stillMovable);
    return -BestMoveValue(tree, child, iToMove, iDepth, -iBeta, -iAlpha);
}

// The mover's targets, those with the most flips first: a strong move found early narrows the
// window for the rest.
[[gnu::always_inline]] inline int OrderedTargets(const Tree& tree, const BitPosition& pos, int* piTargets)
{
    int aiCount[10] = {};
    int aiFlips[BIT_STRIDE * 9];
    Bits targets = pos.empty & Spread2(pos.me, tree.onBoard);
    const int iTargets = CountBits(targets);
    for (Bits rest = targets; rest; rest &= rest - 1) {
        const int iTo = LowestBit(rest);
        aiFlips[iTo] = CountBits(pos.opp & tree.pMasks[iTo].near);
        aiCount[aiFlips[iTo]]++;
    }
    int aiStart[10];
    for (int f = 8, iNext = 0; f >= 0; f--) {
        aiStart[f] = iNext;
        iNext += aiCount[f];
    }
    for (Bits rest = targets; rest; rest &= rest - 1) {
        const int iTo = LowestBit(rest);
        piTargets[aiStart[aiFlips[iTo]]++] = iTo;
    }
    return iTargets;
}

// The jump sources into iTo whose successors the refutation dismisses all at once, one ply
// before the last: for every source outside the refutation's target and its neighbours the
// refutation is legal or not alike and finds the same count, so one test stands for all of
// them. A finish could only raise the refutation's value, as long as no mark can pass a
// colour to the other side.
[[gnu::always_inline]] inline Bits RefutedSources(const Tree& tree, const BitPosition& pos, int iTo, Bits sources,
                                                  const LeafMove& refutation, int iBest)
{
    if (refutation.iTo < 0 || refutation.iTo == iTo || tree.marks)
        return 0;
    const CellMasks& target = tree.pMasks[refutation.iTo];
    const Bits alike = sources & ~(target.near | target.bit);
    if (!alike)
        return 0;
    const BitPosition child = AfterMove(pos, iTo, LowestBit(alike), tree.pMasks);
    if (!IsLegal(tree, child, refutation))
        return 0;
    const int iValue = CountBits(child.me) - CountBits(child.opp) + 2 * CountBits(child.opp & target.near) +
                       (refutation.iFrom < 0 ? 1 : 0);
    return iValue >= -iBest ? alike : 0;
}

// The best value among the successors of the position, for its side to move, searched iDepth
// plies (at least 2): exact inside (iAlpha, iBeta), a bound outside it.
BIT_COUNTING int BestMoveValue(const Tree& tree, const BitPosition& pos, int iToMove, int iDepth, int iAlpha, int iBeta)
{
    int aiTargets[BIT_STRIDE * 9];
    const int iTargets = OrderedTargets(tree, pos, aiTargets);
    const int iNext = Opponent(iToMove);
    const Bits spaced = Spread2(pos.empty, tree.onBoard);   // cells with an empty cell within reach
    const Bits finishing = FinishingTargets(tree, pos.opp & spaced);
    // The mover's own pieces that can move now: those more than two cells from the target keep
    // an empty cell within reach after the move and after any reply into another far target.
    const Bits movableMine = pos.me & spaced;
    int iBest = -INFINITE;
    LeafMove refutation;   // the reply that refuted the previous sibling is tried first
    for (int i = 0; i < iTargets; i++) {
        const int iTo = aiTargets[i];
        const CellMasks& masks = tree.pMasks[iTo];
        const bool bMayFinish = (finishing & masks.bit) != 0;
        const Bits stillMovable = movableMine & ~masks.window;
        Bits sources = pos.me & masks.ring;
        int iFrom = (pos.me & masks.near) ? -1 : -2;   // the grow first, then the jumps
        for (;;) {
            if (iFrom == -2) {
                // Dismissed sources change nothing only while iBest, not iAlpha, bounds the window.
                if (iDepth == 2 && iBest > -INFINITE && iAlpha <= iBest)
                    sources &= ~RefutedSources(tree, pos, iTo, sources, refutation, iBest);
                if (!sources)
                    break;
                iFrom = LowestBit(sources);
                sources &= sources - 1;
            }
            const BitPosition child = AfterMove(pos, iTo, iFrom, tree.pMasks);
            const int iValue = ChildValue(tree, child, iNext, iDepth - 1, std::max(iAlpha, iBest), iBeta, bMayFinish,
                                          stillMovable, &refutation);
            if (iValue > iBest) {
                iBest = iValue;
                if (iBest >= iBeta)
                    return iBest;
            }
            iFrom = -2;
        }
    }
    return iBest;
}

Tree TreeOf(const Board* pBoard, Bits marks)
{
    return Tree{GridCells(pBoard->iRows, pBoard->iCols), pBoard->iRows, pBoard->iCols, marks, CellMaskTable()};
}

// The value of an unfinished position with its side to move able to move, searched iDepth
// (at least 1) plies deep, for the side that moved into it: exact above iFloor, and at most
// iFloor when it is not above it.
int SearchedValue(const Tree& tree, const BitPosition& pos, int iToMove, int iDepth, int iFloor)
{
    if (iDepth == 1) {
        LeafMove refutation;
        return -BestLeaf(tree, pos, iToMove, -iFloor, &refutation, 0);
    }
    return -BestMoveValue(tree, pos, iToMove, iDepth, -INFINITE, -iFloor);
}

}  // namespace

int SearchBestMove(Board* pBoard, int iDepth)
{
    if (iDepth < 1)
        return CalcStaticValue(pBoard);
    if (pBoard->bFinished == 1)
        return CalcStaticValue(pBoard) + iDepth;
    Bits marks = 0;
    const BitPosition pos = BitPositionOf(pBoard, &marks);
    const Tree tree = TreeOf(pBoard, marks);
    // Only a board whose flag was never computed gets here; it is final all the same.
    if (IsStuck(pos, tree.onBoard))
        return CalcStaticValue(pBoard) + iDepth;
    return SearchedValue(tree, pos, pBoard->iToMove, iDepth, -INFINITE);
}

namespace {

// What the search made of one first-ply successor: the value compared for it, and the cached
// value its board is left with, as the search of that board leaves it.
struct Weighing {
    int iValue;
    bool bFinished;
    std::int32_t bValueKnown;
    std::int32_t iCached;
};

// The root of a search and what its successors share.
struct FirstPly {
    const Board* pRoot;
    BitPosition pos;
    Tree tree;
    Bits movableOpp;   // the opponent's pieces with an empty cell within reach
    int iBase;         // the mover's pieces minus the opponent's
};

// The successor's weighing with iDepth plies left below it. A finished successor is worth its
// filled value, plus the plies left; an unfinished one at the last ply its count, which the
// move's flips give; any other is searched, and its board keeps the root's cached value.
// A searched value is exact only above iFloor; at or below it, it is a bound no higher.
[[gnu::always_inline]] inline Weighing Weigh(const FirstPly& ply, PlyMove move, int iDepth, int iFloor)
{
    const Tree& tree = ply.tree;
    const CellMasks& to = tree.pMasks[move.iTo];
    const bool bMayFinish = (ply.movableOpp & ~to.window) == 0;
    if (iDepth < 1 && !bMayFinish) {
        const int iCount = ply.iBase + 2 * CountBits(ply.pos.opp & to.near) + (move.iFrom < 0 ? 1 : 0);
        return Weighing{iCount, false, 1, iCount};
    }
    const int iNext = Opponent(ply.pRoot->iToMove);
    const BitPosition child = AfterMove(ply.pos, move.iTo, move.iFrom, tree.pMasks);
    if (bMayFinish && IsStuck(child, tree.onBoard)) {
        const int iFilled = StaticValue(tree, child, iNext, true);
        return Weighing{iDepth < 1 ? iFilled : iFilled + iDepth, true, 1, iFilled};
    }
    if (iDepth < 1) {
        const int iCount = CountBits(child.opp) - CountBits(child.me);
        return Weighing{iCount, false, 1, iCount};
    }
    return Weighing{SearchedValue(tree, child, iNext, iDepth, iFloor), false, 0, ply.pRoot->iValue};
}

// The successor's board as the search leaves it, written into pCopy.
void MakeSuccessor(const FirstPly& ply, PlyMove move, const Weighing& weighing, Board* pCopy)
{
    std::memcpy(pCopy, ply.pRoot, sizeof(Board));
    PlayOnCopy(pCopy, ply.pos, ply.tree.pMasks, move);
    pCopy->bFinished = weighing.bFinished ? 1 : 0;
    pCopy->bValueKnown = weighing.bValueKnown;
    pCopy->iValue = weighing.iCached;
}

// Shows the observer the successor as the search leaves it.
[[gnu::noinline]] void Tell(const FirstPly& ply, PlyMove move, const Weighing& weighing, const MoveObserver& fnWeighed)
{
    Board successor;
    MakeSuccessor(ply, move, weighing, &successor);
    fnWeighed(&successor, weighing.iValue);
}

// Weighs the moves in pop order; a later one replaces the best so far only when it is worth
// strictly more, so of equal moves the first one popped is kept. Returns the index of the best.
// With nobody watching, a later move need only be shown not better than the best, so its
// search stops as soon as it is; an observer is told every value exactly.
BIT_COUNTING int WeighFirstPly(const FirstPly& ply, const PlyMove* pMoves, int cMoves, const MoveObserver& fnWeighed,
                               Weighing* pBest)
{
    int iBest = 0;
    Weighing best{};
    for (int i = 0; i < cMoves; i++) {
        const int iFloor = i == 0 || fnWeighed ? -INFINITE : best.iValue;
        // Read afresh: the options dialog may change the depth while a search runs.
        const Weighing weighing = Weigh(ply, pMoves[i], iSearchDepth.load() - 1, iFloor);
        if (fnWeighed)
            Tell(ply, pMoves[i], weighing, fnWeighed);
        if (i == 0 || weighing.iValue > best.iValue) {
            best = weighing;
            iBest = i;
        }
    }
    *pBest = best;
    return iBest;
}

}  // namespace

// The first ply is made on the stack in the order FindPossibleMoves would pop it, with the
// same random draws; only the chosen successor is made as a board.
BIT_COUNTING Board* FindBestMoveObserved(const Board* pBoard, const MoveObserver& fnWeighed)
{
    Bits marks = 0;
    const BitPosition pos = BitPositionOf(pBoard, &marks);
    const Tree tree = TreeOf(pBoard, marks);
    PlyMove aMoves[MAX_SUCCESSORS];
    const int cMoves = OrderFirstPly(pos, tree.onBoard, aMoves);
    if (cMoves == 0)
        return nullptr;
    const FirstPly ply{pBoard, pos, tree, pos.opp & Spread2(pos.empty, tree.onBoard),
                       CountBits(pos.me) - CountBits(pos.opp)};
    Weighing best{};
    const int iBest = WeighFirstPly(ply, aMoves, cMoves, fnWeighed, &best);
    Board* pBest = MakeCopyOfBoard(pBoard);
    MakeSuccessor(ply, aMoves[iBest], best, pBest);
    return pBest;
}

Board* FindBestMove(const Board* pBoard)
{
    return FindBestMoveObserved(pBoard, MoveObserver{});
}
