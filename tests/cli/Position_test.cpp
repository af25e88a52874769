// The position notation shared by zymora-cli and the tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/Rules.h"
#include "tools/cli/Position.h"

namespace {

TEST(Position, RoundTrip)
{
    // Together the texts hold every kind of cell, both sides to move, and the smallest and the
    // largest board, 5 by 5 and 9 by 9.
    for (const char* pszText : {START_POSITION, "r.#+g/...../#...#/..g../g...r g",
                                "rrrrrrrrr/ggggggggg/#########/+++++++++/........./r.......g/g.......r/"
                                "........./......... r"}) {
        std::string sError;
        const auto board = ParsePosition(pszText, sError);
        ASSERT_TRUE(board) << pszText << ": " << sError;
        EXPECT_EQ(FormatPosition(*board), pszText);
    }
}

TEST(Position, ParsedBoardIsComplete)
{
    std::string sError;
    const auto board = ParsePosition("r.#+g/...../#...#/..g../g...r g", sError);
    ASSERT_TRUE(board) << sError;
    EXPECT_EQ(board->iRows, 5);
    EXPECT_EQ(board->iCols, 5);
    EXPECT_EQ(board->iToMove, CELL_GREEN);
    // The text starts with the top row but Cells starts with the bottom one: a1 is index 0, and
    // c5, in the first row of the text, is 5 * 4 + 2 = 22.
    EXPECT_EQ(board->Cells[0], CELL_GREEN);                 // a1
    EXPECT_EQ(board->Cells[5 * 4 + 2], CELL_WALL);          // c5
    EXPECT_EQ(board->Cells[5 * 4 + 3], CELL_MARK);          // d5
    // A 5 by 5 board uses indexes 0 to 24; the rest of the fixed array must be empty and not left
    // unset.
    for (int i = 25; i < MAX_CELLS; i++)
        EXPECT_EQ(board->Cells[i], CELL_EMPTY);
    EXPECT_EQ(board->bValueKnown, 0);
    EXPECT_EQ(board->bFinished, 0);
}

TEST(Position, FinishedSaysWhetherTheSideToMoveIsStuck)
{
    std::string sError;
    // Green on a5 has only walls within two cells. With the same board and red to move the flag is
    // 0, since e1 has free neighbours.
    EXPECT_EQ(ParsePosition("g##../###../###../...../....r g", sError)->bFinished, 1);
    EXPECT_EQ(ParsePosition("g##../###../###../...../....r r", sError)->bFinished, 0);
}

class Malformed : public testing::TestWithParam<const char*> {};

TEST_P(Malformed, IsRefusedWithAReason)
{
    std::string sError;
    EXPECT_FALSE(ParsePosition(GetParam(), sError));
    EXPECT_FALSE(sError.empty());
    // The reason has to fit into a one-line error message, so it may not contain a line end.
    EXPECT_EQ(sError.find('\n'), std::string::npos);
}

// Besides wrong sizes, the cases cover a doubled blank, a trailing blank, a trailing slash, a
// capital R and a control byte.
INSTANTIATE_TEST_SUITE_P(Position, Malformed,
                         testing::Values("", "r", "r...g/...../...../...../g...r", "r...g/...../...../...../g...r x",
                                         "r...g/...../...../...../g...r  r", "r...g/...../...../...../g...r r ",
                                         "r...g/...../...../g...r r", "r...g/...../...../...../g...r/..... r/",
                                         "r....g/...../...../...../g...r r", "r...g/...../..x../...../g...r r",
                                         "r...g/...../..R../...../g...r r", "rrrr/rrrr/rrrr/rrrr/rrrr r",
                                         "rrrrrrrrrr/...../...../...../..... r", "r...g/...../...../...../g...r/ r",
                                         "r...g/...../..\x01../...../g...r r"));

TEST(Position, CellNames)
{
    EXPECT_EQ(CellName(0, 0), "a1");
    EXPECT_EQ(CellName(8, 8), "i9");
    // The row comes first and both numbers start at 0: row 5 and column 1 give "b6".
    EXPECT_EQ(CellName(5, 1), "b6");
}

TEST(Position, MovesAreNamedByTargetOrSourceAndTarget)
{
    std::string sError;
    const Board before = *ParsePosition("r...g/...../..g../...g./g...r r", sError);
    Board grow = before;
    // Source row and column, then target row and column: e1 to e2 here, and e1 to d3 in the jump
    // below. The name is worked out from the boards before and after, so two equal boards give an
    // empty one.
    MakeMove(&grow, 0, 4, 1, 4);
    EXPECT_EQ(DescribeMove(before, grow), "e2");
    Board jump = before;
    MakeMove(&jump, 0, 4, 2, 3);
    EXPECT_EQ(DescribeMove(before, jump), "e1d3");
    EXPECT_EQ(DescribeMove(before, before), "");
}

}  // namespace
