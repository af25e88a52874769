// SPDX-License-Identifier: GPL-3.0-or-later
// The search: values compared at the first ply, ties, the finishing bonus, ownership.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Brain.h"
#include "engine/List.h"
#include "engine/Moves.h"
#include "engine/Notation.h"
#include "tests/support/EngineKit.h"

namespace {

// One successor as the search's observer saw it: the move in notation and the value given to it.
// Weigh collects these in the order the search visits them, so index 0 is the first successor
// tried.
struct Weighed {
    std::string sMove;
    int iValue;
};

// Runs the search at iDepth; the chosen move goes to sChosen ("" for none).
std::vector<Weighed> Weigh(const Board& board, int iDepth, std::string& sChosen)
{
    // The depth is a global that the search reads while it runs, so it has to be set before the
    // call.
    iSearchDepth = iDepth;
    std::vector<Weighed> weighed;
    Board* pBest = FindBestMoveObserved(&board, [&](const Board* pChild, int iValue) {
        // The move is turned into text inside the callback, so the result keeps no pointer to
        // pChild and stays usable after the boards are gone.
        weighed.push_back({DescribeMove(board, *pChild), iValue});
    });
    // The name must be taken before FreeBoard releases the result; a null result means there was
    // no legal move.
    sChosen = pBest ? DescribeMove(board, *pBest) : "";
    FreeBoard(pBest);
    return weighed;
}

// Tells the two kinds of move apart by text length: a grow is named by its target alone ("b6"), a
// jump by source and target ("c2e2"). It works because a cell name is always two characters on
// boards of at most nine by nine.
bool IsGrow(const std::string& sMove)
{
    return sMove.size() == 2;
}

// Expected values at one depth from the standard start. By symmetry the grows share one value and
// the jumps another.
struct StartCase {
    int iDepth;
    int iGrowValue;
    int iJumpValue;
};

void PrintTo(const StartCase& tc, std::ostream* pOut)
{
    *pOut << "depth " << tc.iDepth;
}

class StartPosition : public testing::TestWithParam<StartCase> {};

TEST_P(StartPosition, GrowsAndJumpsWeighAndTheFirstGrowWins)
{
    const auto& tc = GetParam();
    // With every draw zero the shuffle is fixed and b6 is the first successor visited. Without it,
    // any of the six equal grows could be chosen.
    ScriptedRandom alwaysZero;
    std::string sChosen;
    const auto weighed = Weigh(LayOut(BOARD_STANDARD, 7, 7), tc.iDepth, sChosen);
    // Two red corner pieces, each with three cells to grow into and five to jump to, give 2 * 8 =
    // 16.
    ASSERT_EQ(weighed.size(), 16u);
    for (const auto& w : weighed)
        EXPECT_EQ(w.iValue, IsGrow(w.sMove) ? tc.iGrowValue : tc.iJumpValue) << w.sMove;
    // The six grows tie, so this holds only if a later equal value does not replace an earlier
    // one.
    EXPECT_EQ(sChosen, "b6");
}

// Red's cells minus green's. Depth 1: a grow makes 3 - 2 = 1, a jump stays at 2 - 2 = 0. Depth 2:
// green answers with a grow, giving 3 - 3 = 0 and 2 - 3 = -1. Depth 3: red grows once more, giving
// 4 - 3 = 1 and 3 - 3 = 0.
INSTANTIATE_TEST_SUITE_P(Brain, StartPosition,
                         testing::Values(StartCase{1, 1, 0}, StartCase{2, 0, -1}, StartCase{3, 1, 0}),
                         [](const auto& caseInfo) { return "Depth" + std::to_string(caseInfo.param.iDepth); });

TEST(Brain, ChosenBoardIsTheStartWithRedAtB6)
{
    ScriptedRandom alwaysZero;
    iSearchDepth = 2;
    const Board start = LayOut(BOARD_STANDARD, 7, 7);
    Board* pBest = FindBestMove(&start);
    ASSERT_NE(pBest, nullptr);
    // The text starts with the highest row, so b6 is the second cell of the second group. The side
    // letter has passed to green.
    EXPECT_EQ(TextOf(*pBest), "r.....g/.r...../......./......./......./......./g.....r g");
    FreeBoard(pBest);
}

// Expectations for a position whose single grow ends the game. The jumps differ in value by the
// cell they vacate, so they get an upper bound instead of an exact figure.
struct BonusCase {
    int iDepth;
    int iGrowValue;
    int iBestJump;   // no jump is worth more
};

void PrintTo(const BonusCase& tc, std::ostream* pOut)
{
    *pOut << "depth " << tc.iDepth;
}

class FinishingBonus : public testing::TestWithParam<BonusCase> {};

TEST_P(FinishingBonus, GrowThatFillsTheBoardWins)
{
    const auto& tc = GetParam();
    std::string sChosen;
    // c3 is the one empty cell. Red can grow into it, or jump there from the seven red cells two
    // steps away: the five of row 5, a4 and e4. That makes the eight successors.
    const auto weighed = Weigh(BoardFromText("rrrrr/rrrrr/gg.gg/ggggg/ggggg r"), tc.iDepth, sChosen);
    ASSERT_EQ(weighed.size(), 8u);
    // No scripted random is needed: the only grow comes before the jumps, however these are
    // shuffled.
    EXPECT_EQ(weighed[0].sMove, "c3");
    EXPECT_EQ(weighed[0].iValue, tc.iGrowValue);
    for (std::size_t i = 1; i < weighed.size(); i++) {
        EXPECT_FALSE(IsGrow(weighed[i].sMove));
        EXPECT_LE(weighed[i].iValue, tc.iBestJump) << weighed[i].sMove;
    }
    EXPECT_EQ(sChosen, "c3");
}

// Growing into c3 turns five green neighbours, so red has 10 + 1 + 5 = 16 against 9, worth 7. One
// point is added for each ply left below the first: 7, 8, 9. A jump at depth 1 gives 15 - 9 = 6.
// At depth 2, after a5 jumps to c3, green's a3 jumps into a5 and turns three cells, which makes 12
// - 12 = 0.
INSTANTIATE_TEST_SUITE_P(Brain, FinishingBonus,
                         testing::Values(BonusCase{1, 7, 6}, BonusCase{2, 8, 0}, BonusCase{3, 9, 7}),
                         [](const auto& caseInfo) { return "Depth" + std::to_string(caseInfo.param.iDepth); });

TEST(Brain, OnlyLegalMoveIsReturnedAtEveryDepth)
{
    // c2 is walled in, but a jump passes over the wall at d2 and reaches e2, the only empty cell.
    const Board board = BoardFromText("#####/#####/#####/##r#./##g## r");
    for (int iDepth = 1; iDepth <= 3; iDepth++) {
        std::string sChosen;
        Weigh(board, iDepth, sChosen);
        EXPECT_EQ(sChosen, "c2e2") << "depth " << iDepth;
    }
}

TEST(Brain, NoLegalMoveGivesNoSuccessor)
{
    CountedMemory memory;
    // Green's a5 has walls on all cells within two steps. The board still has empty cells, so it
    // is the lack of a move, not a full board, that must give null.
    const Board board = BoardFromText("g##../###../###../...../....r g");
    iSearchDepth = 2;
    EXPECT_EQ(FindBestMove(&board), nullptr);
    EXPECT_EQ(memory.BoardsLive(), 0);
    EXPECT_EQ(memory.ListsLive(), 0);
}

TEST(Brain, DepthIsReadAfreshForEachSuccessor)
{
    ScriptedRandom alwaysZero;
    std::string sChosen;
    iSearchDepth = 2;
    std::vector<Weighed> weighed;
    const Board start = LayOut(BOARD_STANDARD, 7, 7);
    Board* pBest = FindBestMoveObserved(&start, [&](const Board* pChild, int iValue) {
        weighed.push_back({DescribeMove(start, *pChild), iValue});
        // Runs after the first successor has been valued, so the second is the first one to see
        // the new depth.
        iSearchDepth = 1;   // as if the options dialog changed it during the search
    });
    ASSERT_EQ(weighed.size(), 16u);
    EXPECT_EQ(weighed[0].iValue, 0);   // still at depth 2
    EXPECT_EQ(weighed[1].iValue, 1);   // depth 1 from here on
    // b6 came first with 0 at depth 2; a6 follows with 1 at depth 1 and beats it. The later grows
    // only equal that 1 and do not displace it.
    EXPECT_EQ(DescribeMove(start, *pBest), "a6");
    FreeBoard(pBest);
}

TEST(Brain, StaticValueOfAFinishedPositionFillsACopy)
{
    Board board = BoardFromText("g####/#####/#####/#####/r..## g");   // green cannot move
    ASSERT_EQ(board.bFinished, 1);
    // Taken beforehand to show that the fill leaves the given cells as they were, although the
    // value is stored in the same board.
    const std::string sBefore = TextOf(board);
    EXPECT_EQ(CalcStaticValue(&board), 3 - 1);   // the fill gives red two cells; red moved last
    EXPECT_EQ(TextOf(board), sBefore);
    EXPECT_EQ(board.bValueKnown, 1);
    EXPECT_EQ(board.iValue, 2);
}

TEST(Brain, CachedValueIsTrustedWithoutCounting)
{
    Board board = LayOut(BOARD_STANDARD, 7, 7);
    // The start has two pieces a side, so a real count would give 0. Getting 123 back shows that
    // the flag alone decides whether the cells are counted.
    board.bValueKnown = 1;
    board.iValue = 123;
    EXPECT_EQ(CalcStaticValue(&board), 123);
}

TEST(Brain, FinishedSuccessorAtDepthZeroIsWorthItsFilledValue)
{
    Board board = BoardFromText("rrrrr/rrrrr/grrrg/grrrg/ggggg g");   // after the grow into c3
    ASSERT_EQ(board.bFinished, 1);
    // The board is full, so the fill changes nothing and the value is 16 - 9 = 7. Depth 2 adds its
    // two unused plies, giving 9, so an earlier finish is worth more.
    EXPECT_EQ(SearchBestMove(&board, 0), 7);
    EXPECT_EQ(SearchBestMove(&board, 2), 9);
}

TEST(Brain, AtDepthOneTheResultCarriesItsStaticValue)
{
    iSearchDepth = 1;
    const Board start = LayOut(BOARD_PASTURES, 7, 7);
    Board* pBest = FindBestMove(&start);
    ASSERT_NE(pBest, nullptr);
    EXPECT_EQ(pBest->bValueKnown, 1);
    Board fresh = *pBest;
    // Clearing the flag on the copy forces a real count; otherwise the comparison would be of the
    // stored value with itself.
    fresh.bValueKnown = 0;
    EXPECT_EQ(pBest->iValue, CalcStaticValue(&fresh));
    FreeBoard(pBest);
}

// The first ply is walked without boards: the one board made is the result, and the shuffle
// draws as often as the move generator's, whatever the depth.
TEST(Brain, OnlyTheResultIsMadeAndTheShuffleDrawsAsTheGeneratorDoes)
{
    const Board board =
        BoardFromText("r..g....g/.rr....../..grr..../...rg..#./..gg...../.r...#.../......r../.g......./g.......r g");
    int iGeneratorDraws = 0;
    {
        // The inner block ends this script before the loop starts its own, so the draws are
        // counted separately.
        ScriptedRandom counted;
        CleanAndDestroyList(FindPossibleMoves(&board));
        iGeneratorDraws = counted.Draws();
    }
    // Guards the comparison below, which would show little on a position with few draws.
    ASSERT_GT(iGeneratorDraws, 10);
    for (int iDepth = 1; iDepth <= 3; iDepth++) {
        ScriptedRandom counted;
        CountedMemory memory;
        iSearchDepth = iDepth;
        FreeBoard(FindBestMove(&board));
        EXPECT_EQ(memory.BoardsMade(), 1) << "depth " << iDepth;
        EXPECT_EQ(counted.Draws(), iGeneratorDraws) << "depth " << iDepth;
    }
}

// The parameter is the search depth.
class Ownership : public testing::TestWithParam<int> {};

TEST_P(Ownership, OnlyTheResultRemains)
{
    // An open start, a position that one grow finishes, and a cramped one with walls and green to
    // move.
    const char* const apszPositions[] = {
        "r.....g/......./......./......./......./......./g.....r r",
        "rrrrr/rrrrr/gg.gg/ggggg/ggggg r",
        "rr.g#/rg.g./#.r.g/gg..r/r.g.. g",
    };
    for (const char* pszPosition : apszPositions) {
        const Board board = BoardFromText(pszPosition);
        // Made anew for each position, so the counts start from zero.
        CountedMemory memory;
        iSearchDepth = GetParam();
        Board* pBest = FindBestMove(&board);
        EXPECT_EQ(memory.BoardsMade(), 1);
        EXPECT_EQ(memory.BoardsLive(), 1) << pszPosition;
        EXPECT_EQ(memory.ListsLive(), 0) << pszPosition;
        FreeBoard(pBest);
        EXPECT_EQ(memory.BoardsLive(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Brain, Ownership, testing::Values(1, 2, 3),
                         [](const auto& caseInfo) { return "Depth" + std::to_string(caseInfo.param); });

}  // namespace
