// SPDX-License-Identifier: GPL-3.0-or-later
// Several searches at once, as when a retired search still runs while a new one starts.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Brain.h"
#include "engine/Notation.h"
#include "tests/support/EngineKit.h"

namespace {

TEST(Concurrency, SearchesOnSeveralThreadsShareOnlyTheRootBoard)
{
    CountedMemory memory;
    iSearchDepth = 2;
    // One root read by every thread, as MainBoard is; a write to it would be a race.
    const Board root =
        BoardFromText("r..g....g/.r......./..gr...../...r..#../....g..../...#...../......r../........./g.......r g");
    constexpr int THREADS = 4;
    std::vector<std::string> chosen(THREADS);
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; i++) {
        threads.emplace_back([&root, &chosen, i] {
            for (int iRound = 0; iRound < 4; iRound++) {
                Board* pBest = FindBestMove(&root);
                chosen[static_cast<std::size_t>(i)] = pBest ? DescribeMove(root, *pBest) : "";
                FreeBoard(pBest);
            }
        });
    }
    iSearchDepth = 1;   // the options dialog may change the depth meanwhile
    iSearchDepth = 2;
    for (auto& thread : threads)
        thread.join();
    for (const auto& sMove : chosen)
        EXPECT_FALSE(sMove.empty());
    EXPECT_EQ(memory.BoardsLive(), 0);
    EXPECT_EQ(memory.ListsLive(), 0);
}

}  // namespace
