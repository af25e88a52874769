// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player: negamax to iSearchDepth plies, leaves scored by piece difference.
#pragma once

#include <functional>

#include "engine/Globals.h"

// CalcStaticValue and SearchBestMove search on lists (engine/List.h): no program calls them;
// they are kept, with FindPossibleMoves, as the plain search that the tests and the reference
// compare FindBestMove against.

// The static value for the side that moved last, a finished position counted on a filled
// copy; writes bValueKnown and iValue, nothing else.
int CalcStaticValue(Board* pBoard);
// The value of the position searched iDepth plies deep. May write the board's bValueKnown and
// iValue; releases everything it makes.
int SearchBestMove(Board* pBoard, int iDepth);
// The chosen successor, owned by the caller, or null when the side to move has no legal move.
// The given board is only read; draws from the random source for the first ply's shuffle.
// With nobody watching, a successor's search stops once it cannot beat the best so far.
Board* FindBestMove(const Board* pBoard);

// As FindBestMove, and tells the observer each first-ply successor in the order it was popped
// with the value compared for it, exact; the successor lives only for the call. An empty
// observer is nobody watching, as FindBestMove. A name of its own keeps &FindBestMove unambiguous.
using MoveObserver = std::function<void(const Board* pSuccessor, int iValue)>;
Board* FindBestMoveObserved(const Board* pBoard, const MoveObserver& fnWeighed);
