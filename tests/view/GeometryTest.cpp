// SPDX-License-Identifier: GPL-3.0-or-later
// Cell size, window position to cell, and which cells a change repaints.
#include "engine/Rules.h"
#include "tests/view/ViewFixture.h"

namespace {

using GeometryTest = ViewTest;

// Box colour of a cell as painted: dark yellow for a wall, pale grey otherwise.
Rgb BoxColour(const PlatImage& image, int iRow, int iCol)
{
    return image.At(iCol * iCellXSize + 3, iRow * iCellYSize + 3);
}

struct PosCase {
    int x, y;
    int iOnBoard, iRow, iCol;
};

TEST_F(GeometryTest, SizeGivesTheCellSize)
{
    EXPECT_EQ(iCellXSize, 50);
    EXPECT_EQ(iCellYSize, 40);
}

TEST_F(GeometryTest, FindBoardPosReadsUnsignedCoordinates)
{
    SizeBoard(352, 280);
    Settle();
    ASSERT_EQ(iCellXSize, 50);
    const PosCase cases[] = {
        {0, 0, 1, 0, 0},          // bottom-left cell
        {349, 279, 1, 6, 6},      // top-right cell
        {349, 0, 1, 0, 6},
        {350, 0, 0, 0, 7},        // the strip the division leaves over
        {351, 10, 0, 0, 7},
        {-1, 10, 0, 0, 1310},     // reads as 65535
        {10, -1, 0, 1638, 0},
        {120, 95, 1, 2, 2},
    };
    for (const PosCase& c : cases) {
        int iRow = -99;
        int iCol = -99;
        const int iOnBoard = FindBoardPos(MPFROM2SHORT(static_cast<USHORT>(c.x), static_cast<USHORT>(c.y)), &iRow, &iCol);
        EXPECT_EQ(iOnBoard, c.iOnBoard) << c.x << "," << c.y;
        EXPECT_EQ(iRow, c.iRow) << c.x << "," << c.y;
        EXPECT_EQ(iCol, c.iCol) << c.x << "," << c.y;
    }
}

TEST_F(GeometryTest, ZeroSizeReportsEveryPositionOutside)
{
    SizeBoard(350, 0);
    Settle();
    ASSERT_EQ(iCellYSize, 0);
    int iRow = -99;
    int iCol = -99;
    EXPECT_EQ(FindBoardPos(MPFROM2SHORT(10, 0), &iRow, &iCol), 0);
    EXPECT_EQ(iRow, -99);   // nothing is computed, nothing written
    EXPECT_EQ(iCol, -99);
}

TEST_F(GeometryTest, InvalidateCellRepaintsThatCellOnly)
{
    PlatGrabWindow(hBoardWndClient);
    SetCellAt(&board, 1, 2, CELL_WALL);
    SetCellAt(&board, 1, 3, CELL_WALL);   // its neighbour, not invalidated
    InvalidateCell(hBoardWndClient, 1, 2);
    const PlatImage image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(SameRgb(BoxColour(image, 1, 2), Colour(CLR_DARKYELLOW)));
    EXPECT_TRUE(SameRgb(image.At(148, 78), Colour(CLR_DARKYELLOW)));   // up to the cell's inner corner
    EXPECT_TRUE(SameRgb(BoxColour(image, 1, 3), Colour(CLR_PALEGRAY)));
    EXPECT_TRUE(SameRgb(BoxColour(image, 1, 1), Colour(CLR_PALEGRAY)));
    EXPECT_TRUE(SameRgb(BoxColour(image, 2, 2), Colour(CLR_PALEGRAY)));
}

// The board painted as all walls; then MainBoard changes without a repaint and only the
// cells that differ from the older board may show it.
class DifferencesTest : public ViewTest {
protected:
    int CountRepainted(const Board& older)
    {
        const Board now = board;
        board = BoardFromText("#######/#######/#######/#######/#######/#######/####### r");
        WinInvalidateRect(hBoardWndClient, nullptr, FALSE);
        PlatGrabWindow(hBoardWndClient);
        board = now;
        InvalidateDifferences(hBoardWndClient, &older);
        const PlatImage image = PlatGrabWindow(hBoardWndClient);
        int cRepainted = 0;
        for (int iRow = 0; iRow < 7; iRow++) {
            for (int iCol = 0; iCol < 7; iCol++) {
                const bool bRepainted = !SameRgb(BoxColour(image, iRow, iCol), Colour(CLR_DARKYELLOW));
                const bool bDiffers = CellAt(&older, iRow, iCol) != CellAt(&board, iRow, iCol);
                EXPECT_EQ(bRepainted, bDiffers) << "row " << iRow << ", column " << iCol;
                cRepainted += bRepainted ? 1 : 0;
            }
        }
        return cRepainted;
    }
};

TEST_F(DifferencesTest, EqualBoardsRepaintNothing)
{
    board = BoardFromText("r.....g/......./......./......./......./......./g.....r r");
    const Board older = board;
    EXPECT_EQ(CountRepainted(older), 0);
}

TEST_F(DifferencesTest, AJumpConvertingTwoRepaintsFour)
{
    board = BoardFromText("......./......./......./..g..../...g.../......./r...... r");
    const Board start = board;
    MakeMove(&board, 0, 0, 2, 2);
    EXPECT_EQ(CountRepainted(start), 4);   // target, emptied source, two converted
}

TEST_F(DifferencesTest, AGrowConvertingTwoRepaintsThree)
{
    board = BoardFromText("......./......./......./......./.g...../..g..../r...... r");
    const Board start = board;
    MakeMove(&board, 0, 0, 1, 1);
    EXPECT_EQ(CountRepainted(start), 3);
}

TEST_F(DifferencesTest, AFillMarkCountsAsAChange)
{
    board = BoardFromText("r.....g/......./......./......./......./......./g.....r r");
    const Board older = board;
    SetCellAt(&board, 3, 3, CELL_MARK);
    EXPECT_EQ(CountRepainted(older), 1);
}

}  // namespace
