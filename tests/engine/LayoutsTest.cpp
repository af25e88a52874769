// SPDX-License-Identifier: GPL-3.0-or-later
// Start layouts of every board type.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/Rules.h"
#include "tests/support/EngineKit.h"

namespace {

// Walls within the current grid; cells stored beyond rows times columns are not counted.
int CountWalls(const Board& board)
{
    return CountCells(&board, CELL_WALL);
}

// Builds names such as "Courtyard5x9" for test names and failure messages. The type indexes the
// array directly, so it must lie between 0 and 5. Types 0 and 5 have entries because the wall
// counts also try values just outside the four real types.
std::string CaseName(int iType, int iRows, int iCols)
{
    const char* const apszTypes[] = {"Type0", "Standard", "Courtyard", "Arena", "Pastures", "Type5"};
    return std::string(apszTypes[iType]) + std::to_string(iRows) + "x" + std::to_string(iCols);
}

// One layout and its full drawing. The text runs from the highest row down to row 0 and ends with
// the side to move.
struct PictureCase {
    int iType;
    int iRows;
    int iCols;
    const char* pszText;
};

void PrintTo(const PictureCase& tc, std::ostream* pOut)
{
    *pOut << CaseName(tc.iType, tc.iRows, tc.iCols);
}

class LayoutPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(LayoutPicture, MatchesTheDrawing)
{
    const auto& tc = GetParam();
    EXPECT_EQ(TextOf(LayOut(tc.iType, tc.iRows, tc.iCols)), tc.pszText);
}

// The drawings fix where walls stand, including how the pattern adapts to the size. A courtyard is
// a ring one cell in from the edge. In the pastures an odd side has a single middle line of walls
// (r..#..g at 7x7), an even side a double one (r..##..g at 8x8).
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutPicture,
    testing::Values(
        PictureCase{BOARD_STANDARD, 7, 7, "r.....g/......./......./......./......./......./g.....r r"},
        PictureCase{BOARD_COURTYARD, 7, 7, "r.....g/.#####./.#...#./.#...#./.#...#./.#####./g.....r r"},
        PictureCase{BOARD_ARENA, 7, 7, "r.#.#.g/.#...#./#.....#/......./#.....#/.#...#./g.#.#.r r"},
        PictureCase{BOARD_PASTURES, 7, 7, "r..#..g/...#.../......./##...##/......./...#.../g..#..r r"},
        PictureCase{BOARD_COURTYARD, 5, 9, "r.......g/.#######./.#.....#./.#######./g.......r r"},
        PictureCase{BOARD_ARENA, 5, 9, "r.#...#.g/.#.....#./#.......#/.#.....#./g.#...#.r r"},
        PictureCase{BOARD_PASTURES, 5, 9, "r...#...g/........./###...###/........./g...#...r r"},
        PictureCase{BOARD_PASTURES, 6, 6, "r.##.g/..##../##..##/##..##/..##../g.##.r r"},
        PictureCase{BOARD_PASTURES, 8, 8,
                    "r..##..g/...##.../......../##....##/##....##/......../...##.../g..##..r r"}),
    [](const auto& caseInfo) { return CaseName(caseInfo.param.iType, caseInfo.param.iRows, caseInfo.param.iCols); });

// A layout of which only the number of walls is checked, for sizes mostly without a drawing.
struct WallCase {
    int iType;
    int iRows;
    int iCols;
    int iWalls;
};

void PrintTo(const WallCase& tc, std::ostream* pOut)
{
    *pOut << CaseName(tc.iType, tc.iRows, tc.iCols) << " walls " << tc.iWalls;
}

class LayoutWalls : public testing::TestWithParam<WallCase> {};

TEST_P(LayoutWalls, Count)
{
    const auto& tc = GetParam();
    EXPECT_EQ(CountWalls(LayOut(tc.iType, tc.iRows, tc.iCols)), tc.iWalls);
}

// A courtyard ring has 2 * (rows - 2) + 2 * (columns - 2) - 4 walls: 3x3 less its centre gives 8
// at 5x5, and 10 + 10 - 4 = 16 at 7x7. Types 0 and 5 must give an open board, not fail.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutWalls,
                         testing::Values(WallCase{BOARD_COURTYARD, 5, 5, 8}, WallCase{BOARD_COURTYARD, 7, 7, 16},
                                         WallCase{BOARD_ARENA, 6, 6, 12}, WallCase{BOARD_ARENA, 9, 9, 12},
                                         WallCase{BOARD_ARENA, 6, 9, 12}, WallCase{BOARD_ARENA, 5, 9, 10},
                                         WallCase{BOARD_ARENA, 5, 5, 8}, WallCase{BOARD_PASTURES, 5, 5, 4},
                                         WallCase{BOARD_PASTURES, 9, 9, 12}, WallCase{0, 7, 7, 0},
                                         WallCase{5, 7, 7, 0}),
                         [](const auto& caseInfo) {
                             return CaseName(caseInfo.param.iType, caseInfo.param.iRows, caseInfo.param.iCols);
                         });

