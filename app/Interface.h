// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the message loop and take-down of the windows, and the main client window.
#pragma once

#include "app/Game.h"
#include "app/Handles.h"

// The main window's client is never smaller than this.
inline constexpr LONG MIN_CLIENT_CX = 360;
inline constexpr LONG MIN_CLIENT_CY = 270;

// The interface in its three stages: main runs them in turn, tests look at the windows between
// them.
void OpenInterface();      // everything up to the message loop
void RunMessageLoop();     // until the quit message
void CloseInterface();     // the take-down
void LoadPointers();       // the six pointer shapes, in start-up order

MRESULT ClientWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
