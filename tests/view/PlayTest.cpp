// SPDX-License-Identifier: GPL-3.0-or-later
// Following the play: the computer's moves at a pace, the end of a cycle between two
// computers, the last move marked, take-back, and a game played with the keyboard alone.
#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/Game.h"
#include "engine/Rules.h"
#include "tests/support/EngineKit.h"
#include "tests/view/ViewFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// A piece of each colour that can only jump to and fro in its own corridor of walls, and a
// red piece walled in for good: the two computers repeat the start position every four
// moves, and red is one piece ahead.
//   row 4  G # . # # # #
//   rows 1-3 walls, but for red's lone piece at (2, 6)
//   row 0  R # . # # # #
constexpr const char* kShuttle = "g#.####/#######/######r/#######/r#.#### r";

class PlayTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        iSearchDepth = 1;
        // The searches replace the record and the notices free it: one of the engine's own.
        pRecord = MakeCopyOfBoard(&board);
        MainBoard = pRecord;
        //   row 4  . . . . . . .      rows 5 and 6 empty
        //   row 3  . . . G . . .
        //   row 2  . . . R # . .
        //   row 1  . . . . . . .
        //   row 0  R . . . . . G
        Position("......./......./......./...g.../...r#../......./r.....g r");
    }

    void TearDown() override
    {
        // Until every search, retired ones too, has finished and every notice has been
        // handled: then the current record is the only board left.
        memory.Let();
        SettleUntil([this] { return memory.BoardsLive() == 1 && memory.ListsLive() == 0; });
        Board* pLast = MainBoard;
        ViewTest::TearDown();
        FreeBoard(pLast);
    }

    // Lays out a position on the current record, red to move, as a new game would leave it.
    void Position(const char* pszPosition)
    {
        board = BoardFromText(pszPosition);
        *MainBoard = board;
        // The cell size for the new dimensions, as a new game's layout gives it.
        SizeBoard(349, 279);
        SizeBoard(350, 280);
        Settle();
    }

    static int Cell(int iRow, int iCol)
    {
        const Board* pBoard = MainBoard;
        return CellAt(pBoard, iRow, iCol);
    }

    void Drag(int iFromRow, int iFromCol, int iToRow, int iToCol)
    {
        PressAt(iFromRow, iFromCol);
        ReleaseAt(iToRow, iToCol);
    }

    // The mark's colour on the cell's left edge, two pixels in, halfway up.
    static bool MarkedOnScreen(const PlatImage& image, int iRow, int iCol)
    {
        return SameRgb(image.At(iCol * iCellXSize + 2, iRow * iCellYSize + iCellYSize / 2), Colour(CLR_BLUE));
    }

    // The cursor's white corner, two pixels in from the cell's left edge, a few up.
    static bool CursorOnScreen(const PlatImage& image, int iRow, int iCol)
    {
        return SameRgb(image.At(iCol * iCellXSize + 2, iRow * iCellYSize + 5), Colour(CLR_WHITE));
    }

    static bool WaitForTheComputer()
    {
        return SettleUntil([] { return !bThinking && PlatShownPointerId() != IDP_BULB; });
    }

    Board* pRecord = nullptr;
    CountedMemory memory;   // held, it stops a search at its first allocation
};

TEST_F(PlayTest, TheComputersFastReplyWaitsForThePace)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    iMovePaceMs = MOVE_PACE_MS;
    const Board* pBefore = MainBoard;
    const auto tMove = Clock::now();
    Drag(2, 3, 2, 2);
    ASSERT_EQ(bThinking, 1);
    ASSERT_TRUE(SettleUntil([pBefore] { return MainBoard != pBefore; }));
    const auto msShown = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - tMove).count();
    EXPECT_GE(msShown, MOVE_PACE_MS) << "a search at depth 1 takes a few milliseconds, its move waits";
    EXPECT_EQ(MainBoard->iToMove, CELL_RED);
}

TEST_F(PlayTest, APersonsMoveShowsAtOnceWhileTheComputerThinks)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    memory.Hold();
    Drag(2, 3, 2, 2);
    const PlatImage image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(SameRgb(image.At(2 * 50 + 24, 2 * 40 + 19), Colour(CLR_RED))) << "the new piece";
    EXPECT_TRUE(SameRgb(image.At(3 * 50 + 24, 3 * 40 + 19), Colour(CLR_RED))) << "the converted piece";
    EXPECT_EQ(bThinking, 1);
    EXPECT_EQ(PlatShownPointerId(), IDP_BULB);
}

