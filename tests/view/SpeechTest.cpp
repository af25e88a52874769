// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the board and the panels, asked as the layer asks: the
// board's size as a table, each cell's name (pieces, walls, empty cells, and while a piece is
// taken up with the keyboard or held with the mouse where it can grow or jump), a panel's name,
// and how a move is told.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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
    EXPECT_EQ(Name(hBoardWndClient), "Board, 7 by 7; red played by a person, green played by a person; red to move");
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
    bThinking = 1;   // a search that has found its move waits for the play to resume
    EXPECT_EQ(Name(hRedWndClient), "Red: 1 piece, played by the computer, paused");
    SetComputersPaused(0);
    EXPECT_EQ(Name(hRedWndClient), "Red: 1 piece, played by the computer, thinking");
    bThinking = 0;
    SetComputersPaused(1);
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
    const std::vector<std::string> heard = PlatAccAnnouncements(hBoardWndClient);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[heard.size() - 2], "red jumped from a7 to c7, 1 piece changed colour: d7")
        << "the move, before the end, without the counts the end fill changes";
    EXPECT_EQ(heard.back(), "Game over, red wins; red 49 pieces, green 0 pieces");
}

TEST_F(SpeechTest, AMoveIsToldWithThePiecesItTurnedByCellAndTheCounts)
{
    board = BoardFromText("r.g..../.r...../..g..../..g..../......./......./......g r");
    Settle();
    CursorTo(5, 1);   // b6
    Key(PlatKey::Space);
    Key(PlatKey::Right);   // c6: turns c7, c5 (and not c4, two rows away)
    Key(PlatKey::Space);
    EXPECT_EQ(PlatAccAnnounced(hBoardWndClient),
              "red grew to c6, 2 pieces changed colour: c7, c5; red 5 pieces, green 2 pieces");
    EXPECT_EQ(Said(1, 2), "c6, red, last move");
    EXPECT_EQ(Said(0, 2), "c7, red") << "a piece it turned is not the move's own cell";
    Key(PlatKey::L);
    EXPECT_EQ(PlatAccAnnounced(hBoardWndClient), "Last move: red grew to c6, 2 pieces changed colour: c7, c5");
}

TEST_F(SpeechTest, EveryKeyOnTheBoardIsAnswered)
{
    // The cursor starts at d4; red at a7, green at g1.
    const struct {
        std::vector<PlatKey> keys;
        const char* pszSaid;
    } steps[] = {
        {{PlatKey::Space}, "d4, wall: nothing to take up"},
        {{PlatKey::Up, PlatKey::Up, PlatKey::Up, PlatKey::Up}, "d7, empty: edge of the board"},
        {{PlatKey::Left, PlatKey::Left, PlatKey::Left, PlatKey::Space}, "a7, red, taken up"},
        {{PlatKey::Space}, "a7, red, put down"},
        {{PlatKey::Space, PlatKey::Escape}, "a7, red, put down"},
        {{PlatKey::Space, PlatKey::Right, PlatKey::Right, PlatKey::Right, PlatKey::Space},
         "d7, empty: no move there, the piece is put down"},
        {{PlatKey::T}, "red 1 piece, green 1 piece; red to move"},
        {{PlatKey::L}, "No move yet"},
        {{PlatKey::CtrlZ}, "Nothing to take back"},
    };
    for (const auto& step : steps) {
        for (const PlatKey key : step.keys)
            Key(key);
        EXPECT_EQ(PlatAccAnnounced(hBoardWndClient), step.pszSaid);
    }
    Key(PlatKey::H);   // the computer's choice for red: a7's only piece grows or jumps
    EXPECT_EQ(PlatAccAnnounced(hBoardWndClient).rfind("Hint: red can ", 0), 0u) << PlatAccAnnounced(hBoardWndClient);
}

TEST_F(SpeechTest, ATakeBackIsToldWithTheCountsAndTheTurn)
{
    Key(PlatKey::Up, 3);   // from the middle, d4, to a7
    Key(PlatKey::Left, 3);
    Key(PlatKey::Space);
    Key(PlatKey::Down);
    Key(PlatKey::Space);   // a grow to a6
    ASSERT_EQ(PlatAccAnnounced(hBoardWndClient), "red grew to a6, no piece changed colour; red 2 pieces, green 1 piece");
    Key(PlatKey::CtrlZ);
    EXPECT_EQ(PlatAccAnnounced(hBoardWndClient), "Move taken back: red 1 piece, green 1 piece; red to move");
}

TEST_F(SpeechTest, WhileTheComputerThinksOrAfterTheEndTheKeysSaySo)
{
    bThinking = 1;
    for (const PlatKey key : {PlatKey::Space, PlatKey::H}) {
        Key(key);
        EXPECT_EQ(PlatAccAnnounced(hBoardWndClient), "red to move, the computer is thinking");
    }
    bThinking = 0;
    board.bFinished = 1;
    bGameOver = 1;
    Key(PlatKey::Space);
    EXPECT_EQ(PlatAccAnnounced(hBoardWndClient), "game over, tie");
    EXPECT_EQ(Name(hRedWndClient), "Red: 1 piece, played by a person") << "no side is to move after the end";
    EXPECT_EQ(Name(hGreenWndClient), "Green: 1 piece, played by a person");
}

TEST_F(SpeechTest, ANameIsCutToTheBufferItIsGiven)
{
    const struct {
        std::size_t cb;
        const char* pszSaid;
    } cases[] = {{6, "Board"}, {2, "B"}, {1, ""}};
    for (const auto& c : cases) {
        char sz[8] = "xxxxxxx";
        const MRESULT cch = WinSendMsg(hBoardWndClient, WM_QUERYACCNAME, MPFROMP(sz), c.cb);
        EXPECT_STREQ(sz, c.pszSaid) << c.cb;
        EXPECT_EQ(cch, std::strlen(c.pszSaid)) << c.cb;
    }
}

}  // namespace
