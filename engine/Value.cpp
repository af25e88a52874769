// SPDX-License-Identifier: GPL-3.0-or-later
// The static value of a position: the pieces of the side that moved last minus the pieces of
// the side to move, a finished position counted on a filled copy.
#include <cstring>

#include "engine/Bitboard.h"
#include "engine/Brain.h"
#include "engine/Fill.h"
#include "engine/Rules.h"

namespace {

// Red pieces minus green pieces over the board's cells, eight at a time: every code is a single
// bit, red bit 0 and green bit 1.
BIT_COUNTING int RedMinusGreen(const Board* pBoard)
{
    const int cCells = pBoard->iRows * pBoard->iCols;
    std::uint64_t auWords[(MAX_CELLS + 7) / 8] = {};
    std::memcpy(auWords, pBoard->Cells, static_cast<std::size_t>(cCells));
    int iDifference = 0;
    for (int i = 0; i < (cCells + 7) / 8; i++) {
        iDifference += __builtin_popcountll(auWords[i] & 0x0101010101010101ull) -
                       __builtin_popcountll(auWords[i] & 0x0202020202020202ull);
    }
    return iDifference;
}

}  // namespace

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
    const int iRedMinusGreen = RedMinusGreen(pBoard);
    const int iValue = pBoard->iToMove == CELL_RED ? -iRedMinusGreen : iRedMinusGreen;
    pBoard->bValueKnown = 1;
    pBoard->iValue = iValue;
    return iValue;
}