TEST_F(PlayTest, TwoComputersEndAtTheThirdRepetitionWithTheAnnouncement)
{
    iTypeOfPlayer[CELL_RED] = PLAYER_COMPUTER;
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    Position(kShuttle);
    const ULONG ulFirst = iLastThread + 1;
    const auto pWatch = std::make_shared<DialogWatch>();
    WatchDialogs(pWatch);
    LaunchThinking();
    ASSERT_TRUE(SettleUntil([] { return bGameOver == 1 && !bThinking; }));
    ASSERT_TRUE(SettleUntil([pWatch] { return pWatch->cDialogs > 0; }));
    Settle();
    pWatch->bStop = true;
    // Four moves bring the start back, four more bring it back a third time.
    EXPECT_EQ(iLastThread - ulFirst + 1, 8u);
    EXPECT_EQ(MainBoard->bFinished, 1);
    EXPECT_EQ(Cell(0, 0), CELL_RED);
    EXPECT_EQ(Cell(4, 0), CELL_GREEN);
    EXPECT_EQ(Cell(0, 2), CELL_MARK) << "the end fill, which gives the walled cell to nobody";
    EXPECT_EQ(pWatch->cDialogs, 1);
    EXPECT_EQ(pWatch->sLastHeadline, "RED has Emerged Victorious!");
}

TEST_F(PlayTest, AGameWithAPersonGoesOnThroughRepetitions)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    Position(kShuttle);
    for (int i = 0; i < 6; i++) {   // the start comes back three times and more
        const int iFrom = Cell(0, 0) == CELL_RED ? 0 : 2;
        Drag(0, iFrom, 0, 2 - iFrom);
        ASSERT_TRUE(WaitForTheComputer());
    }
    EXPECT_EQ(bGameOver, 0);
    EXPECT_EQ(MainBoard->iToMove, CELL_RED);
}

struct MarkCase {
    const char* pszName;
    int iFromRow, iFromCol, iToRow, iToCol;
    bool bSourceMarked;
};

class MarkTest : public PlayTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkTest, ThePersonsMoveIsMarkedUntilTheNext)
{
    const MarkCase& c = GetParam();
    Drag(c.iFromRow, c.iFromCol, c.iToRow, c.iToCol);
    PlatImage image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(MarkedOnScreen(image, c.iToRow, c.iToCol));
    EXPECT_EQ(MarkedOnScreen(image, c.iFromRow, c.iFromCol), c.bSourceMarked);
    EXPECT_FALSE(MarkedOnScreen(image, 3, 3)) << "a converted piece is not part of the mark";

    Drag(0, 6, 1, 6);   // green grows in the other corner
    image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(MarkedOnScreen(image, 1, 6));
    EXPECT_FALSE(MarkedOnScreen(image, 0, 6));
    EXPECT_FALSE(MarkedOnScreen(image, c.iToRow, c.iToCol));
    EXPECT_FALSE(MarkedOnScreen(image, c.iFromRow, c.iFromCol));
}

INSTANTIATE_TEST_SUITE_P(Moves, MarkTest,
                         ::testing::Values(MarkCase{"Grow", 2, 3, 2, 2, false}, MarkCase{"Jump", 2, 3, 4, 3, true}),
                         [](const auto& param) { return std::string(param.param.pszName); });

TEST_F(PlayTest, TheComputersMoveIsMarked)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    const Board before = *MainBoard;
    Drag(0, 0, 1, 0);
    ASSERT_TRUE(WaitForTheComputer());
    const Board* pNow = MainBoard;
    Board played{};
    MoveCells move{};
    const int iKind = QueryLastTurn(&played, &move);
    ASSERT_NE(iKind, 0);
    EXPECT_EQ(CellAt(&before, move.iToRow, move.iToCol), CELL_EMPTY);
    EXPECT_EQ(CellAt(pNow, move.iToRow, move.iToCol), CELL_GREEN);
    const PlatImage image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(MarkedOnScreen(image, move.iToRow, move.iToCol));
    EXPECT_FALSE(MarkedOnScreen(image, 1, 0)) << "the person's move is no longer marked";
    if (iKind == 2) {
        EXPECT_EQ(CellAt(pNow, move.iFromRow, move.iFromCol), CELL_EMPTY);
        EXPECT_TRUE(MarkedOnScreen(image, move.iFromRow, move.iFromCol));
    }
}

