// SPDX-License-Identifier: GPL-3.0-or-later
// The position notation: the one text form of a board.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Notation.h"
#include "engine/Rules.h"

namespace {

TEST(Position, RoundTrip)
{
    // The texts cover the start, a 5x5 board with all five cell characters, and the largest size,
    // nine by nine. Both side letters occur.
    for (const char* pszText : {START_POSITION, "r.#+g/...../#...#/..g../g...r g",
                                "rrrrrrrrr/ggggggggg/#########/+++++++++/........./r.......g/g.......r/"
                                "........./......... r"}) {
        std::string sError;
        const auto board = ParsePosition(pszText, sError);
        // Stops here on a refusal, because the next line reads the board.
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
    // The first group of the text is the highest row and the last is row 0. So a1 is the first
    // character of the last group, and c5 the third of the first.
    EXPECT_EQ(CellAt(&*board, 0, 0), CELL_GREEN);   // a1
    EXPECT_EQ(CellAt(&*board, 4, 2), CELL_WALL);    // c5
    EXPECT_EQ(CellAt(&*board, 4, 3), CELL_MARK);    // d5
    // The 25 cells of the grid come first; the rest of the array must be empty and hold no stray
    // data.
    EXPECT_TRUE(std::all_of(board->Cells + 25, std::end(board->Cells), [](auto iCode) { return iCode == CELL_EMPTY; }));
    EXPECT_EQ(board->bValueKnown, 0);
    EXPECT_EQ(board->bFinished, 0);
}

// The same cells with a different side to move: green's a5 is walled in, while red's e1 has room.
// Parsing must therefore work out the flag for the side named in the text.
TEST(Position, FinishedSaysWhetherTheSideToMoveIsStuck)
{
    std::string sError;
    EXPECT_EQ(ParsePosition("g##../###../###../...../....r g", sError)->bFinished, 1);
    EXPECT_EQ(ParsePosition("g##../###../###../...../....r r", sError)->bFinished, 0);
}

class Malformed : public testing::TestWithParam<const char*> {};

// A refusal gives no board and a reason that is not empty and fits on one line, even when the
// offending character is a control character.
TEST_P(Malformed, IsRefusedWithAReason)
{
    std::string sError;
    EXPECT_FALSE(ParsePosition(GetParam(), sError));
    EXPECT_FALSE(sError.empty());
    EXPECT_EQ(sError.find('\n'), std::string::npos);
}

// The cases cover a missing or unknown side, spare spaces, four rows, a sixth row with a stray
// slash, uneven widths, unknown or capital letters, and sides of four or ten cells. In the last
// text the full stop ends the \x01 escape; a hex digit there would become part of it.
INSTANTIATE_TEST_SUITE_P(Position, Malformed,
                         testing::Values("", "r", "r...g/...../...../...../g...r", "r...g/...../...../...../g...r x",
                                         "r...g/...../...../...../g...r  r", "r...g/...../...../...../g...r r ",
                                         "r...g/...../...../g...r r", "r...g/...../...../...../g...r/..... r/",
                                         "r....g/...../...../...../g...r r", "r...g/...../..x../...../g...r r",
                                         "r...g/...../..R../...../g...r r", "rrrr/rrrr/rrrr/rrrr/rrrr r",
                                         "rrrrrrrrrr/...../...../...../..... r", "r...g/...../...../...../g...r/ r",
                                         "r...g/...../..\x01../...../g...r r"));

// The row comes first in the arguments but second in the name, and both count from zero: row 5,
// column 1 is b6.
TEST(Position, CellNames)
{
    EXPECT_EQ(CellName(0, 0), "a1");
    EXPECT_EQ(CellName(8, 8), "i9");
    EXPECT_EQ(CellName(5, 1), "b6");
}

TEST(Position, MovesAreNamedByTargetOrSourceAndTarget)
{
    std::string sError;
    const Board before = *ParsePosition("r...g/...../..g../...g./g...r r", sError);
    Board grow = before;
    // Growing from e1 to e2 also turns the green piece on d2 red. The name must come from the
    // newly filled cell and not from the turned one.
    MakeMove(&grow, 0, 4, 1, 4);
    EXPECT_EQ(DescribeMove(before, grow), "e2");
    Board jump = before;
    // The jump empties e1, and that vacated cell is what makes the name start with its source.
    MakeMove(&jump, 0, 4, 2, 3);
    EXPECT_EQ(DescribeMove(before, jump), "e1d3");
    // Equal boards have no move between them, which gives an empty text.
    EXPECT_EQ(DescribeMove(before, before), "");
}

// A move text and the cells it must stand for, in the order from row, from column, to row, to
// column.
struct MoveTextCase {
    const char* pszText;
    MoveCells move;
};

void PrintTo(const MoveTextCase& tc, std::ostream* pOut)
{
    *pOut << tc.pszText;
}

class MoveText : public testing::TestWithParam<MoveTextCase> {};

TEST_P(MoveText, NamesItsCells)
{
    std::string sError;
    const Board board = *ParsePosition("r...g/...../..g../...g./g...r r", sError);
    const auto move = ParseMove(board, GetParam().pszText, sError);
    // Without a move there is nothing to read below, so the test stops with the parser's reason.
    ASSERT_TRUE(move) << sError;
    const MoveCells want = GetParam().move;
    // The four numbers are compared as vectors, so a failure shows both moves in full.
    EXPECT_EQ((std::vector{move->iFromRow, move->iFromCol, move->iToRow, move->iToCol}),
              (std::vector{want.iFromRow, want.iFromCol, want.iToRow, want.iToCol}));
}

// With the target alone, the parser finds a neighbouring red piece as the source: e2 comes from
// e1, and b4 from a5. A grow may also be written in full, so e1e2 equals e2. A jump needs its
// source.
INSTANTIATE_TEST_SUITE_P(Notation, MoveText,
                         testing::Values(MoveTextCase{"e2", {0, 4, 1, 4}}, MoveTextCase{"e1e2", {0, 4, 1, 4}},
                                         MoveTextCase{"e1d3", {0, 4, 2, 3}}, MoveTextCase{"b4", {4, 0, 3, 1}},
                                         MoveTextCase{"a5c4", {4, 0, 3, 2}}));

class BadMoveText : public testing::TestWithParam<const char*> {};

// One input contains a line break itself, so a message that quoted it unchanged would fail the
// last check.
TEST_P(BadMoveText, IsRefusedInOneLine)
{
    std::string sError;
    const Board board = *ParsePosition("r...g/...../..g../...g./g...r r", sError);
    EXPECT_FALSE(ParseMove(board, GetParam(), sError));
    EXPECT_FALSE(sError.empty());
    EXPECT_EQ(sError.find('\n'), std::string::npos);
}

// Green's piece, a cell without a neighbouring red piece, a target three away, a full target,
// off the board, malformed.
INSTANTIATE_TEST_SUITE_P(Notation, BadMoveText,
                         testing::Values("a1b2", "c1", "e1e4", "e1d2", "f1", "e0", "", "e", "e1d", "e1d3x", "E2",
                                         "e1\nd3"));

}  // namespace
