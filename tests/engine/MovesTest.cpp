// SPDX-License-Identifier: GPL-3.0-or-later
// Move generation and its pop order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/List.h"
#include "engine/Moves.h"
#include "engine/Notation.h"
#include "tests/support/EngineKit.h"

namespace {

// Drains the list from the top and names the moves in the order a consumer would meet them. A
// child is named before it is freed. The list is destroyed as well, so the caller must not use it
// afterwards.
std::vector<std::string> PoppedMoves(const Board& board, List* pList)
{
    std::vector<std::string> moves;
    while (Board* pChild = GetListItem(pList)) {
        moves.push_back(DescribeMove(board, *pChild));
        FreeBoard(pChild);
    }
    DestroyList(pList);
    return moves;
}

TEST(Moves, StartPositionGrowsFirstInTheOrderOfTheShuffle)
{
    ScriptedRandom alwaysZero;
    const Board start = LayOut(BOARD_STANDARD, 7, 7);
    List* pList = FindPossibleMoves(&start);
    // Two pieces with three grows and five jumps each make 16. That is more than the first ten
    // places, so the size has become 20, and the shuffle has drawn once per successor.
    EXPECT_EQ(pList->iCount, 16);
    EXPECT_EQ(pList->iSize, 20);
    EXPECT_EQ(alwaysZero.Draws(), 16);
    // The items are read in place, which must happen before PoppedMoves frees them.
    for (int i = 0; i < pList->iCount; i++) {
        EXPECT_EQ(pList->ppItems[i]->iToMove, CELL_GREEN);
        EXPECT_EQ(pList->ppItems[i]->bValueKnown, 0);
        EXPECT_EQ(pList->ppItems[i]->bFinished, 0);
    }
    // The six grows come off first and the ten jumps after them, so shuffling mixes moves within a
    // kind but not across kinds.
    EXPECT_EQ(PoppedMoves(start, pList),
              (std::vector<std::string>{"b6", "a6", "g2", "f2", "f1", "b7", "a7c7", "g1e1", "g1e2", "g1e3", "g1f3",
                                        "g1g3", "a7a5", "a7b5", "a7c5", "a7c6"}));
}

// A position and the number of distinct successors it must have.
struct CountCase {
    const char* pszName;
    const char* pszBoard;
    int iSuccessors;
};

void PrintTo(const CountCase& tc, std::ostream* pOut)
{
    *pOut << tc.pszBoard;
}

class SuccessorCount : public testing::TestWithParam<CountCase> {};

TEST_P(SuccessorCount, Is)
{
    CountedMemory memory;
    const Board board = BoardFromText(GetParam().pszBoard);
    List* pList = FindPossibleMoves(&board);
    EXPECT_EQ(pList->iCount, GetParam().iSuccessors);
    CleanAndDestroyList(pList);
    EXPECT_EQ(memory.BoardsLive(), 0);
    EXPECT_EQ(memory.ListsLive(), 0);
}

// A grow leaves its source in place, so b2 and d2 growing into c1 give the same board and count
// once. A jump empties its source, so a3, c3 and e3 jumping to c1 give three boards. The corner a1
// has one grow and five cells two steps away: c1, c2, c3, b3 and a3. Walls and pieces in between
// do not block a jump.
INSTANTIATE_TEST_SUITE_P(
    Moves, SuccessorCount,
    testing::Values(CountCase{"GrowFromSeveralPiecesIsOne", "ggggg/ggggg/ggggg/grgrg/gg.gg r", 1},
                    CountCase{"JumpsFromSeveralPiecesOneEach", "ggggg/ggggg/rgrgr/ggggg/gg.gg r", 3},
                    CountCase{"CornerTargetHasFiveRingCells", "rrrrr/rrrrr/rrrrr/rrrrr/.rrrr r", 6},
                    CountCase{"JumpOverAWall", "#####/#####/#####/##r#./##### r", 1},
                    CountCase{"JumpOverAPiece", "#####/#####/#####/##rg./##### r", 1}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.pszName); });

// Green's a5 is walled in. The result is an empty list, not null, and it still has to be
// destroyed.
TEST(Moves, NoMoveGivesAnEmptyListWithoutDrawing)
{
    ScriptedRandom random;
    const Board board = BoardFromText("g##../###../###../...../....r g");
    List* pList = FindPossibleMoves(&board);
    EXPECT_EQ(pList->iCount, 0);
    EXPECT_EQ(random.Draws(), 0);
    DestroyList(pList);
}

TEST(Moves, GivenBoardIsOnlyRead)
{
    Board board = LayOut(BOARD_ARENA, 7, 7);
    // A known value is set so that clearing it on the given board, as is done for the successors,
    // would show.
    board.bValueKnown = 1;
    board.iValue = 9;
    const Board before = board;
    CleanAndDestroyList(FindPossibleMoves(&board));
    // Compares the whole structure, including the flags and the cells beyond the 7x7 grid, which a
    // text comparison would miss.
    EXPECT_EQ(std::memcmp(&board, &before, sizeof(Board)), 0);
}

}  // namespace
