// The computer player: negamax to iSearchDepth plies.
#pragma once

#include "engine/Globals.h"

int SearchBestMove(Board* pBoard, int iDepth);
Board* FindBestMove(const Board* pBoard);   // null when the side to move has no legal move
