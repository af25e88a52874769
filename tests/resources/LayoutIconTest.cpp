// SPDX-License-Identifier: GPL-3.0-or-later
// The board type icons show InitMainBoard's 7 by 7 start layouts cell for cell.
#include <gtest/gtest.h>


#include "dialogs/Ids.h"
#include "engine/Globals.h"
#include "tests/resources/Pictures.h"

namespace {

// Cell (row, col), row 0 at the bottom, covers 3 by 3 pixels inside the grid.
char CellLetter(const PictureDef& pic, int iRow, int iCol, bool* pbUniform)
{
    // One clear pixel and two of frame come before the first cell, and a cell with its line takes
    // four. Column 6 therefore starts at 3 + 24 = 27 and ends at 29, just before the frame.
    const std::int32_t x0 = 3 + 4 * iCol, y0 = 3 + 4 * iRow;
    // The lower-left pixel speaks for the cell; the other eight are compared with it, and a
    // mismatch is reported through pbUniform rather than by the return value.
    const char ch = PixelAt(pic, x0, y0);
    *pbUniform = true;
    for (std::int32_t dy = 0; dy < 3; ++dy) {
        for (std::int32_t dx = 0; dx < 3; ++dx) *pbUniform = *pbUniform && PixelAt(pic, x0 + dx, y0 + dy) == ch;
    }
    return ch;
}

// Puts the engine's cell codes into the pictures' letters, an empty cell being a clear one. Codes
// without a letter give '?'.
char LetterOf(std::int8_t code)
{
    switch (code) {
    case CELL_EMPTY: return '.';
    case CELL_RED: return 'R';
    case CELL_GREEN: return 'G';
    case CELL_WALL: return 'D';
    default: return '?';
    }
}

struct Type {
    int iBoardType;
    std::uint32_t idIcon;
};

TEST(BoardTypeIcons, MatchTheStartLayoutsCellForCell)
{
    Board board{};
    // The engine works on its board through this global, so it points at the local one for the
    // length of the test.
    MainBoard = &board;
    for (const Type& t : {Type{BOARD_STANDARD, IDI_STANDARD}, Type{BOARD_COURTYARD, IDI_COURTYARD},
                          Type{BOARD_ARENA, IDI_ARENA}, Type{BOARD_PASTURES, IDI_PASTURES}}) {
        const PictureDef* pPic = FindPictureDef(RT_POINTER, t.idIcon);
        ASSERT_NE(pPic, nullptr) << t.idIcon;
        // Size and board type are set before InitMainBoard for each type, because the same board
        // is used for all four.
        board.iRows = 7;
        board.iCols = 7;
        iBoardType = t.iBoardType;
        InitMainBoard();
        for (int iRow = 0; iRow < 7; ++iRow) {
            for (int iCol = 0; iCol < 7; ++iCol) {
                bool bUniform = false;
                const char ch = CellLetter(*pPic, iRow, iCol, &bUniform);
                EXPECT_TRUE(bUniform) << t.idIcon << " cell " << iRow << ", " << iCol << " is one colour";
                EXPECT_EQ(ch, LetterOf(CellAt(&board, iRow, iCol))) << t.idIcon << " cell " << iRow << ", " << iCol;
            }
        }
    }
    // The local board is about to go, so the global must not keep pointing at it; the board type
    // is put back for later tests.
    MainBoard = nullptr;
    iBoardType = BOARD_STANDARD;
}

// Checks the corners against fixed letters without asking the engine, so a layout and its icon
// changed together would still be noticed. The top left cell, row 6 and column 0, starts at pixel
// 3, 27.
TEST(BoardTypeIcons, RedTopLeftAndBottomRightGreenTheOtherCorners)
{
    // As the board shows a new game: row 6 is the top row.
    for (std::uint32_t id : {IDI_STANDARD, IDI_COURTYARD, IDI_ARENA, IDI_PASTURES}) {
        const PictureDef* pPic = FindPictureDef(RT_POINTER, id);
        ASSERT_NE(pPic, nullptr);
        bool bUniform = false;
        EXPECT_EQ(CellLetter(*pPic, 6, 0, &bUniform), 'R') << id;
        EXPECT_EQ(CellLetter(*pPic, 0, 6, &bUniform), 'R') << id;
        EXPECT_EQ(CellLetter(*pPic, 6, 6, &bUniform), 'G') << id;
        EXPECT_EQ(CellLetter(*pPic, 0, 0, &bUniform), 'G') << id;
    }
}

}  // namespace
