// SPDX-License-Identifier: GPL-3.0-or-later
// The program's window handles and pointer shapes, filled in by start-up, and the one shell
// service the windows share: centring a window on the screen.
#pragma once

#include "platform/Platform.h"

extern HAB hab;
extern char szTitle[64];
extern HWND hWndFrame, hWndClient;
extern HWND hBoardWndFrame, hBoardWndClient;
extern HWND hRedWndFrame, hRedWndClient;
extern HWND hGreenWndFrame, hGreenWndClient;
extern HPOINTER hXPointer, hHandPointer, hGrabPointer, hSinglePointer, hDoublePointer, hBulbPointer;

// Moves hwnd so that it is centred on the screen; its size stays.
void CenterWindow(HWND hwnd);
