// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the board and the panels, asked as the layer asks: the
// board's size as a table, each cell's name (pieces, walls, empty cells, and while a piece is
// taken up with the keyboard or held with the mouse where it can grow or jump), a panel's name,
// and how a move is told.
#include <gtest/gtest.h>

#include <string>

#include "ViewFixture.h"

namespace {

class SpeechTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        board = BoardFromText("r.#..../......./......./...#.../......./......./......g r");
        Settle();
    }

    // The name of the cell in table terms: row 0 is the top row.
    static std::string Said(int iRowFromTop, int iCol)
    {
        ACCCELL cell{};
        cell.iRow = iRowFromTop;
        cell.iCol = iCol;
        if (WinSendMsg(hBoardWndClient, WM_QUERYACCCELL, MPFROMP(&cell), 0) == 0)
            return "(none)";
        return cell.szName;
    }

    static std::string Name(HWND hwnd)
    {
        char sz[160] = "";
        WinSendMsg(hwnd, WM_QUERYACCNAME, MPFROMP(sz), sizeof sz);
        return sz;
    }
};

TEST_F(SpeechTest, TheBoardIsATableOfNamedCells)
{
    const MRESULT mr = WinSendMsg(hBoardWndClient, WM_QUERYACCTABLE, 0, 0);
    EXPECT_EQ(SHORT1FROMMP(mr), 7);
    EXPECT_EQ(SHORT2FROMMP(mr), 7);
    EXPECT_EQ(Name(hBoardWndClient), "Board");
    const struct {
        int iRowFromTop, iCol;
        const char* pszSaid;
    } cases[] = {
        {0, 0, "a7, red"}, {0, 2, "c7, wall"}, {3, 3, "d4, wall"}, {6, 6, "g1, green"}, {4, 4, "e3, empty"},
        {7, 0, "(none)"},  {0, 7, "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Said(c.iRowFromTop, c.iCol), c.pszSaid) << c.iRowFromTop << ", " << c.iCol;
    EXPECT_EQ(Name(hRedWndClient), "Red: 1 piece, played by a person, to move");
    EXPECT_EQ(Name(hGreenWndClient), "Green: 1 piece, played by a person");
}

TEST_F(SpeechTest, APieceTakenUpSaysWhereItCanGrowOrJump)
{
    Key(PlatKey::Up, 3);     // from the middle, d4, to a7
    Key(PlatKey::Left, 3);
    Key(PlatKey::Space);
    EXPECT_EQ(Said(0, 0), "a7, red, taken up");
    EXPECT_EQ(Said(1, 1), "b6, empty, red can grow here");
    EXPECT_EQ(Said(2, 2), "c5, empty, red can jump here");
    EXPECT_EQ(Said(0, 2), "c7, wall");
    EXPECT_EQ(Said(0, 3), "d7, empty") << "three cells away: out of reach";
    Key(PlatKey::Escape);
    EXPECT_EQ(Said(0, 0), "a7, red");
    EXPECT_EQ(Said(1, 1), "b6, empty");
}

TEST_F(SpeechTest, ThePanelOfTheSideToMoveSaysWhenThePlayIsPaused)
{
    iTypeOfPlayer[CELL_RED] = iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    SetComputersPaused(1);
    EXPECT_EQ(Name(hRedWndClient), "Red: 1 piece, played by the computer, paused");
    EXPECT_EQ(Name(hGreenWndClient), "Green: 1 piece, played by the computer");
    SetComputersPaused(0);
    EXPECT_EQ(Name(hRedWndClient), "Red: 1 piece, played by the computer, to move");
}

TEST_F(SpeechTest, APieceHeldWithTheMouseSaysWhereItCanGo)
{
    const LONG x = iCellXSize / 2, y = 6 * iCellYSize + iCellYSize / 2;   // a7
    PlatMouseMove(hBoardWndClient, x, y);
    PlatMouseDown(hBoardWndClient, x, y);
    PlatMouseMove(hBoardWndClient, x + 3, y - 3);
    EXPECT_EQ(Said(0, 0), "a7, red, taken up");
    EXPECT_EQ(Said(1, 1), "b6, empty, red can grow here");
    EXPECT_EQ(Said(2, 2), "c5, empty, red can jump here");
    PlatMouseUp(hBoardWndClient, x + 3, y - 3);
    EXPECT_EQ(Said(1, 1), "b6, empty");
}

TEST_F(SpeechTest, AMoveThatEndsTheGameIsToldAsItWasPlayed)
{
    // Red jumps a7-c7 and turns green's only piece; the end fill then gives red every cell,
    // a7 among them, which must not make the jump sound like a grow.
    board = BoardFromText("r..g.../......./......./......./......./......./....... r");
    Settle();
    const auto pWatch = std::make_shared<DialogWatch>();
    WatchDialogs(pWatch);
    Key(PlatKey::Up, 3);   // from the middle, d4, to a7
    Key(PlatKey::Left, 3);
    Key(PlatKey::Space);
    Key(PlatKey::Right, 2);
    Key(PlatKey::Space);
    ASSERT_TRUE(SettleUntil([&] { return pWatch->cDialogs == 1; })) << "the game is over";
    pWatch->bStop = true;
    EXPECT_EQ(PlatAccAnnounced(hBoardWndClient), "red jumped from a7 to c7, 1 piece changed colour");
}

}  // namespace
