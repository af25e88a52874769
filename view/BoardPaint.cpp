// SPDX-License-Identifier: GPL-3.0-or-later
// The board window's painting: the cells and their pieces, a move unfolding, and the marks
// laid over them (the last move, the pieces it turned, the end fill's cells, where a held
// piece may go, a hint, the keyboard cursor).
#include <algorithm>

#include "engine/Rules.h"
#include "view/BoardWindow.h"
#include "view/View.h"

namespace {

// Stands out against both pieces, the empty cell and the wall in hue and in lightness alike,
// so also for players who do not tell red from green.
constexpr LONG CLR_LASTMOVE = CLR_BLUE;
// Behind a piece that is held: the disc itself stays as it is.
constexpr LONG CLR_HELD = CLR_YELLOW;

constexpr FIXED Fraction(int iPercent)
{
    return static_cast<FIXED>(65536LL * iPercent / 100);
}

struct CellBox {
    POINTL ptl1;      // lower left
    POINTL ptl2;      // upper right, included
    POINTL ptlCentre;
    ARCPARAMS arcp;   // the whole piece
};

CellBox BoxOf(int iRow, int iCol)
{
    CellBox box{};
    const RECTL rcl = CellRect(iRow, iCol);
    box.ptl1 = {rcl.xLeft, rcl.yBottom};
    box.ptl2 = {rcl.xRight - 1, rcl.yTop - 1};
    box.ptlCentre = {(box.ptl1.x + box.ptl2.x) / 2, (box.ptl1.y + box.ptl2.y) / 2};
    box.arcp = {static_cast<LONG>(0.85 * (box.ptlCentre.x - box.ptl1.x)),
                static_cast<LONG>(0.85 * (box.ptlCentre.y - box.ptl1.y)), 0, 0};
    return box;
}

bool Animating(const BoardShow& show)
{
    const Board* pBoard = MainBoard;
    return show.pShown->iKind != 0 && show.iFrame < UNFOLD_FRAMES && show.pShown->played.iRows == pBoard->iRows &&
           show.pShown->played.iCols == pBoard->iCols;
}

// A filled box from (x1, y1) to (x2, y2), both included.
void FillBox(HPS hps, LONG x1, LONG y1, LONG x2, LONG y2, LONG lColour)
{
    if (x2 < x1 || y2 < y1)
        return;
    const POINTL ptlLow = {x1, y1};
    const POINTL ptlHigh = {x2, y2};
    GpiSetColor(hps, lColour);
    GpiMove(hps, &ptlLow);
    GpiBox(hps, DRO_FILL, &ptlHigh, 0, 0);
}

// A box outline lInset pixels inside the cell's own edges.
void OutlineInside(HPS hps, const CellBox& box, LONG lInset, LONG lColour)
{
    if (box.ptl2.x - box.ptl1.x <= 2 * lInset || box.ptl2.y - box.ptl1.y <= 2 * lInset)
        return;
    const POINTL ptlLow = {box.ptl1.x + lInset, box.ptl1.y + lInset};
    const POINTL ptlHigh = {box.ptl2.x - lInset, box.ptl2.y - lInset};
    GpiSetColor(hps, lColour);
    GpiMove(hps, &ptlLow);
    GpiBox(hps, DRO_OUTLINE, &ptlHigh, 0, 0);
}

// Each side's second cue, drawn in black on its disc so that the sides never differ by
// colour alone: red carries two bars, green a cross. Both keep off the disc's centre and its
// middle row, so that the side's colour shows at its heart and the rings of a turned or an
// end-fill piece run plain across it. Below this radius a cue would not read (a piece just
// starting to grow, or narrow while it turns over).
constexpr LONG MIN_CUE_RADIUS = 5;

// Thick enough to read on the smallest board window (two pixels), growing with the piece.
LONG CueThickness(LONG lRadius)
{
    return std::max<LONG>(2, lRadius * 15 / 100);
}

// Red: two bars, above and below the middle row ("=").
void PaintBarsCue(HPS hps, POINTL ptl, LONG rx, LONG ry)
{
    const LONG t = CueThickness(std::min(rx, ry));
    const LONG cxHalf = rx / 2;
    const LONG yInner = std::max<LONG>(1, ry * 40 / 100 - t / 2);
    FillBox(hps, ptl.x - cxHalf, ptl.y + yInner, ptl.x + cxHalf, ptl.y + yInner + t - 1, CLR_BLACK);
    FillBox(hps, ptl.x - cxHalf, ptl.y - yInner - t + 1, ptl.x + cxHalf, ptl.y - yInner, CLR_BLACK);
}

// Green: a diagonal cross ("x") with its middle left open, each arm a stair of square dabs.
void PaintCrossCue(HPS hps, POINTL ptl, LONG rx, LONG ry)
{
    const LONG t = CueThickness(std::min(rx, ry));
    const LONG tx = std::max<LONG>(1, t * rx / ry);
    for (LONG dy = t / 2 + 1; dy <= ry * 60 / 100 - t / 2; dy++) {
        const LONG dx = dy * rx / ry;
        const LONG yNear = dy - t / 2, yFar = yNear + t - 1;
        const LONG xNear = dx - tx / 2, xFar = xNear + tx - 1;
        FillBox(hps, ptl.x + xNear, ptl.y + yNear, ptl.x + xFar, ptl.y + yFar, CLR_BLACK);
        FillBox(hps, ptl.x - xFar, ptl.y + yNear, ptl.x - xNear, ptl.y + yFar, CLR_BLACK);
        FillBox(hps, ptl.x + xNear, ptl.y - yFar, ptl.x + xFar, ptl.y - yNear, CLR_BLACK);
        FillBox(hps, ptl.x - xFar, ptl.y - yFar, ptl.x - xNear, ptl.y - yNear, CLR_BLACK);
    }
}

void PaintCue(HPS hps, POINTL ptlCentre, const ARCPARAMS& arcp, int iColour)
{
    if (arcp.lP < MIN_CUE_RADIUS || arcp.lQ < MIN_CUE_RADIUS)
        return;
    if (iColour == CELL_RED)
        PaintBarsCue(hps, ptlCentre, arcp.lP, arcp.lQ);
    else
        PaintCrossCue(hps, ptlCentre, arcp.lP, arcp.lQ);
}

// A piece around ptlCentre, of the cell's size scaled by iWidth256 and iHeight256, outlined,
// with its side's cue.
void PaintPiece(HPS hps, const CellBox& box, POINTL ptlCentre, int iColour, int iWidth256, int iHeight256)
{
    if (iWidth256 <= 0 || iHeight256 <= 0)
        return;
    const ARCPARAMS arcp = {box.arcp.lP * iWidth256 / 256, box.arcp.lQ * iHeight256 / 256, 0, 0};
    GpiSetArcParams(hps, &arcp);
    GpiMove(hps, &ptlCentre);
    GpiSetColor(hps, iColour == CELL_RED ? CLR_RED : CLR_GREEN);
    GpiFullArc(hps, DRO_FILL, MAKEFIXED(1, 0));
    GpiSetColor(hps, CLR_BLACK);
    GpiFullArc(hps, DRO_OUTLINE, MAKEFIXED(1, 0));
    PaintCue(hps, ptlCentre, arcp, iColour);
    GpiSetArcParams(hps, &box.arcp);
}

// Round marks at the cell's centre, each a fraction of the whole piece.
void Circle(HPS hps, const CellBox& box, LONG lControl, int iPercent, LONG lColour)
{
    GpiMove(hps, &box.ptlCentre);
    GpiSetColor(hps, lColour);
    GpiFullArc(hps, lControl, Fraction(iPercent));
}

// A piece the last move turned: a thin blue ring inside it.
void PaintTurnedMark(HPS hps, const CellBox& box)
{
    Circle(hps, box, DRO_OUTLINE, 45, CLR_LASTMOVE);
    Circle(hps, box, DRO_OUTLINE, 40, CLR_LASTMOVE);
}

// A piece the end fill gave: a broad pale ring inside its edge, as if only drawn in.
void PaintFilledMark(HPS hps, const CellBox& box)
{
    for (int iPercent = 75; iPercent >= 63; iPercent -= 3)
        Circle(hps, box, DRO_OUTLINE, iPercent, CLR_PALEGRAY);
}

// Where a held piece may go: a grow a small disc of the mover's colour, a jump a ring.
void PaintTargetMark(HPS hps, const CellBox& box, int iKind, int iMover)
{
    const LONG lColour = iMover == CELL_RED ? CLR_RED : CLR_GREEN;
    if (iKind == 1) {
        Circle(hps, box, DRO_FILL, 30, lColour);
        Circle(hps, box, DRO_OUTLINE, 30, CLR_BLACK);
        return;
    }
    Circle(hps, box, DRO_OUTLINE, 56, CLR_BLACK);
    for (int iPercent = 53; iPercent >= 45; iPercent -= 4)
        Circle(hps, box, DRO_OUTLINE, iPercent, lColour);
    Circle(hps, box, DRO_OUTLINE, 42, CLR_BLACK);
}

// The keyboard cursor: white corners edged in black, in the corners that no piece reaches.
void PaintCursor(HPS hps, const CellBox& box)
{
    const LONG cxArm = (box.ptl2.x - box.ptl1.x + 1) / 4;
    const LONG cyArm = (box.ptl2.y - box.ptl1.y + 1) / 4;
    if (cxArm < 3 || cyArm < 3)
        return;
    const LONG xl = box.ptl1.x + 1, xr = box.ptl2.x - 1, yb = box.ptl1.y + 1, yt = box.ptl2.y - 1;
    for (int iPass = 0; iPass < 2; iPass++) {
        // White arms three pixels thick, then a black line along their inner side.
        const LONG lThick = iPass == 0 ? 3 : 1;
        const LONG lIn = iPass == 0 ? 0 : 3;
        const LONG lColour = iPass == 0 ? CLR_WHITE : CLR_BLACK;
        FillBox(hps, xl + lIn, yb + lIn, xl + lIn + lThick - 1, yb + cyArm, lColour);
        FillBox(hps, xl + lIn, yb + lIn, xl + cxArm, yb + lIn + lThick - 1, lColour);
        FillBox(hps, xr - lIn - lThick + 1, yb + lIn, xr - lIn, yb + cyArm, lColour);
        FillBox(hps, xr - cxArm, yb + lIn, xr - lIn, yb + lIn + lThick - 1, lColour);
        FillBox(hps, xl + lIn, yt - cyArm, xl + lIn + lThick - 1, yt - lIn, lColour);
        FillBox(hps, xl + lIn, yt - lIn - lThick + 1, xl + cxArm, yt - lIn, lColour);
        FillBox(hps, xr - lIn - lThick + 1, yt - cyArm, xr - lIn, yt - lIn, lColour);
        FillBox(hps, xr - cxArm, yt - lIn - lThick + 1, xr - lIn, yt - lIn, lColour);
    }
}

// A hinted cell, the piece to move and the cell it would go to: a band of black and white
// dashes inside the last move's frame, as a suggestion is drawn round what it points at;
// unlike the frame, the targets and the cursor, and in no colour of its own.
void PaintHintMark(HPS hps, const CellBox& box)
{
    constexpr LONG lInset = 5;
    constexpr LONG lThick = 3;
    const LONG xl = box.ptl1.x + lInset, xr = box.ptl2.x - lInset;
    const LONG yb = box.ptl1.y + lInset, yt = box.ptl2.y - lInset;
    if (xr - xl < 4 * lThick || yt - yb < 4 * lThick)
        return;
    const LONG lDash = std::max<LONG>(3, (xr - xl + 1) / 6);
    for (LONG x = xl, iDash = 0; x <= xr; x += lDash, iDash++) {
        const LONG lColour = iDash % 2 == 0 ? CLR_BLACK : CLR_WHITE;
        const LONG xEnd = std::min(x + lDash - 1, xr);
        FillBox(hps, x, yb, xEnd, yb + lThick - 1, lColour);
        FillBox(hps, x, yt - lThick + 1, xEnd, yt, lColour);
    }
    for (LONG y = yb + lThick, iDash = 1; y <= yt - lThick; y += lDash, iDash++) {
        const LONG lColour = iDash % 2 == 0 ? CLR_BLACK : CLR_WHITE;
        const LONG yEnd = std::min(y + lDash - 1, yt - lThick);
        FillBox(hps, xl, y, xl + lThick - 1, yEnd, lColour);
        FillBox(hps, xr - lThick + 1, y, xr, yEnd, lColour);
    }
}

bool IsHeld(const BoardShow& show, int iRow, int iCol)
{
    return show.bHeld && iRow == show.iHeldRow && iCol == show.iHeldCol;
}

// The kind of move the held piece makes to the cell: 0 none.
int TargetKind(const BoardShow& show, int iRow, int iCol)
{
    return show.bHeld ? IsMove(MainBoard, show.iHeldRow, show.iHeldCol, iRow, iCol) : 0;
}

bool IsHintCell(const BoardShow& show, int iRow, int iCol)
{
    const ShownMove* pHint = show.pHint;
    return pHint != nullptr && pHint->iKind != 0 &&
           ((iRow == pHint->move.iFromRow && iCol == pHint->move.iFromCol) ||
            (iRow == pHint->move.iToRow && iCol == pHint->move.iToCol));
}

void PaintMarks(HPS hps, const BoardShow& show, const CellBox& box, int iRow, int iCol, bool bAnimating)
{
    const int i = CellIndex(MainBoard, iRow, iCol);
    const int iCode = CellAt(MainBoard, iRow, iCol);
    const bool bPiece = iCode == CELL_RED || iCode == CELL_GREEN;
    const ShownMove& shown = *show.pShown;
    if (!bAnimating && bPiece && shown.iKind != 0 && shown.bTurned[i])
        PaintTurnedMark(hps, box);
    if (!bAnimating && bPiece && bGameOver && shown.bFilled[i])
        PaintFilledMark(hps, box);
    const int iTarget = bAnimating ? 0 : TargetKind(show, iRow, iCol);
    if (iTarget != 0)
        PaintTargetMark(hps, box, iTarget, MainBoard->iToMove);
    if (IsMoveCell(shown, iRow, iCol)) {
        OutlineInside(hps, box, 2, CLR_LASTMOVE);
        OutlineInside(hps, box, 3, CLR_LASTMOVE);
    }
    if (IsHintCell(show, iRow, iCol))
        PaintHintMark(hps, box);
    if (HasKeyCursor(iRow, iCol))
        PaintCursor(hps, box);
}

void PaintCell(HPS hps, const BoardShow& show, int iRow, int iCol, bool bAnimating)
{
    const CellBox box = BoxOf(iRow, iCol);
    GpiSetArcParams(hps, &box.arcp);
    const CellLook look = bAnimating ? LookDuring(*show.pShown, show.iFrame, iRow, iCol)
                                     : CellLook{CellAt(MainBoard, iRow, iCol), 256, 256};
    // A mark left by the end fill belongs to nobody: it shows as an empty cell.
    const LONG lBox = look.iCode == CELL_WALL ? CLR_DARKYELLOW : IsHeld(show, iRow, iCol) ? CLR_HELD : CLR_PALEGRAY;
    FillBox(hps, box.ptl1.x, box.ptl1.y, box.ptl2.x, box.ptl2.y, lBox);
    GpiSetColor(hps, CLR_BLACK);
    GpiMove(hps, &box.ptl1);
    GpiBox(hps, DRO_OUTLINE, &box.ptl2, 0, 0);
    if (look.iCode == CELL_RED || look.iCode == CELL_GREEN)
        PaintPiece(hps, box, box.ptlCentre, look.iCode, look.iWidth256, look.iHeight256);
    PaintMarks(hps, show, box, iRow, iCol, bAnimating);
    GpiSetColor(hps, CLR_BLACK);
}

// Where a jumping piece on its way stands in the frame: its centre; false when none travels.
bool TravelCentre(const ShownMove& shown, int iFrame, POINTL* pptl)
{
    const int iTravel = TravelDuring(shown, iFrame);
    if (iTravel < 0)
        return false;
    const CellBox from = BoxOf(shown.move.iFromRow, shown.move.iFromCol);
    const CellBox to = BoxOf(shown.move.iToRow, shown.move.iToCol);
    *pptl = {from.ptlCentre.x + (to.ptlCentre.x - from.ptlCentre.x) * iTravel / 256,
             from.ptlCentre.y + (to.ptlCentre.y - from.ptlCentre.y) * iTravel / 256};
    return true;
}

// A jumping piece on its way, over the cells it passes.
void PaintTravel(HPS hps, const BoardShow& show)
{
    const ShownMove& shown = *show.pShown;
    POINTL ptl{0, 0};
    if (TravelCentre(shown, show.iFrame, &ptl))
        PaintPiece(hps, BoxOf(shown.move.iToRow, shown.move.iToCol), ptl, shown.iMover, 256, 256);
}

// Only the cells the paint may change are drawn: an unfolding frame repaints a few.
bool InPaint(HPS hps, int iRow, int iCol)
{
    const RECTL rcl = CellRect(iRow, iCol);
    return GpiRectVisible(hps, &rcl) != RVIS_INVISIBLE;
}

}  // namespace

