// Move generation.
#include "engine/Moves.h"

#include "engine/Rules.h"

namespace {

bool Holds(const Board* pBoard, int iRow, int iCol, int iCode)
{
    return IsOnBoard(pBoard, iRow, iCol) && CellAt(pBoard, iRow, iCol) == iCode;
}

void AddSuccessor(List* pList, const Board* pBoard, int iFromRow, int iFromCol, int iToRow, int iToCol)
{
    Board* pCopy = MakeCopyOfBoard(pBoard);
    MakeMove(pCopy, iFromRow, iFromCol, iToRow, iToCol);
    AddItemToList(pList, pCopy);
}

void AddJumpsInto(List* pJumps, const Board* pBoard, int r, int c)
{
    const int s = pBoard->iToMove;
    for (int dr = -2; dr <= 2; dr++) {
        if (!IsOnBoard(pBoard, r + dr, 0))
            continue;
        const int iStep = (dr == -2 || dr == 2) ? 1 : 4;
        for (int dc = -2; dc <= 2; dc += iStep) {
            if (Holds(pBoard, r + dr, c + dc, s))
                AddSuccessor(pJumps, pBoard, r + dr, c + dc, r, c);
        }
    }
}

// One successor per target: every neighbour growing into it gives the same position.
void AddGrowInto(List* pGrows, const Board* pBoard, int r, int c)
{
    const int s = pBoard->iToMove;
    for (int dr = -1; dr <= 1; dr++) {
        for (int dc = -1; dc <= 1; dc++) {
            if (Holds(pBoard, r + dr, c + dc, s)) {
                AddSuccessor(pGrows, pBoard, r + dr, c + dc, r, c);
                return;
            }
        }
    }
}

}  // namespace

List* FindPossibleMoves(const Board* pBoard)
{
    List* pJumps = CreateList();
    List* pGrows = CreateList();
    for (int r = pBoard->iRows - 1; r >= 0; r--) {
        for (int c = pBoard->iCols - 1; c >= 0; c--) {
            if (CellAt(pBoard, r, c) != CELL_EMPTY)
                continue;
            AddJumpsInto(pJumps, pBoard, r, c);
            AddGrowInto(pGrows, pBoard, r, c);
        }
    }
    ScrambleList(pJumps);
    ScrambleList(pGrows);
    // Grows end on top, so they are popped first and win ties against jumps.
    JoinLists(pJumps, pGrows);
    DestroyList(pGrows);
    return pJumps;
}
