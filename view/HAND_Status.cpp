// SPDX-License-Identifier: GPL-3.0-or-later
// The status panels beside the board: each colour's piece count, whose turn it is (the
// player's picture and a band round the panel), and a pause of computer against computer.
#include <algorithm>
#include <cstdio>

#include "app/Game.h"
#include "app/Handles.h"
#include "dialogs/Ids.h"
#include "dialogs/Resources.h"
#include "view/Speech.h"
#include "view/View.h"

namespace {

constexpr LONG MIN_COUNT_HEIGHT = 12;

// Both panels get the same size, so one pair serves them.
int cxStatus = 0;
int cyStatus = 0;

// Indexed by colour; loaded at the first paint of either panel and kept for the run.
HBITMAP hHumanBitmap[3] = {NULLHANDLE, NULLHANDLE, NULLHANDLE};
HBITMAP hComputerBitmap[3] = {NULLHANDLE, NULLHANDLE, NULLHANDLE};

// Rounds toward minus infinity: a panel narrower than the picture puts it at a negative x.
int FloorDiv(int iNumerator, int iDenominator)
{
    const int iQuotient = iNumerator / iDenominator;
    return (iNumerator % iDenominator != 0 && (iNumerator < 0) != (iDenominator < 0)) ? iQuotient - 1 : iQuotient;
}

void LoadBitmaps(HPS hps)
{
    hHumanBitmap[CELL_RED] = GpiLoadBitmap(hps, NULLHANDLE, IDB_REDHUMAN, 32, 32);
    hHumanBitmap[CELL_GREEN] = GpiLoadBitmap(hps, NULLHANDLE, IDB_GREENHUMAN, 32, 32);
    hComputerBitmap[CELL_RED] = GpiLoadBitmap(hps, NULLHANDLE, IDB_REDCOMPUTER, 32, 32);
    hComputerBitmap[CELL_GREEN] = GpiLoadBitmap(hps, NULLHANDLE, IDB_GREENCOMPUTER, 32, 32);
}

// Above the picture of the side to move, who waits.
void PaintPaused(HPS hps)
{
    RECTL rcl = {0, cyStatus / 20 + 40, cxStatus, cyStatus / 20 + 64};
    WinDrawText(hps, -1, ProgramString(IDS_PAUSED), &rcl, CLR_BLACK, CLR_CYAN, DT_CENTER | DT_VCENTER);
}

// The side to move: a white band inside the panel's black outline, so that whose turn it is
// shows at a glance beside the board, on either colour and to any eye; it keeps to the
// panel's edge, clear of the picture and the count.
void PaintTurnBand(HPS hps)
{
    const LONG lBand = std::clamp<LONG>(cxStatus / 16, 3, 8);
    for (LONG lInset = 1; lInset <= lBand; lInset++) {
        if (cxStatus - 2 * lInset < 2 || cyStatus - 2 * lInset < 2)
            return;
        const POINTL ptlLow = {lInset, lInset};
        const POINTL ptlHigh = {cxStatus - 1 - lInset, cyStatus - 1 - lInset};
        GpiSetColor(hps, CLR_WHITE);
        GpiMove(hps, &ptlLow);
        GpiBox(hps, DRO_OUTLINE, &ptlHigh, 0, 0);
    }
}

void PaintStatus(HWND hwnd)
{
    const int iColour = hwnd == hRedWndClient ? CELL_RED : CELL_GREEN;
    const Board* pBoard = MainBoard;
    const int iCount = CountCells(pBoard, static_cast<std::int8_t>(iColour));
    char szCount[16];
    std::snprintf(szCount, sizeof szCount, "%i", iCount);

    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    if (hHumanBitmap[CELL_RED] == NULLHANDLE)
        LoadBitmaps(hps);

    const POINTL ptlOrigin = {0, 0};
    const POINTL ptlCorner = {cxStatus - 1, cyStatus - 1};
    GpiSetColor(hps, iColour == CELL_RED ? CLR_RED : CLR_GREEN);
    GpiMove(hps, &ptlOrigin);
    GpiBox(hps, DRO_FILL, &ptlCorner, 0, 0);
    GpiSetColor(hps, CLR_BLACK);
    GpiMove(hps, &ptlOrigin);
    GpiBox(hps, DRO_OUTLINE, &ptlCorner, 0, 0);

    if (iColour == pBoard->iToMove && !pBoard->bFinished) {
        PaintTurnBand(hps);
        const POINTL ptlPicture = {FloorDiv(cxStatus - 32, 2), cyStatus / 20};
        const HBITMAP hbm = iTypeOfPlayer[iColour] == PLAYER_HUMAN ? hHumanBitmap[iColour] : hComputerBitmap[iColour];
        if (hbm != NULLHANDLE)
            WinDrawBitmap(hps, hbm, nullptr, &ptlPicture, 0, 0, DBM_NORMAL);
    }

    if (iColour == pBoard->iToMove && !pBoard->bFinished && ComputersPaused())
        PaintPaused(hps);

    // The count grows with the panel: an eighth of its height, at most a third of its width
    // (two digits fit), never smaller than a text one can read.
    const LONG cyCount = std::max(std::min(cyStatus / 8, cxStatus / 3), MIN_COUNT_HEIGHT);
    const SIZEF sizfx = {MAKEFIXED(static_cast<SHORT>(cyCount), 0), MAKEFIXED(static_cast<SHORT>(cyCount), 0)};
    GpiSetCharBox(hps, &sizfx);
    RECTL rcl = {0, 0, 0, 0};
    WinQueryWindowRect(hwnd, &rcl);
    rcl.yTop = FloorDiv((rcl.yTop + rcl.yBottom) * 5, 8);
    WinDrawText(hps, -1, szCount, &rcl, CLR_BLACK, CLR_CYAN, DT_CENTER | DT_TOP);
    WinEndPaint(hps);
}

}  // namespace

MRESULT StatusWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    BOOL bHandled = TRUE;
    MRESULT mr = 0;
    switch (msg) {
    case WM_SIZE:
        cxStatus = SHORT1FROMMP(mp2);
        cyStatus = SHORT2FROMMP(mp2);
        WinInvalidateRect(hwnd, nullptr, FALSE);
        break;
    case WM_SETFOCUS:
        if (mp2 != 0)
            WinPostMsg(hwnd, UM_FOCUSFRAME, 0, 0);
        break;
    case WM_PAINT:
        PaintStatus(hwnd);
        break;
    case WM_ERASEBACKGROUND:
        mr = 1;
        break;
    case WM_BUTTON1UP:
        NoteReleaseBesideBoard();
        bHandled = FALSE;
        break;
    case UM_FOCUSFRAME:
        WinSetFocus(HWND_DESKTOP, hWndFrame);
        break;
    case WM_QUERYACCNAME:
        mr = StatusSpeech(hwnd, msg, mp1, mp2);
        break;
    default:
        bHandled = FALSE;
        break;
    }
    if (!bHandled)
        mr = WinDefWindowProc(hwnd, msg, mp1, mp2);
    return mr;
}
