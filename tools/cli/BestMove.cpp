// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <cstdlib>

#include "engine/Brain.h"
#include "engine/Notation.h"
#include "tools/cli/Commands.h"

// Prints a move and its value for each successor the search reports, then the chosen move and the
// position it leads to.
int RunBestMove(const Board& board, int iDepth, std::optional<std::uint32_t> iSeed)
{
    if (iSeed)
        std::srand(*iSeed);
    iSearchDepth = iDepth;
    Board* pBest = FindBestMoveObserved(&board, [&board](const Board* pSuccessor, int iValue) {
        std::printf("%s %d\n", DescribeMove(board, *pSuccessor).c_str(), iValue);
    });
    // No move to choose is still a result: the position is printed unchanged, with status 0.
    if (!pBest) {
        std::printf("best none\n%s\n", FormatPosition(board).c_str());
        return 0;
    }
    std::printf("best %s\n%s\n", DescribeMove(board, *pBest).c_str(), FormatPosition(*pBest).c_str());
    // The returned board is ours to free, once both texts have been made from it.
    FreeBoard(pBest);
    return 0;
}
