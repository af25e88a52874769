// SPDX-License-Identifier: GPL-3.0-or-later
// What the board window paints: boxes, outlines, pieces, walls and fill marks.
#include "tests/view/ViewFixture.h"

namespace {

using PaintTest = ViewTest;

bool Is(const PlatImage& image, LONG x, LONG y, LONG lColour)
{
    return SameRgb(image.At(x, y), Colour(lColour));
}

// The rim of an ellipse may be smoothed: near black will do there.
bool IsDark(const PlatImage& image, LONG x, LONG y)
{
    const Rgb rgb = image.At(x, y);
    return rgb.r + rgb.g + rgb.b < 120;
}

// Cells of 50 by 40: row 0, column 0 spans (0, 0) to (49, 39), its centre is (24, 19) and a
// piece there has radii 20 and 16.
TEST_F(PaintTest, PieceIsAnOutlinedEllipseAtTheCellCentre)
{
    board = BoardFromText("......./......./......./......./......./.g...../r...... r");
    WinInvalidateRect(hBoardWndClient, nullptr, FALSE);
    const PlatImage image = PlatGrabWindow(hBoardWndClient);

    // The box: black outline on the cell's own outermost pixels, pale grey inside.
    for (const POINTL& ptl : {POINTL{0, 0}, POINTL{49, 39}, POINTL{0, 39}, POINTL{49, 0}, POINTL{25, 0}, POINTL{49, 20}})
        EXPECT_TRUE(Is(image, ptl.x, ptl.y, CLR_BLACK)) << ptl.x << "," << ptl.y;
    EXPECT_TRUE(Is(image, 1, 1, CLR_PALEGRAY));
    EXPECT_TRUE(Is(image, 48, 38, CLR_PALEGRAY));

    // The ellipse: red inside the radii, a black rim at them, the box beyond.
    EXPECT_TRUE(Is(image, 24, 19, CLR_RED));
    EXPECT_TRUE(Is(image, 24 + 17, 19, CLR_RED));
    EXPECT_TRUE(Is(image, 24 - 17, 19, CLR_RED));
    EXPECT_TRUE(Is(image, 24, 19 + 13, CLR_RED));
    EXPECT_TRUE(Is(image, 24, 19 - 13, CLR_RED));
    EXPECT_TRUE(IsDark(image, 24 + 20, 19));
    EXPECT_TRUE(IsDark(image, 24 - 20, 19));
    EXPECT_TRUE(IsDark(image, 24, 19 + 16));
    EXPECT_TRUE(IsDark(image, 24, 19 - 16));
    EXPECT_TRUE(Is(image, 24 + 22, 19, CLR_PALEGRAY));
    EXPECT_TRUE(Is(image, 24 - 22, 19, CLR_PALEGRAY));
    EXPECT_TRUE(Is(image, 24, 19 + 18, CLR_PALEGRAY));
    EXPECT_TRUE(Is(image, 24, 19 - 18, CLR_PALEGRAY));

    // Row 1, column 1: centre (74, 59), the same radii, in green.
    EXPECT_TRUE(Is(image, 74, 59, CLR_GREEN));
    EXPECT_TRUE(Is(image, 74 + 17, 59, CLR_GREEN));
    EXPECT_TRUE(Is(image, 74, 59 + 13, CLR_GREEN));
    EXPECT_TRUE(Is(image, 74 + 22, 59, CLR_PALEGRAY));

    // Neighbouring outlines make a line two pixels wide; an empty cell is a bare box.
    EXPECT_TRUE(Is(image, 49, 60, CLR_BLACK));
    EXPECT_TRUE(Is(image, 50, 60, CLR_BLACK));
    EXPECT_TRUE(Is(image, 124, 59, CLR_PALEGRAY));
}

TEST_F(PaintTest, WallIsADarkYellowBoxWithoutAPiece)
{
    board = BoardFromText("......./......./......./......./......./......./.#..... r");
    WinInvalidateRect(hBoardWndClient, nullptr, FALSE);
    const PlatImage image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(Is(image, 74, 19, CLR_DARKYELLOW));
    EXPECT_TRUE(Is(image, 51, 1, CLR_DARKYELLOW));
    EXPECT_TRUE(Is(image, 50, 0, CLR_BLACK));
    EXPECT_TRUE(Is(image, 99, 39, CLR_BLACK));
}

// A fill mark belongs to nobody: it looks like an empty cell wherever it is painted, first
// (top right) or after a piece or a wall.
TEST_F(PaintTest, MarkLooksLikeAnEmptyCell)
{
    board = BoardFromText("....r#+/......./......./......./......./......./r+g+#+. r");
    WinInvalidateRect(hBoardWndClient, nullptr, FALSE);
    const PlatImage image = PlatGrabWindow(hBoardWndClient);
    const POINTL aMarks[] = {{6, 6}, {0, 1}, {0, 3}, {0, 5}};   // row, column
    for (const POINTL& cell : aMarks) {
        const LONG x0 = cell.y * 50;
        const LONG y0 = cell.x * 40;
        EXPECT_TRUE(Is(image, x0 + 24, y0 + 19, CLR_PALEGRAY)) << "row " << cell.x << ", column " << cell.y;
        EXPECT_TRUE(Is(image, x0 + 2, y0 + 2, CLR_PALEGRAY)) << "row " << cell.x << ", column " << cell.y;
        EXPECT_TRUE(Is(image, x0, y0, CLR_BLACK)) << "row " << cell.x << ", column " << cell.y;
    }
}

TEST_F(PaintTest, SmallCellsCentreAndRadii)
{
    board = BoardFromText("......./......./......./......./......./......./r...... r");
    SizeBoard(49, 49);   // cells of 7 by 7: centre 3 in, radii 2
    const PlatImage image = PlatGrabWindow(hBoardWndClient);
    ASSERT_EQ(iCellXSize, 7);
    EXPECT_TRUE(Is(image, 3, 3, CLR_RED));
    EXPECT_TRUE(Is(image, 0, 0, CLR_BLACK));
    EXPECT_TRUE(Is(image, 6, 6, CLR_BLACK));
}

}  // namespace
