// The computer player: full-width negamax, leaves scored by piece difference.
#include "engine/Brain.h"

#include "engine/List.h"
#include "engine/Moves.h"

namespace {

// A later successor replaces the best so far only when it is worth strictly more, so of
// equal moves the first one popped is kept; the loser is released.
void KeepBetter(Board*& pBest, int& iBestValue, Board* pChild, int iValue)
{
    if (iValue > iBestValue) {
        FreeBoard(pBest);
        pBest = pChild;
        iBestValue = iValue;
    } else {
        FreeBoard(pChild);
    }
}

}  // namespace

int SearchBestMove(Board* pBoard, int iDepth)
{
    if (iDepth < 1)
        return CalcStaticValue(pBoard);
    // The earlier a finished position is reached, the more it is worth.
    if (pBoard->bFinished == 1)
        return CalcStaticValue(pBoard) + iDepth;
    List* pList = FindPossibleMoves(pBoard);
    Board* pBest = GetListItem(pList);
    if (!pBest) {
        // Only a board whose flag was never computed gets here; it is final all the same.
        DestroyList(pList);
        return CalcStaticValue(pBoard) + iDepth;
    }
    int iBestValue = SearchBestMove(pBest, iDepth - 1);
    while (Board* pChild = GetListItem(pList)) {
        KeepBetter(pBest, iBestValue, pChild, SearchBestMove(pChild, iDepth - 1));
    }
    DestroyList(pList);
    FreeBoard(pBest);
    return -iBestValue;
}

Board* FindBestMoveObserved(const Board* pBoard, const MoveObserver& fnWeighed)
{
    List* pList = FindPossibleMoves(pBoard);
    Board* pBest = GetListItem(pList);
    if (!pBest) {
        DestroyList(pList);
        return nullptr;
    }
    int iBestValue = SearchBestMove(pBest, iSearchDepth.load() - 1);
    if (fnWeighed)
        fnWeighed(pBest, iBestValue);
    while (Board* pChild = GetListItem(pList)) {
        // Read afresh: the options dialog may change the depth while a search runs.
        const int iValue = SearchBestMove(pChild, iSearchDepth.load() - 1);
        if (fnWeighed)
            fnWeighed(pChild, iValue);
        KeepBetter(pBest, iBestValue, pChild, iValue);
    }
    DestroyList(pList);
    return pBest;
}

Board* FindBestMove(const Board* pBoard)
{
    return FindBestMoveObserved(pBoard, MoveObserver{});
}