void PaintBoardWindow(HWND hwnd, const BoardShow& show)
{
    const Board* pBoard = MainBoard;
    const bool bAnimating = Animating(show);
    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    // Top-right cell first; the platform clips every cell to the invalid region.
    for (int iRow = pBoard->iRows - 1; iRow >= 0; iRow--) {
        for (int iCol = pBoard->iCols - 1; iCol >= 0; iCol--) {
            if (InPaint(hps, iRow, iCol))
                PaintCell(hps, show, iRow, iCol, bAnimating);
        }
    }
    if (bAnimating)
        PaintTravel(hps, show);
    WinEndPaint(hps);
}

RECTL TravelRect(const ShownMove& shown, int iFrame)
{
    POINTL ptl{0, 0};
    if (!TravelCentre(shown, iFrame, &ptl))
        return {0, 0, 0, 0};
    const CellBox to = BoxOf(shown.move.iToRow, shown.move.iToCol);
    const LONG dx = ptl.x - to.ptlCentre.x;
    const LONG dy = ptl.y - to.ptlCentre.y;
    const RECTL rcl = CellRect(shown.move.iToRow, shown.move.iToCol);
    return {rcl.xLeft + dx, rcl.yBottom + dy, rcl.xRight + dx, rcl.yTop + dy};
}
