// SPDX-License-Identifier: GPL-3.0-or-later
// Perft: how many positions the moves reach, ply by ply, as the move generator makes them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Board.h"

// The deepest count asked for: the counting's own memory grows with the depth it reaches.
inline constexpr int PERFT_MAX_DEPTH = 1000000;

// Element k is the number of positions reached after k + 1 plies, for k below iDepth (1 to
// PERFT_MAX_DEPTH): one for each jump and one for each grow target, as FindPossibleMoves gives
// them; a finished position has none. Reads the board only; no recursion, and from depth 5 the
// successors' subtrees are shared out among the processor's threads.
std::vector<std::uint64_t> CountPositions(const Board* pBoard, int iDepth);
