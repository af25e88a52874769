// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of zymora-cli; each prints its results on standard output and returns the exit status.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Globals.h"

int RunPerft(const Board& board, int iDepth);
// Prints the position after the moves; a finished game also its result and its filled board.
// An illegal move ends with one line on standard error and status 2.
int RunPlay(Board board, const std::vector<std::string>& moves);
int RunBestMove(const Board& board, int iDepth, std::optional<std::uint32_t> iSeed);

struct SelfPlaySettings {
    int iRedDepth = 2;
    int iGreenDepth = 2;
    int iRows = 7;
    int iCols = 7;
    int iType = BOARD_STANDARD;
    int iGames = 1;
    std::optional<std::uint32_t> iSeed;
};
int RunSelfPlay(const SelfPlaySettings& settings);

// Times the computer player over the built-in corpus, or over positions read from a file.
int RunBench(std::optional<int> iDepth);
int RunBenchPositions(const std::vector<Board>& positions, std::optional<int> iDepth);
// The longest line a positions file may hold, its line end aside.
inline constexpr std::size_t POSITION_LINE_LIMIT = 4096;
// The positions of a file, one a line in the notation, blank lines and lines starting with '#'
// skipped; empty with sError naming the file and the line when one is bad or too long, or the
// reason when the file cannot be read to its end.
std::optional<std::vector<Board>> ReadPositions(const std::string& sPath, std::string& sError);
