// Move generation and the static value of a position.
#include "engine/Rules.h"

namespace {

bool OnBoard(const Board* pBoard, int iRow, int iCol)
{
    return iRow >= 0 && iRow < pBoard->iRows && iCol >= 0 && iCol < pBoard->iCols;
}

bool Holds(const Board* pBoard, int iRow, int iCol, int iCode)
{
    return pBoard->Cells[pBoard->iCols * iRow + iCol] == iCode;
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
        if (!OnBoard(pBoard, r + dr, 0))
            continue;
        const int iStep = (dr == -2 || dr == 2) ? 1 : 4;
        for (int dc = -2; dc <= 2; dc += iStep) {
            if (OnBoard(pBoard, r + dr, c + dc) && Holds(pBoard, r + dr, c + dc, s))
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
            if (OnBoard(pBoard, r + dr, c + dc) && Holds(pBoard, r + dr, c + dc, s)) {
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
            if (!Holds(pBoard, r, c, CELL_EMPTY))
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

int CalcStaticValue(Board* pBoard)
{
    if (pBoard->bFinished == 1) {
        Board* pCopy = MakeCopyOfBoard(pBoard);
        FillEndBoard(pCopy);
        pCopy->bFinished = 0;
        const int iValue = CalcStaticValue(pCopy);
        pBoard->iValue = iValue;
        pBoard->bValueKnown = 1;
        FreeBoard(pCopy);
        return iValue;
    }
    if (pBoard->bValueKnown == 1)
        return pBoard->iValue;
    const int s = pBoard->iToMove;
    const int o = s == CELL_RED ? CELL_GREEN : CELL_RED;
    int iValue = 0;
    for (int i = 0; i < pBoard->iRows * pBoard->iCols; i++) {
        if (pBoard->Cells[i] == o)
            iValue++;
        else if (pBoard->Cells[i] == s)
            iValue--;
    }
    pBoard->bValueKnown = 1;
    pBoard->iValue = iValue;
    return iValue;
}
