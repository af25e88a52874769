// The static value of a position: the pieces of the side that moved last minus the pieces of
// the side to move, a finished position counted on a filled copy.
#include "engine/Brain.h"
#include "engine/Fill.h"
#include "engine/Rules.h"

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
    const auto s = static_cast<std::int8_t>(pBoard->iToMove);
    const auto o = static_cast<std::int8_t>(Opponent(s));
    const int iValue = CountCells(pBoard, o) - CountCells(pBoard, s);
    pBoard->bValueKnown = 1;
    pBoard->iValue = iValue;
    return iValue;
}
