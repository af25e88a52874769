// SPDX-License-Identifier: GPL-3.0-or-later
// The game under a real Wayland compositor (weston's headless backend, started by
// UnderWeston.sh): the main window opens and paints the board, a person's drag with the mouse
// is played on the board, and the take-down ends cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Interface.h"
#include "engine/Board.h"
#include "engine/Globals.h"
#include "platform/Colours.h"
#include "platform/Testing.h"
#include "view/View.h"

namespace {

POINTL CellCentre(int iRow, int iCol)
{
    return {iCol * iCellXSize + iCellXSize / 2, iRow * iCellYSize + iCellYSize / 2};
}

bool IsColour(Rgb rgb, LONG lColour)
{
    const Rgb want = RgbFromColourIndex(lColour);
    return rgb.r == want.r && rgb.g == want.g && rgb.b == want.b;
}

TEST(Wayland, MainWindowPaintsTheBoardTakesAMoveAndCloses)
{
    ASSERT_EQ(std::string(std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : ""), "wayland");
    InitGlobals();
    OpenInterface();
    PlatProcessEvents();

    // Red's piece in the top-left corner, painted inside its pale grey cell.
    const PlatImage board = PlatGrabWindow(hBoardWndClient);
    ASSERT_GT(board.cx, 0) << "the board window was not painted";
    const POINTL ptlRed = CellCentre(6, 0);
    EXPECT_TRUE(IsColour(board.At(ptlRed.x, ptlRed.y), CLR_RED));
    EXPECT_TRUE(IsColour(board.At(ptlRed.x - iCellXSize / 2 + 2, ptlRed.y), CLR_PALEGRAY));

    // A grow from the top-left corner down and to the right.
    const POINTL ptlTo = CellCentre(5, 1);
    PlatMouseMove(hBoardWndClient, ptlRed.x, ptlRed.y);
    PlatMouseDown(hBoardWndClient, ptlRed.x, ptlRed.y);
    PlatMouseMove(hBoardWndClient, ptlTo.x, ptlTo.y);
    PlatMouseUp(hBoardWndClient, ptlTo.x, ptlTo.y);
    PlatProcessEvents();
    const Board* pBoard = MainBoard;
    EXPECT_EQ(CellAt(pBoard, 5, 1), CELL_RED);
    EXPECT_EQ(CellAt(pBoard, 6, 0), CELL_RED);

    CloseInterface();
}

}  // namespace
