// The computer player: negamax to iSearchDepth plies.
#pragma once

#include <functional>

#include "engine/Globals.h"

int SearchBestMove(Board* pBoard, int iDepth);
Board* FindBestMove(const Board* pBoard);   // null when the side to move has no legal move

// As FindBestMove, and tells the observer each first-ply successor in the order it was popped
// with the value compared for it; the successor may be released right afterwards. A name of
// its own keeps &FindBestMove unambiguous.
using MoveObserver = std::function<void(const Board* pSuccessor, int iValue)>;
Board* FindBestMoveObserved(const Board* pBoard, const MoveObserver& fnWeighed);
