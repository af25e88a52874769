// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the board and the panels (view/Speech.cpp). Interface thread.
#pragma once

#include <cstddef>
#include <string>

#include "engine/Globals.h"
#include "platform/Platform.h"
#include "view/Unfold.h"

// The board's answers to WM_QUERYACCNAME, WM_QUERYACCTABLE and WM_QUERYACCCELL (0 to others).
// Its name says its size, who plays each side and whose turn it is.
MRESULT BoardSpeech(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// A panel's answer to WM_QUERYACCNAME: its colour, count and player, whether it is to move.
MRESULT StatusSpeech(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The keyboard's cell cursor is on the cell (board row, column): the reader's focus goes there.
void SpeakCell(HWND hwnd, int iRow, int iCol);

// Spoken at once, wherever the reader's focus is (WinAccAnnounce):
// The last cMoves moves of the game, just shown, once the board's marks follow the last: for
// each, who moved from where to where and the pieces it turned by cell (from the history, so
// that a game's end fill does not count); then the counts after them.
void SpeakMoves(HWND hwnd, std::size_t cMoves);
// A move taken back: the counts and whose turn it is.
void SpeakTakeBack(HWND hwnd);
// Another game brought back, by take-back (bTakenBack) or by redo: the board's name (its size,
// who plays each side, whose turn it is) and the counts.
void SpeakGameBack(HWND hwnd, bool bTakenBack);
// Ctrl+Z or Backspace with no move of a person's to take back (bBack), Ctrl+Y with no move
// taken back to play again.
void SpeakNothingToTakeBack(HWND hwnd, bool bBack);
// A new game: the board's size, who plays each side, whose turn it is.
void SpeakNewGame(HWND hwnd);
// The end of the game, before its box: the result and the final counts.
void SpeakEnd(HWND hwnd);
// The keyboard's answers on a cell (board row, column): a piece taken up or put down, a drop
// where it cannot go, nothing to take up there, the edge of the board; Busy while nothing can
// be played (the computer thinks, or the game is over), which says whose turn it is.
enum class BoardAnswer { TakenUp, PutDown, NoMoveThere, NothingToTakeUp, Edge, Busy };
void SpeakAnswer(HWND hwnd, BoardAnswer answer, int iRow, int iCol);
// The keys that ask: the counts and whose turn it is; the last move; the hint.
void SpeakScore(HWND hwnd);
void SpeakLastMove(HWND hwnd);
void SpeakHint(HWND hwnd, const ShownMove& hint);

// The final counts, for the Game Over box: "red 30 pieces, green 12 pieces".
std::string FinalCountsText();
