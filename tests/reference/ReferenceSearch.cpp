// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/reference/ReferenceSearch.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Fill.h"
#include "engine/Rules.h"

namespace reference {

namespace {

// Full-width negamax over copied boards: FindPossibleMoves makes one copy per successor,
// SearchBestMove recurses into them, and FindBestMoveObserved does the same at the top but returns
// the winning board instead of its value. A board's value is seen from the side that has just
// moved, the opponent of iToMove, so a parent simply takes its highest child. The search owns the
// successors and frees a board as soon as it is beaten; the one returned at the top belongs to the
// caller.
void AddSuccessor(List* pList, const Board* pBoard, int iFromRow, int iFromCol, int iToRow, int iToCol)
{
    Board* pCopy = MakeCopyOfBoard(pBoard);
    reference::MakeMove(pCopy, iFromRow, iFromCol, iToRow, iToCol);
    reference::AddItemToList(pList, pCopy);
}

bool Holds(const Board* pBoard, int iRow, int iCol, int iCode)
{
    return IsOnBoard(pBoard, iRow, iCol) && CellAt(pBoard, iRow, iCol) == iCode;
}

}  // namespace

void MakeMove(Board* pBoard, int iFromRow, int iFromCol, int iToRow, int iToCol)
{
    const auto m = static_cast<std::int8_t>(pBoard->iToMove);
    const int o = Opponent(m);
    SetCellAt(pBoard, iToRow, iToCol, m);
    // Distance alone tells the two kinds of move apart. From 2, 2 to 2, 3 the piece grows and the
    // source stays; from 2, 2 to 2, 4 it jumps and the source is emptied.
    if (std::abs(iFromRow - iToRow) > 1 || std::abs(iFromCol - iToCol) > 1)
        SetCellAt(pBoard, iFromRow, iFromCol, CELL_EMPTY);
    for (int r = iToRow - 1; r <= iToRow + 1; r++) {
        for (int c = iToCol - 1; c <= iToCol + 1; c++) {
            if (IsOnBoard(pBoard, r, c) && CellAt(pBoard, r, c) == o)
                SetCellAt(pBoard, r, c, m);
        }
    }
    // The turn has to pass before the check below, which asks whether the side now to move can do
    // so. The stored value belonged to the position before the move.
    pBoard->iToMove = o;
    pBoard->bValueKnown = 0;
    reference::IsGameOver(pBoard);
}

// A move exists when an empty cell has a piece of the side to move within two rows and two
// columns. With none, as on a full board, the game is over; the answer is stored in bFinished as
// well as returned.
int IsGameOver(Board* pBoard)
{
    const int R = pBoard->iRows;
    const int C = pBoard->iCols;
    for (int r = R - 1; r >= 0; r--) {
        for (int c = C - 1; c >= 0; c--) {
            if (CellAt(pBoard, r, c) != CELL_EMPTY)
                continue;
            for (int r2 = std::max(0, r - 2); r2 <= std::min(R - 1, r + 2); r2++) {
                for (int c2 = std::max(0, c - 2); c2 <= std::min(C - 1, c + 2); c2++) {
                    if (CellAt(pBoard, r2, c2) == pBoard->iToMove) {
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

List* FindPossibleMoves(const Board* pBoard)
{
    const int s = pBoard->iToMove;
    List* pJumps = reference::CreateList();
    List* pGrows = reference::CreateList();
    for (int r = pBoard->iRows - 1; r >= 0; r--) {
        for (int c = pBoard->iCols - 1; c >= 0; c--) {
            if (CellAt(pBoard, r, c) != CELL_EMPTY)
                continue;
            for (int dr = -2; dr <= 2; dr++) {
                // Column 0 is on the board, so this tests the row alone.
                if (!IsOnBoard(pBoard, r + dr, 0))
                    continue;
                // Visits just the ring at distance two: five columns in the outer rows, only -2
                // and 2 in the three between, 5 + 2 + 2 + 2 + 5 = 16 cells. Each source gives its
                // own successor, since a jump empties it.
                for (int dc = -2; dc <= 2; dc += (dr == -2 || dr == 2) ? 1 : 4) {
                    if (Holds(pBoard, r + dr, c + dc, s))
                        AddSuccessor(pJumps, pBoard, r + dr, c + dc, r, c);
                }
            }
            // Growing into a cell gives the same board from whichever neighbour it starts, so one
            // successor per empty cell is enough.
            bool bGrown = false;
            for (int dr = -1; dr <= 1 && !bGrown; dr++) {
                for (int dc = -1; dc <= 1 && !bGrown; dc++) {
                    if (Holds(pBoard, r + dr, c + dc, s)) {
                        AddSuccessor(pGrows, pBoard, r + dr, c + dc, r, c);
                        bGrown = true;
                    }
                }
            }
        }
    }
    reference::ScrambleList(pJumps);
    reference::ScrambleList(pGrows);
    // Items are taken from the end, so the grows are weighed before the jumps. As only a strictly
    // higher value replaces the best, a grow wins a tie with a jump, and scrambling decides among
    // equals of one kind.
    reference::JoinLists(pJumps, pGrows);
    reference::DestroyList(pGrows);
    return pJumps;
}

int CalcStaticValue(Board* pBoard)
{
    if (pBoard->bFinished == 1) {
        Board* pCopy = MakeCopyOfBoard(pBoard);
        FillEndBoard(pCopy);
        // Without this the call below would take the finished branch again and not come to an end.
        pCopy->bFinished = 0;
        const int iValue = reference::CalcStaticValue(pCopy);
        pBoard->iValue = iValue;
        pBoard->bValueKnown = 1;
        FreeBoard(pCopy);
        return iValue;
    }
    if (pBoard->bValueKnown == 1)
        return pBoard->iValue;
    const int s = pBoard->iToMove;
    const int o = Opponent(s);
    int iValue = 0;
    for (int r = 0; r < pBoard->iRows; r++) {
        for (int c = 0; c < pBoard->iCols; c++) {
            // With 8 pieces for the side that just moved and 5 for the side to move, the value is
            // 3.
            iValue += CellAt(pBoard, r, c) == o ? 1 : 0;
            iValue -= CellAt(pBoard, r, c) == s ? 1 : 0;
        }
    }
    pBoard->bValueKnown = 1;
    pBoard->iValue = iValue;
    return iValue;
}

int SearchBestMove(Board* pBoard, int iDepth)
{
    if (iDepth < 1)
        return reference::CalcStaticValue(pBoard);
    // The remaining depth is added so that an end reached sooner scores higher for the side that
    // just moved: a value of 5 counts 8 with three levels left, 6 with one.
    if (pBoard->bFinished == 1)
        return reference::CalcStaticValue(pBoard) + iDepth;
    List* pList = reference::FindPossibleMoves(pBoard);
    Board* pBest = reference::GetListItem(pList);
    if (!pBest) {
        reference::DestroyList(pList);
        return reference::CalcStaticValue(pBoard) + iDepth;
    }
    int iBestValue = reference::SearchBestMove(pBest, iDepth - 1);
    while (Board* pChild = reference::GetListItem(pList)) {
        const int iValue = reference::SearchBestMove(pChild, iDepth - 1);
        if (iValue > iBestValue) {
            FreeBoard(pBest);
            pBest = pChild;
            iBestValue = iValue;
        } else {
            FreeBoard(pChild);
        }
    }
    reference::DestroyList(pList);
    FreeBoard(pBest);
    // The best child is valued for the side to move here, while the caller expects the value for
    // its opponent.
    return -iBestValue;
}

// Returns null when there is no move. The observer, if set, sees a successor before it may be
// freed, so it must not keep the pointer.
Board* FindBestMoveObserved(const Board* pBoard, const MoveObserver& fnWeighed)
{
    List* pList = reference::FindPossibleMoves(pBoard);
    Board* pBest = reference::GetListItem(pList);
    if (!pBest) {
        reference::DestroyList(pList);
        return nullptr;
    }
    int iBestValue = reference::SearchBestMove(pBest, iSearchDepth.load() - 1);
    if (fnWeighed)
        fnWeighed(pBest, iBestValue);
    while (Board* pChild = reference::GetListItem(pList)) {
        const int iValue = reference::SearchBestMove(pChild, iSearchDepth.load() - 1);
        if (fnWeighed)
            fnWeighed(pChild, iValue);
        if (iValue > iBestValue) {
            FreeBoard(pBest);
            pBest = pChild;
            iBestValue = iValue;
        } else {
            FreeBoard(pChild);
        }
    }
    reference::DestroyList(pList);
    return pBest;
}

}  // namespace reference
