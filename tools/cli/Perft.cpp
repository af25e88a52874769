/*
 * Prints one line for each count CountPositions returns, index 0 being depth 1.
 */
#include <cinttypes>
#include <cstdio>

#include "engine/Perft.h"
#include "tools/cli/Commands.h"

int RunPerft(const Board& board, int iDepth)
{
    const auto counts = CountPositions(&board, iDepth);
    for (std::size_t i = 0; i < counts.size(); i++)
        std::printf("depth %zu: %" PRIu64 "\n", i + 1, counts[i]);
    return 0;
}
