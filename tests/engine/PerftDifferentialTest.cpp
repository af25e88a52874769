// SPDX-License-Identifier: GPL-3.0-or-later
// The fast perft: the known counts from the standard start, the reference's counts on random
// positions of every type and size, and a line far deeper than any recursion could go.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/List.h"
#include "engine/Perft.h"
#include "engine/Rules.h"
#include "tests/reference/ReferenceSearch.h"
#include "tests/support/EngineKit.h"

namespace {

// Adds the number of successors at ply iPly to counts and goes on into each of them. It is plain
// recursion over the reference generator, slow but easy to follow. iPly must be a valid index of
// counts. A finished position adds nothing, so its later plies stay as they were.
void CountByList(const Board* pBoard, std::size_t iPly, std::vector<std::uint64_t>& counts)
{
    if (pBoard->bFinished)
        return;
    List* pList = reference::FindPossibleMoves(pBoard);
    counts[iPly] += static_cast<std::uint64_t>(pList->iCount);
    while (Board* pChild = GetListItem(pList)) {
        // The last ply is counted from the list's length alone; its boards are freed without being
        // expanded.
        if (iPly + 1 < counts.size())
            CountByList(pChild, iPly + 1, counts);
        FreeBoard(pChild);
    }
    DestroyList(pList);
}

// One total per ply, index 0 being the first. iDepth must be at least 1, since the first ply is
// written without a check.
std::vector<std::uint64_t> ReferenceCounts(const Board& board, int iDepth)
{
    std::vector<std::uint64_t> counts(static_cast<std::size_t>(iDepth), 0);
    CountByList(&board, 0, counts);
    return counts;
}

TEST(Perft, KnownCountsFromTheStandardStart)
{
    const Board start = LayOut(BOARD_STANDARD, 7, 7);
    // Entries are totals per ply: 16 first moves with 16 replies each make 256.
    EXPECT_EQ(CountPositions(&start, 5),
              (std::vector<std::uint64_t>{16, 256, 6460, 155888, 4752668}));
}

TEST(Perft, MatchesTheReferenceOnRandomPositions)
{
    // A fixed seed gives the same positions on each run, so a failure can be repeated.
    std::mt19937 rng(2026);
    for (int iType = BOARD_STANDARD; iType <= BOARD_PASTURES; iType++) {
        for (int iRows = 5; iRows <= 9; iRows++) {
            for (int iCols = 5; iCols <= 9; iCols++) {
                Board board = LayOut(iType, iRows, iCols);
                const int iMoves = static_cast<int>(rng() % 30);
                // The walk stops at a finished position, where the list would be empty and the
                // remainder below would divide by zero.
                for (int i = 0; i < iMoves && !board.bFinished; i++) {
                    List* pList = reference::FindPossibleMoves(&board);
                    const Board* pNext = pList->ppItems[rng() % static_cast<unsigned>(pList->iCount)];
                    // Copied by value, because the next line frees the board that pNext points to.
                    board = *pNext;
                    CleanAndDestroyList(pList);
                }
                // Boards of up to 42 cells, such as 6x7, are compared three plies deep and larger
                // ones two, which limits the reference's work.
                const int iDepth = iRows * iCols <= 42 ? 3 : 2;
                EXPECT_EQ(CountPositions(&board, iDepth), ReferenceCounts(board, iDepth)) << TextOf(board);
            }
        }
    }
}

TEST(Perft, AFinishedPositionHasNoSuccessor)
{
    const Board stuck = BoardFromText("g##../###../###../...../....r g");
    // The result has one entry per ply asked for, even when the game is already over.
    EXPECT_EQ(CountPositions(&stuck, 3),
              (std::vector<std::uint64_t>{0, 0, 0}));
}

TEST(Perft, ALongForcedLineIsCountedWithoutRecursion)
{
    // Each side has one move every ply, for ever; one level of recursion a ply would overflow.
    const Board line = BoardFromText("r#.##/#####/#####/#####/g#.## r");
    // Red goes from a5 to c5 and back, green from a1 to c1 and back. They are four rows apart and
    // never turn each other's piece, so the count stays at one.
    const auto counts = CountPositions(&line, 200000);
    ASSERT_EQ(counts.size(), 200000u);
    EXPECT_EQ(counts.front(), 1u);
    EXPECT_EQ(counts.back(), 1u);
}

}  // namespace
