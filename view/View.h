// The board window and the two status panels.
#pragma once

#include "engine/Globals.h"
#include "platform/Platform.h"

extern int iCellXSize, iCellYSize;

MRESULT BoardWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Serves both panels: hRedWndClient paints as red, any other window as green; focus gained is
// passed to hWndFrame through a posted UM_FOCUSFRAME.
MRESULT StatusWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

int FindBoardPos(MPARAM mpPosition, int* piRow, int* piCol);
void InvalidateCell(HWND hwnd, int iRow, int iCol);
void InvalidateDifferences(HWND hwnd, const Board* pOlder);
