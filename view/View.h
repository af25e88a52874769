// SPDX-License-Identifier: GPL-3.0-or-later
// The board window and the two status panels.
#pragma once

#include "engine/Globals.h"
#include "platform/Platform.h"

extern int iCellXSize, iCellYSize;

// The board window's timer (WM_TIMER's mp1): each tick a move unfolds by one frame.
inline constexpr ULONG TID_UNFOLD = 1;

MRESULT BoardWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Serves both panels: hRedWndClient paints as red, any other window as green; focus gained is
// passed to hWndFrame through a posted UM_FOCUSFRAME.
MRESULT StatusWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// A menu command, a dialog or the help window comes: the board's unfolding move ends at once
// (the end of the game it brought told now, before the command's own dialog) and a hint goes.
void EndBoardShows();
// After a dialog: the end of a game that came while it waited is told now.
void TellEndAfterDialog();

// A release of the mouse button over a window beside the board (a panel, the main client):
// a press on the board stays in effect, as it does not for a release outside the windows.
void NoteReleaseBesideBoard();

int FindBoardPos(MPARAM mpPosition, int* piRow, int* piCol);
// The window's rectangle of the cell in row iRow, column iCol (right and top edges outside).
RECTL CellRect(int iRow, int iCol);
void InvalidateCell(HWND hwnd, int iRow, int iCol);
void InvalidateDifferences(HWND hwnd, const Board* pOlder);
