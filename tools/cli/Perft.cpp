// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "engine/Perft.h"
#include "tools/cli/Commands.h"
#include "tools/cli/Failures.h"

namespace {

// A round of counting this cheap (positions at its last depth) lets the next one go further.
constexpr double CHEAP_COUNT = 1e6;

// How many depths the next round may add: as many as keep its last count cheap at the growth
// seen so far, at least one and at most twice as many as this round added.
int NextStep(const std::vector<std::uint64_t>& counts, int iStep)
{
    const double fLast = static_cast<double>(counts.back());
    const double fBefore = counts.size() >= 2 ? static_cast<double>(counts[counts.size() - 2]) : 1.0;
    const double fGrowth = std::max(1.0, fBefore > 0 ? fLast / fBefore : fLast);
    int iNext = 0;
    for (double fCount = fLast * fGrowth; iNext < 2 * iStep && fCount < CHEAP_COUNT; fCount *= fGrowth)
        iNext++;
    return std::max(1, iNext);
}

}  // namespace

int RunPerft(const Board& board, int iDepth)
{
    // The counts of all depths are done together, at the end of a count: so the depths are
    // counted in rounds, each printed (and its output checked) as soon as it is known. A
    // round counts again the depths before it, a small part of its cost.
    int iDone = 0;
    for (int iStep = 1; iDone < iDepth;) {
        const int iTarget = std::min(iDepth, iDone + iStep);
        const auto counts = CountPositions(&board, iTarget);
        for (int d = iDone; d < iTarget; d++)
            std::printf("depth %d: %" PRIu64 "\n", d + 1, counts[static_cast<std::size_t>(d)]);
        if (!OutputTaken())
            return 1;
        iStep = NextStep(counts, iTarget - iDone);
        iDone = iTarget;
    }
    return 0;
}
