#include <cinttypes>
#include <cstdio>
#include <vector>

#include "engine/List.h"
#include "engine/Moves.h"
#include "tools/cli/Commands.h"

namespace {

// Successors are exactly what FindPossibleMoves returns; a finished position has none.
// counts grows with the plies actually reached, not with the depth asked for.
void CountPositions(const Board* pBoard, int iPly, int iDepth, std::vector<std::uint64_t>& counts)
{
    if (pBoard->bFinished)
        return;
    List* pList = FindPossibleMoves(pBoard);
    if (counts.size() <= static_cast<std::size_t>(iPly))
        counts.resize(static_cast<std::size_t>(iPly) + 1, 0);
    counts[static_cast<std::size_t>(iPly)] += static_cast<std::uint64_t>(pList->iCount);
    while (Board* pChild = GetListItem(pList)) {
        if (iPly + 1 < iDepth)
            CountPositions(pChild, iPly + 1, iDepth, counts);
        FreeBoard(pChild);
    }
    DestroyList(pList);
}

}  // namespace

int RunPerft(const Board& board, int iDepth)
{
    std::vector<std::uint64_t> counts;
    CountPositions(&board, 0, iDepth, counts);
    for (int d = 1; d <= iDepth; d++) {
        const auto i = static_cast<std::size_t>(d - 1);
        std::printf("depth %d: %" PRIu64 "\n", d, i < counts.size() ? counts[i] : 0);
    }
    return 0;
}