TEST(Layouts, PastureWallsAt5By5)
{
    EXPECT_EQ(TextOf(LayOut(BOARD_PASTURES, 5, 5)), "r.#.g/...../#...#/...../g.#.r r");
}

// Runs through four types and 25 sizes, 100 boards. Row 0 is the last group of the text, so red at
// (0, iCols - 1) appears at the bottom right of a drawing.
TEST(Layouts, EverySizeAndTypeStartsWithFourCornersAndRedToMove)
{
    for (int iType = BOARD_STANDARD; iType <= BOARD_PASTURES; iType++) {
        for (int iRows = 5; iRows <= 9; iRows++) {
            for (int iCols = 5; iCols <= 9; iCols++) {
                const Board board = LayOut(iType, iRows, iCols);
                // Adds the drawing to any failure below, which would otherwise not say which of
                // the boards it was.
                SCOPED_TRACE(TextOf(board));
                EXPECT_EQ(CellAt(&board, 0, iCols - 1), CELL_RED);
                EXPECT_EQ(CellAt(&board, iRows - 1, 0), CELL_RED);
                EXPECT_EQ(CellAt(&board, 0, 0), CELL_GREEN);
                EXPECT_EQ(CellAt(&board, iRows - 1, iCols - 1), CELL_GREEN);
                EXPECT_EQ(board.iToMove, CELL_RED);
                EXPECT_EQ(board.bFinished, 0);
                EXPECT_EQ(board.bValueKnown, 0);
                // IsGameOver takes a board it may write to, so it gets a copy of the const one.
                Board copy = board;
                EXPECT_EQ(IsGameOver(&copy), 0) << "red has a move at the start";
            }
        }
    }
}

TEST(Layouts, LeftoversBeyondTheGridAndTheValueStayFlagsClear)
{
    Board board{};
    // Walls serve as a filler that is easy to recognise: they must vanish inside the grid and
    // survive outside it.
    std::fill(std::begin(board.Cells), std::end(board.Cells), CELL_WALL);
    board.iRows = 5;
    board.iCols = 6;
    board.bFinished = 1;
    board.bValueKnown = 1;
    board.iValue = 42;
    // The global points at a local board here, so it has to be reset to null before the test
    // returns.
    MainBoard = &board;
    bGameOver = 1;
    InitMainBoard();
    MainBoard = nullptr;
    // Cells are stored row after row without gaps, so a 5x6 grid takes the first 30 and the
    // untouched rest starts at index 30.
    EXPECT_TRUE(std::all_of(board.Cells + 5 * 6, std::end(board.Cells), [](auto iCode) { return iCode == CELL_WALL; }));
    EXPECT_EQ(board.iValue, 42);
    EXPECT_EQ(board.bFinished, 0);
    EXPECT_EQ(board.bValueKnown, 0);
    EXPECT_EQ(bGameOver.load(), 0);
    EXPECT_EQ(CountWalls(board), 0);   // within the grid
}

TEST(Layouts, ChangeOfSizeLeavesNothingOfTheEarlierGame)
{
    // Leaves courtyard walls in the cells of a 9x9 grid, 81 in number, for the smaller game to
    // inherit.
    Board board = LayOut(BOARD_COURTYARD, 9, 9);
    MainBoard = &board;
    iBoardType = BOARD_STANDARD;
    // The size is read from the board itself, so it must be set before InitMainBoard runs.
    board.iRows = 5;
    board.iCols = 7;
    InitMainBoard();
    EXPECT_EQ(TextOf(board), "r.....g/......./......./......./g.....r r");
    // Back to 9x9: the 5x7 game used only the first 35 cells, so old courtyard walls may still lie
    // behind them. They come into the grid again here and must be cleared.
    board.iRows = 9;
    board.iCols = 9;
    InitMainBoard();
    MainBoard = nullptr;
    EXPECT_EQ(TextOf(board), TextOf(LayOut(BOARD_STANDARD, 9, 9)));
}

}  // namespace
