// SPDX-License-Identifier: GPL-3.0-or-later
// The end-of-game fill.
#include <gtest/gtest.h>

#include "engine/Fill.h"
#include "tests/support/EngineKit.h"

namespace {

// A board text before and after the fill; pszName becomes part of the test's name. The side letter
// at the end is the same in both texts, since the fill concerns cells only.
struct FillCase {
    const char* pszName;
    const char* pszBefore;
    const char* pszAfter;
};

void PrintTo(const FillCase& tc, std::ostream* pOut)
{
    *pOut << tc.pszBefore;
}

class EndFill : public testing::TestWithParam<FillCase> {};

TEST_P(EndFill, Gives)
{
    Board board = BoardFromText(GetParam().pszBefore);
    FillEndBoard(&board);
    EXPECT_EQ(TextOf(board), GetParam().pszAfter);
}

// The results depend on the order in which cells are visited, not on distance alone. In the
// corridor r...g the left piece gets b1 and c1 and the right one d1, and swapping the colours
// swaps only the letters. In CellPassedTooEarly, d5 touches e4, c4 touches d5 and b5 touches c4,
// yet b5 ends as a mark while the other two turn red.
INSTANTIATE_TEST_SUITE_P(
    Fill, EndFill,
    testing::Values(
        FillCase{"WalledInRegionStaysMarked", "..#rr/..#rr/###rr/rrrrr/rrrrr g", "++#rr/++#rr/###rr/rrrrr/rrrrr g"},
        FillCase{"CellPassedTooEarlyKeepsTheMark", "#.#.#/##.#r/#####/#####/##### g", "#+#r#/##r#r/#####/#####/##### g"},
        FillCase{"CorridorSplitByVisitingOrder", "#####/#####/#####/#####/r...g g", "#####/#####/#####/#####/rrrgg g"},
        FillCase{"CorridorSplitMirrored", "#####/#####/#####/#####/g...r g", "#####/#####/#####/#####/gggrr g"},
        FillCase{"NoEmptyCellUnchanged", "rgrgr/grgrg/rgrgr/grgrg/#g#r# r", "rgrgr/grgrg/rgrgr/grgrg/#g#r# r"},
        FillCase{"NoPieceAllMarked", "...../...../...../...../..... r", "+++++/+++++/+++++/+++++/+++++ r"},
        FillCase{"OpenBoardRedAndGreenOnRowZero", "...../...../...../...../r...g r", "rrrrr/rrrrr/rrrrr/rrrrr/rrrrg r"},
        FillCase{"OpenBoardGreenTopLeftRedBottomRight", "g..../...../...../...../....r r",
                 "ggggg/ggggg/ggggg/ggggg/ggggr r"},
        FillCase{"MarksAreRevisitedNotDescended", "+++++/+++++/+++++/+++++/++++r r", "+++++/+++++/+++++/rrrrr/rrrrr r"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.pszName); });

// A lone piece must win the full grid from any starting cell, on square and oblong boards alike.
TEST(Fill, SinglePieceTakesTheWholeOpenBoardWherever)
{
    for (int iRows = 5; iRows <= 9; iRows += 2) {
        for (int iCols = 5; iCols <= 9; iCols += 4) {
            for (int iCell = 0; iCell < iRows * iCols; iCell++) {
                // Zeroed cells count as empty, so the board holds nothing but the one piece placed
                // below.
                Board board{};
                board.iRows = iRows;
                board.iCols = iCols;
                // Red is to move while the piece is green: the piece's colour decides the fill,
                // not the side to move.
                board.iToMove = CELL_RED;
                // The running number is split into row and column: on a 5x9 board, cell 13 is row
                // 1, column 4.
                SetCellAt(&board, iCell / iCols, iCell % iCols, CELL_GREEN);
                FillEndBoard(&board);
                ASSERT_EQ(CountCells(&board, CELL_GREEN), iRows * iCols)
                    << iRows << "x" << iCols << " piece at " << iCell;
            }
        }
    }
}

TEST(Fill, LeavesTheFieldsAlone)
{
    Board board = BoardFromText("#####/#####/#####/#####/r...g g");
    // The fields get values that differ from a cleared board's, so a fill that reset or recomputed
    // them would be noticed.
    board.bFinished = 1;
    board.bValueKnown = 1;
    board.iValue = -3;
    FillEndBoard(&board);
    EXPECT_EQ(board.iToMove, CELL_GREEN);
    EXPECT_EQ(board.bFinished, 1);
    EXPECT_EQ(board.bValueKnown, 1);
    EXPECT_EQ(board.iValue, -3);
}

}  // namespace
