// SPDX-License-Identifier: GPL-3.0-or-later
// Move rules: IsMove, MakeMove, IsGameOver, MakeCopyOfBoard.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "engine/Rules.h"
#include "tests/support/EngineKit.h"

namespace {

// The worked example: red to move, greens at (2,2) and (1,3).
const char* const EXAMPLE = "r...g/...../..g../...g./g...r r";

int Count(const Board& board, std::int8_t iCode)
{
    return CountCells(&board, iCode);
}

// One row of the table below: a board, a from cell and a to cell, and the result expected of
// IsMove, which is 0 for no legal move, 1 for a step that keeps the origin and 2 for a jump that
// empties it.
struct MoveCase {
    // Also becomes the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* pszName;
    const char* pszBoard;
    // Row 0 is the last row of the text and columns count from the left, so (0,4) in EXAMPLE is
    // the r that ends "g...r".
    int iFromRow, iFromCol, iToRow, iToCol;
    int iKind;
};

// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const MoveCase& tc, std::ostream* pOut)
{
    *pOut << tc.pszName;
}

class IsMoveKind : public testing::TestWithParam<MoveCase> {};

TEST_P(IsMoveKind, Is)
{
    const auto& tc = GetParam();
    const Board board = BoardFromText(tc.pszBoard);
    EXPECT_EQ(IsMove(&board, tc.iFromRow, tc.iFromCol, tc.iToRow, tc.iToCol), tc.iKind);
}

// The larger of the row and column distances decides the kind: (0,4) to (2,3) is two rows and one
// column, hence 2, while a distance of three gives 0. What lies between does not block a jump, but
// the target must be empty and the origin must belong to the side to move.
INSTANTIATE_TEST_SUITE_P(
    Rules, IsMoveKind,
    testing::Values(MoveCase{"WorkedJump", EXAMPLE, 0, 4, 2, 3, 2},
                    MoveCase{"WorkedGrow", EXAMPLE, 0, 4, 1, 4, 1},
                    MoveCase{"OntoItself", EXAMPLE, 0, 4, 0, 4, 0},
                    MoveCase{"OntoAPiece", EXAMPLE, 0, 4, 1, 3, 0},
                    MoveCase{"OntoAWall", "r...g/...../...../...#+/g...r r", 0, 4, 1, 3, 0},
                    MoveCase{"OntoAMark", "r...g/...../...../...#+/g...r r", 0, 4, 1, 4, 0},
                    MoveCase{"ThreeRowsAway", EXAMPLE, 0, 4, 3, 4, 0},
                    MoveCase{"ThreeColumnsAway", EXAMPLE, 0, 4, 0, 1, 0},
                    MoveCase{"TwoRowsOneAcrossOverAWall", "r...g/...../...../...#./g...r r", 0, 4, 2, 3, 2},
                    MoveCase{"OverAPiece", "r...g/...../...../...gg/g...r r", 0, 4, 2, 4, 2},
                    MoveCase{"FromTheOpponent", EXAMPLE, 2, 2, 3, 2, 0},
                    MoveCase{"FromAnEmptyCell", EXAMPLE, 1, 1, 2, 1, 0},
                    MoveCase{"FromAWall", "r...g/...../.#.../...../g...r r", 2, 1, 2, 2, 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.pszName); });

TEST(Rules, WorkedJumpAndGrow)
{
    Board jump = BoardFromText(EXAMPLE);
    // The jump empties (0,4) and turns both greens that touch (2,3), at (2,2) and (1,3).
    MakeMove(&jump, 0, 4, 2, 3);
    EXPECT_EQ(TextOf(jump), "r...g/...../..rr./...r./g.... g");
    EXPECT_EQ(jump.bFinished, 0);

    Board grow = BoardFromText(EXAMPLE);
    // The origin stays red, and only (1,3) turns, since (2,2) is two columns from (1,4).
    MakeMove(&grow, 0, 4, 1, 4);
    EXPECT_EQ(TextOf(grow), "r...g/...../..g../...rr/g...r g");
    EXPECT_EQ(grow.bFinished, 0);
}

// Green's only piece, at (4,0), reaches no further than row 2 and column 2. Red fills (2,2), the
// last empty cell in that range, so green is stuck and the game is over with empty cells left on
// the board.
TEST(Rules, GameEndsAlthoughTheMoverCouldGoOn)
{
    Board board = BoardFromText("grr../rrr../rr.../...../....r r");
    MakeMove(&board, 2, 1, 2, 2);
    EXPECT_EQ(TextOf(board), "grr../rrr../rrr../...../....r g");
    EXPECT_EQ(board.bFinished, 1);
}

TEST(Rules, FillingTheLastEmptyCellFinishes)
{
    Board board = BoardFromText("rrrrr/rrrrr/rrrrr/ggggg/gggg. g");
    MakeMove(&board, 0, 3, 0, 4);
    EXPECT_EQ(board.bFinished, 1);
}

// Of the corner's three neighbours, (4,1) and (3,0) turn red and (3,1) is the origin, already red.
// The greens at (3,2), (2,0) and (2,1) touch the origin but not the target, so they stay.
TEST(Rules, GrowIntoACornerConvertsItsThreeNeighboursOnly)
{
    Board board = BoardFromText(".g.../grg../gg.../...../....r r");
    MakeMove(&board, 3, 1, 4, 0);
    EXPECT_EQ(TextOf(board), "rr.../rrg../gg.../...../....r g");
}

TEST(Rules, CountsAfterGrowAndJump)
{
    const Board before = BoardFromText(EXAMPLE);
    Board grow = before;
    MakeMove(&grow, 0, 4, 1, 4);   // converts one
    // One for the new piece and one for the converted green: red goes from 2 to 4.
    EXPECT_EQ(Count(grow, CELL_RED), Count(before, CELL_RED) + 1 + 1);
    EXPECT_EQ(Count(grow, CELL_GREEN), Count(before, CELL_GREEN) - 1);
    Board jump = before;
    MakeMove(&jump, 0, 4, 2, 3);   // converts two
    // A jump adds no piece, so red gains just the two converted.
    EXPECT_EQ(Count(jump, CELL_RED), Count(before, CELL_RED) + 2);
    EXPECT_EQ(Count(jump, CELL_GREEN), Count(before, CELL_GREEN) - 2);
}

TEST(Rules, MakeMoveClearsTheCacheKeepsTheValueAndFlipsTheSide)
{
    Board board = BoardFromText(EXAMPLE);
    // Set by hand so that the reset shows; the old 17 stays in iValue, and only the flag tells
    // that it no longer counts.
    board.bValueKnown = 1;
    board.iValue = 17;
    MakeMove(&board, 0, 4, 1, 4);
    EXPECT_EQ(board.bValueKnown, 0);
    EXPECT_EQ(board.iValue, 17);
    EXPECT_EQ(board.iToMove, CELL_GREEN);
    // Green's reply from its corner piece proves that the side flips back as well.
    MakeMove(&board, 4, 4, 3, 4);
    EXPECT_EQ(board.iToMove, CELL_RED);
}

TEST(Rules, CanMovePieceOnlyForTheSideToMove)
{
    const Board board = BoardFromText(EXAMPLE);
    EXPECT_EQ(CanMovePiece(&board, 0, 4), 1);
    EXPECT_EQ(CanMovePiece(&board, 0, 0), 0);
    EXPECT_EQ(CanMovePiece(&board, 1, 1), 0);
}

TEST(Rules, CopyIsAFullIndependentDuplicate)
{
    Board board = BoardFromText(EXAMPLE);
    *std::rbegin(board.Cells) = CELL_WALL;   // beyond the grid, copied all the same
    board.bFinished = 1;
    board.bValueKnown = 1;
    board.iValue = -5;
    Board* pCopy = MakeCopyOfBoard(&board);
    // Compares whole records byte for byte, so the flags, the value and the cells outside the 5 by
    // 5 grid count too.
    EXPECT_EQ(std::memcmp(pCopy, &board, sizeof(Board)), 0);
    // Moving on the copy must leave the source's cells as they were.
    MakeMove(pCopy, 0, 4, 1, 4);
    EXPECT_EQ(TextOf(board), "r...g/...../..g../...g./g...r r");
    FreeBoard(pCopy);
}

}  // namespace
