// SPDX-License-Identifier: GPL-3.0-or-later
// The shown move's turned pieces and end-fill cells, and the looks of its frames.
#include "view/Unfold.h"

#include <algorithm>

#include "engine/Rules.h"

namespace {

// Turns one played move into a record of what it changed, then computes from that record how each
// cell looks in a given frame. MakeShownMove comes first and fills the record; the other functions
// only read it and keep no state of their own, so frames can be asked for in any order. LookDuring
// and TravelDuring hold the timing, and ChangesAfter and AtRest compare their results rather than
// repeat it.
constexpr int HALF = UNFOLD_FRAMES / 2;

// The code must count as well as the sizes: a turning piece is 85 wide in both frame 3 and frame
// 4, and only its colour differs.
bool SameLook(const CellLook& a, const CellLook& b)
{
    return a.iCode == b.iCode && a.iWidth256 == b.iWidth256 && a.iHeight256 == b.iHeight256;
}

}  // namespace

bool IsMoveCell(const ShownMove& shown, int iRow, int iCol)
{
    if (shown.iKind == 0)
        return false;
    return (iRow == shown.move.iToRow && iCol == shown.move.iToCol) ||
           (shown.iKind == 2 && iRow == shown.move.iFromRow && iCol == shown.move.iFromCol);
}

bool TouchesCell(const ShownMove& shown, int iRow, int iCol)
{
    // The board test comes before CellIndex, so a cell off the board never indexes the arrays.
    if (shown.iKind == 0 || !IsOnBoard(&shown.played, iRow, iCol))
        return false;
    const int i = CellIndex(&shown.played, iRow, iCol);
    const MoveCells& move = shown.move;
    // The way is the whole rectangle spanned by source and target: a jump from (2,2) to (4,3)
    // covers rows 2 to 4 and columns 2 to 3, six cells.
    const bool bOnTheWay = shown.iKind == 2 && iRow >= std::min(move.iFromRow, move.iToRow) &&
                           iRow <= std::max(move.iFromRow, move.iToRow) &&
                           iCol >= std::min(move.iFromCol, move.iToCol) && iCol <= std::max(move.iFromCol, move.iToCol);
    return IsMoveCell(shown, iRow, iCol) || bOnTheWay || shown.bTurned[i] || shown.bFilled[i];
}

int TurnedCount(const ShownMove& shown)
{
    int c = 0;
    for (const bool bTurned : shown.bTurned)
        c += bTurned ? 1 : 0;
    return c;
}

ShownMove MakeShownMove(const Board& before, int iKind, const MoveCells& move, const Board* pGiven)
{
    ShownMove shown;
    // Any other kind yields the default record, whose kind 0 the other functions take as no move.
    if (iKind != 1 && iKind != 2)
        return shown;
    shown.iKind = iKind;
    shown.move = move;
    shown.iMover = before.iToMove;
    shown.before = before;
    shown.played = before;
    MakeMove(&shown.played, move.iFromRow, move.iFromCol, move.iToRow, move.iToCol);
    const int iEnemy = Opponent(shown.iMover);
    for (int iRow = 0; iRow < before.iRows; iRow++) {
        for (int iCol = 0; iCol < before.iCols; iCol++) {
            const int i = CellIndex(&before, iRow, iCol);
            const int iPlayed = CellAt(&shown.played, iRow, iCol);
            shown.bTurned[i] = CellAt(&before, iRow, iCol) == iEnemy && iPlayed == shown.iMover;
            // CellIndex and CellAt depend on the board's size, so a given board of another size
            // marks no filled cells.
            if (pGiven != nullptr && pGiven->iRows == before.iRows && pGiven->iCols == before.iCols) {
                const int iNow = CellAt(pGiven, iRow, iCol);
                shown.bFilled[i] = iPlayed == CELL_EMPTY && (iNow == CELL_RED || iNow == CELL_GREEN);
            }
        }
    }
    return shown;
}

CellLook LookDuring(const ShownMove& shown, int iFrame, int iRow, int iCol)
{
    const int i = CellIndex(&shown.played, iRow, iCol);
    const int iBefore = CellAt(&shown.before, iRow, iCol);
    const CellLook whole = {CellAt(&shown.played, iRow, iCol), 256, 256};
    if (shown.iKind == 0 || iFrame >= UNFOLD_FRAMES)
        return whole;
    const bool bTarget = iRow == shown.move.iToRow && iCol == shown.move.iToCol;
    if (iFrame < HALF) {
        if (bTarget && shown.iKind == 1) {
            // With HALF 3 the sizes are 64, 128 and 192; full size comes with frame 3.
            const int iSize = 256 * (iFrame + 1) / (HALF + 1);
            return {shown.iMover, iSize, iSize};
        }
        if (bTarget)
            return {CELL_EMPTY, 256, 256};   // the jumping piece is on its way
        if (shown.bTurned[i])
            return {iBefore, 256, 256};
        return whole;
    }
    if (!shown.bTurned[i])
        return whole;
    // Over the second half: the old colour narrows to nothing, the new one widens to full.
    const int iStep = iFrame - HALF + 1;              // 1..HALF
    // With HALF 3 the steps give -85, 85 and 256, the sign choosing the old or new colour. Frame 5
    // thus already equals the rest look.
    const int iWidth = 256 * (2 * iStep - HALF) / HALF;   // -256..256
    if (iWidth < 0)
        return {iBefore, -iWidth, 256};
    return {shown.iMover, iWidth, 256};
}

bool ChangesAfter(const ShownMove& shown, int iFrame, int iRow, int iCol)
{
    return !SameLook(LookDuring(shown, iFrame, iRow, iCol), LookDuring(shown, iFrame + 1, iRow, iCol));
}

bool AtRest(const ShownMove& shown, int iFrame)
{
    // A jump without turned pieces is at rest from frame 3, one with them from frame 5.
    if (TravelDuring(shown, iFrame) >= 0)
        return false;
    for (int iRow = 0; iRow < shown.played.iRows; iRow++) {
        for (int iCol = 0; iCol < shown.played.iCols; iCol++) {
            if (!SameLook(LookDuring(shown, iFrame, iRow, iCol), LookDuring(shown, UNFOLD_FRAMES, iRow, iCol)))
                return false;
        }
    }
    return true;
}

int TravelDuring(const ShownMove& shown, int iFrame)
{
    if (shown.iKind != 2 || iFrame < 0 || iFrame >= HALF)
        return -1;
    return 256 * (iFrame + 1) / (HALF + 1);
}
