// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the board and the panels (view/Speech.cpp). Interface thread.
#pragma once

#include "engine/Globals.h"
#include "platform/Platform.h"
#include "view/Unfold.h"

// The board's answers to WM_QUERYACCNAME, WM_QUERYACCTABLE and WM_QUERYACCCELL (0 to others).
MRESULT BoardSpeech(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// A panel's answer to WM_QUERYACCNAME: its colour, count and player, whether it is to move.
MRESULT StatusSpeech(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The keyboard's cell cursor is on the cell (board row, column): the reader's focus goes there.
void SpeakCell(HWND hwnd, int iRow, int iCol);

// A move just shown, once the board's marks follow it: the move and how many pieces it turned
// (from the history, so that a game's end fill does not count), or that a move was taken back.
void SpeakChange(HWND hwnd, bool bTakenBack);

// The hint on show: the cell of the piece it moves and the cell it goes to.
void SpeakHint(HWND hwnd, const ShownMove& hint);
