// SPDX-License-Identifier: GPL-3.0-or-later
// Move generation: every position the side to move can reach in one move, as a list.
// The programs search through FindBestMove (engine/Brain.h), on the bitboards of
// engine/Bitboard.h; this list, FindPossibleMoves, CalcStaticValue and SearchBestMove are kept
// as the plain form of the rules, which the tests and the reference search compare the fast
// search against.
#pragma once

#include "engine/Board.h"
#include "engine/List.h"

// A new list of new boards, one for each jump and one for each grow target, each kind shuffled
// with one draw of the random source a board, jumps first, and grows popped first. The caller
// owns the list and its boards; the given board is only read. Empty when the side to move has
// no move.
List* FindPossibleMoves(const Board* pBoard);