// Green's one piece is walled in on three sides and can only jump. With ZYMORA_SHOT_DIR set
// the window is saved there as computer-jump.png, to be looked at.
TEST_F(PlayTest, TheComputersJumpMarksBothCells)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    Position(".....#g/.....##/......./...r.../......./......./r...... r");
    Drag(0, 0, 1, 1);
    ASSERT_TRUE(WaitForTheComputer());
    Board played{};
    MoveCells move{};
    ASSERT_EQ(QueryLastTurn(&played, &move), 2);
    EXPECT_EQ(move.iFromRow, 6);
    EXPECT_EQ(move.iFromCol, 6);
    EXPECT_EQ(Cell(6, 6), CELL_EMPTY);
    EXPECT_EQ(Cell(move.iToRow, move.iToCol), CELL_GREEN);
    const PlatImage image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(MarkedOnScreen(image, 6, 6));
    EXPECT_TRUE(MarkedOnScreen(image, move.iToRow, move.iToCol));
    EXPECT_FALSE(MarkedOnScreen(image, 1, 1));
    if (const char* pszDir = std::getenv("ZYMORA_SHOT_DIR")) {
        EXPECT_TRUE(PlatSaveWindowPng(hWndFrame, (std::string(pszDir) + "/computer-jump.png").c_str()));
    }
}

TEST_F(PlayTest, TakeBackUndoesThePersonsMove)
{
    const Board before = *MainBoard;
    Drag(0, 0, 0, 2);
    ASSERT_EQ(MainBoard->iToMove, CELL_GREEN);
    Key(PlatKey::CtrlZ);
    EXPECT_EQ(std::memcmp(before.Cells, MainBoard->Cells, sizeof before.Cells), 0);
    EXPECT_EQ(MainBoard->iToMove, CELL_RED);
    const PlatImage image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(SameRgb(image.At(24, 19), Colour(CLR_RED))) << "the piece is back on the screen";
    EXPECT_FALSE(MarkedOnScreen(image, 0, 2));
    EXPECT_FALSE(MarkedOnScreen(image, 0, 0));
}

TEST_F(PlayTest, TakeBackAfterTheReplyGoesBackToThePersonsTurn)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    const Board before = *MainBoard;
    Drag(2, 3, 2, 2);
    ASSERT_TRUE(WaitForTheComputer());
    ASSERT_EQ(MainBoard->iToMove, CELL_RED);
    Key(PlatKey::Backspace);
    EXPECT_EQ(std::memcmp(before.Cells, MainBoard->Cells, sizeof before.Cells), 0);
    EXPECT_EQ(MainBoard->iToMove, CELL_RED);
    EXPECT_EQ(bThinking, 0);
    Board played{};
    MoveCells move{};
    EXPECT_EQ(QueryLastTurn(&played, &move), 0);
}

TEST_F(PlayTest, TakeBackWhileTheComputerThinksRetiresItsSearch)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    const Board before = *MainBoard;
    memory.Hold();
    Drag(2, 3, 2, 2);
    ASSERT_EQ(bThinking, 1);
    const ULONG ulSearch = iLastThread;
    Key(PlatKey::CtrlZ);
    EXPECT_EQ(bThinking, 0);
    EXPECT_GE(bThreadDie, ulSearch);
    memory.Let();
    // The retired search finishes after its pace and throws its move away.
    SettleFor(std::chrono::milliseconds(3 * MOVE_PACE_MS));
    EXPECT_EQ(std::memcmp(before.Cells, MainBoard->Cells, sizeof before.Cells), 0);
    EXPECT_EQ(MainBoard->iToMove, CELL_RED);
    EXPECT_EQ(iLastThread, ulSearch);
}

TEST_F(PlayTest, TakeBackAfterTheEndOpensTheGameAgain)
{
    // Red fills the last empty cell, and the end fill has nothing left to share.
    Position("rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrg/rrrrr.g r");
    const Board before = *MainBoard;
    const auto pWatch = std::make_shared<DialogWatch>();
    WatchDialogs(pWatch);
    Drag(0, 4, 0, 5);
    ASSERT_EQ(bGameOver, 1);
    Key(PlatKey::CtrlZ);
    EXPECT_EQ(bGameOver, 0);
    EXPECT_EQ(std::memcmp(before.Cells, MainBoard->Cells, sizeof before.Cells), 0);
    EXPECT_EQ(MainBoard->bFinished, 0);
    Drag(0, 4, 0, 5);   // the same end once more, announced once more
    Settle();
    pWatch->bStop = true;
    EXPECT_EQ(bGameOver, 1);
    EXPECT_EQ(pWatch->cDialogs, 2);
}

TEST_F(PlayTest, NothingToTakeBackChangesNothing)
{
    iTypeOfPlayer[CELL_RED] = PLAYER_COMPUTER;
    const Board before = *MainBoard;
    Key(PlatKey::CtrlZ);
    Key(PlatKey::Backspace);
    EXPECT_EQ(std::memcmp(&before, static_cast<Board*>(MainBoard), sizeof before), 0);
    // A computer's move alone is nobody's to take back.
    MainBoard->iToMove = CELL_RED;
    LaunchThinking();
    ASSERT_TRUE(WaitForTheComputer());
    const Board after = *MainBoard;
    Key(PlatKey::CtrlZ);
    EXPECT_EQ(std::memcmp(&after, static_cast<Board*>(MainBoard), sizeof after), 0);
}

TEST_F(PlayTest, TheCursorShowsOnlyOnceTheKeyboardIsUsed)
{
    PlatImage image = PlatGrabWindow(hBoardWndClient);
    for (int iRow = 0; iRow < 7; iRow++)
        for (int iCol = 0; iCol < 7; iCol++)
            ASSERT_FALSE(CursorOnScreen(image, iRow, iCol)) << iRow << ", " << iCol;
    Key(PlatKey::Left);
    image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(CursorOnScreen(image, 3, 2));
    CursorTo(0, 0);
    image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(CursorOnScreen(image, 0, 0));
    EXPECT_FALSE(CursorOnScreen(image, 3, 2));
    MoveTo(2, 3);
    EXPECT_EQ(PlatShownPointerId(), IDP_HAND) << "the pointer keeps its meaning for the mouse";
}

TEST_F(PlayTest, AShortGameWithTheKeyboardAlone)
{
    Position("ggggggg/ggggggg/gggggg./rrrrrrr/rrrrrrr/rrrrrrr/rrrrrr. r");
    const auto pWatch = std::make_shared<DialogWatch>();
    WatchDialogs(pWatch);
    CursorTo(4, 5);
    Key(PlatKey::Space);        // green's piece: nothing to take up
    Key(PlatKey::Right);
    Key(PlatKey::Space);        // an empty cell: nothing either
    EXPECT_EQ(MainBoard->iToMove, CELL_RED);
    CursorTo(0, 5);
    Key(PlatKey::Enter);        // red's piece taken up ...
    Key(PlatKey::Escape);       // ... and put down again
    Key(PlatKey::Right);
    Key(PlatKey::Enter);
    EXPECT_EQ(Cell(0, 6), CELL_EMPTY);
    CursorTo(0, 5);
    Key(PlatKey::Space);
    Key(PlatKey::Left);
    Key(PlatKey::Space);        // onto a piece: the rules of a drop, so no move
    EXPECT_EQ(MainBoard->iToMove, CELL_RED);
    Key(PlatKey::Right);
    Key(PlatKey::Space);        // the piece was put down: this takes it up again
    Key(PlatKey::Right);
    Key(PlatKey::Enter);        // red grows into the corner
    EXPECT_EQ(Cell(0, 6), CELL_RED);
    ASSERT_EQ(MainBoard->iToMove, CELL_GREEN);

    CursorTo(4, 5);
    Key(PlatKey::Space);
    Key(PlatKey::Right);
    Key(PlatKey::Space);        // green grows and turns two of red's pieces; red is stuck
    EXPECT_EQ(Cell(4, 6), CELL_GREEN);
    EXPECT_EQ(Cell(3, 6), CELL_GREEN);
    EXPECT_EQ(Cell(3, 5), CELL_GREEN);
    ASSERT_TRUE(SettleUntil([pWatch] { return pWatch->cDialogs > 0; }));
    pWatch->bStop = true;
    EXPECT_EQ(bGameOver, 1);
    EXPECT_EQ(pWatch->sLastHeadline, "RED has Emerged Victorious!");
}

}  // namespace
