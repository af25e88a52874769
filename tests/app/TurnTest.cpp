// SPDX-License-Identifier: GPL-3.0-or-later
// The turn cycle with computer players: search numbers, retiring searches by a new game, the
// previous board travelling with the notice, and no board left behind. The searches are held
// at their first allocation until the test lets them go, so that the order of events is the
// test's and not the scheduler's.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "app/Interface.h"
#include "dialogs/Ids.h"
#include "dialogs/Resources.h"
#include "engine/Globals.h"
#include "engine/List.h"
#include "engine/Moves.h"
#include "engine/Rules.h"
#include "platform/Testing.h"
#include "tests/support/EngineKit.h"
#include "tests/support/GameSetup.h"

namespace {

// What the board window does with the notice, and a record of each one.
int iNotices = 0;
Board previousSeen{};
MRESULT NoticeWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg != UM_MOVEREADY)
        return msg == WM_ERASEBACKGROUND ? 1 : WinDefWindowProc(hwnd, msg, mp1, mp2);
    iNotices++;
    NoticeShown(LONGFROMMP(mp1));   // as the board shows it
    Board* pPrevious = static_cast<Board*>(PVOIDFROMMP(mp2));
    previousSeen = *pPrevious;
    FreeBoard(pPrevious);
    LetTheComputerMove();
    return 0;
}

struct Move {
    int iFromRow, iFromCol, iToRow, iToCol;
};

// The first legal move of the side to move, scanning sources and targets from cell 0.
Move AnyMove(const Board& board)
{
    for (int iFrom = 0; iFrom < board.iRows * board.iCols; iFrom++)
        for (int iTo = 0; iTo < board.iRows * board.iCols; iTo++) {
            const Move move = {iFrom / board.iCols, iFrom % board.iCols, iTo / board.iCols, iTo % board.iCols};
            if (IsMove(&board, move.iFromRow, move.iFromCol, move.iToRow, move.iToCol) != 0)
                return move;
        }
    ADD_FAILURE() << "no legal move";
    return {0, 0, 0, 0};
}

bool SameCells(const Board& a, const Board& b)
{
    return a.iRows == b.iRows && a.iCols == b.iCols && a.iToMove == b.iToMove &&
           std::memcmp(a.Cells, b.Cells, sizeof a.Cells) == 0;
}

class TurnCycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpGame({.iRedPlayer = PLAYER_COMPUTER});
        PlatSetResources(&ProgramResources());
        hab = WinInitialize(0);
        WinCreateMsgQueue(hab, 0);
        WinRegisterClass(hab, "NOTICES", NoticeWndProc, 0, 0);
        ULONG flCreate = 0;
        hBoardWndFrame = WinCreateStdWindow(HWND_DESKTOP, 0, &flCreate, "NOTICES", "", 0, NULLHANDLE, 0,
                                            &hBoardWndClient);
        SetNoticeWindow(hBoardWndClient);
        iSearchDepth = 1;
        iNotices = 0;
        // Numbers and flags as at the start of a run; no search is running between tests.
        iLastThread = 0;
        bThreadDie = 0;
        bThinking = 0;
        bGameOver = 0;
    }

    void TearDown() override
    {
        memory.Let();
        EXPECT_TRUE(Settle());
        SetNoticeWindow(NULLHANDLE);
        WinDestroyWindow(hBoardWndFrame);
        hBoardWndFrame = hBoardWndClient = NULLHANDLE;
        WinTerminate(hab);
        hab = NULLHANDLE;
        FreeBoard(MainBoard);
        MainBoard = nullptr;
        EXPECT_EQ(memory.BoardsLive(), 0);
    }

    // Until every search has finished and every notice has been handled: then the current
    // board is the only one left.
    bool Settle()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (memory.BoardsLive() != 1 && std::chrono::steady_clock::now() < giveUp) {
            PlatProcessEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        PlatProcessEvents();
        return memory.BoardsLive() == 1;
    }

    CountedMemory memory;
};

TEST_F(TurnCycle, FirstSearchIsNumberOneAndHandsOnThePreviousBoard)
{
    memory.Hold();
    StartNewGame();
    const Board start = *MainBoard;
    EXPECT_EQ(bThinking, 1);
    EXPECT_EQ(iLastThread, 1u);
    EXPECT_EQ(bThreadDie, 0u);

    LaunchThinking();   // a search is current already
    EXPECT_EQ(iLastThread, 1u);

    memory.Let();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(iNotices, 1);
    EXPECT_EQ(bThinking, 0);
    EXPECT_EQ(MainBoard->iToMove, CELL_GREEN);
    EXPECT_FALSE(SameCells(*MainBoard, start));
    EXPECT_TRUE(SameCells(previousSeen, start));
}

TEST_F(TurnCycle, ResultArrivingAfterANewGameIsNeverInstalled)
{
    memory.Hold();
    StartNewGame();
    iTypeOfPlayer[CELL_RED] = PLAYER_HUMAN;
    StartNewGame();
    EXPECT_EQ(bThreadDie, 1u);
    EXPECT_EQ(bThinking, 0);
    const Board start = *MainBoard;

    memory.Let();
    ASSERT_TRUE(Settle());   // the stale result is freed by its thread
    EXPECT_EQ(iNotices, 0);
    EXPECT_EQ(bThinking, 0);
    EXPECT_TRUE(SameCells(*MainBoard, start));
}

TEST_F(TurnCycle, OnlyTheSearchLaunchedAfterTheLastNewGameInstalls)
{
    memory.Hold();
    for (int i = 0; i < 5; i++)
        StartNewGame();
    EXPECT_EQ(iLastThread, 5u);
    EXPECT_EQ(bThreadDie, 4u);
    EXPECT_EQ(bThinking, 1);
    const Board start = *MainBoard;

    memory.Let();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(iNotices, 1);
    EXPECT_EQ(MainBoard->iToMove, CELL_GREEN);
    EXPECT_TRUE(SameCells(previousSeen, start));
}

TEST_F(TurnCycle, NewGameWithoutASearchLeavesTheRetiredNumberAlone)
{
    iTypeOfPlayer[CELL_RED] = PLAYER_HUMAN;
    StartNewGame();
    StartNewGame();
    EXPECT_EQ(bThreadDie, 0u);
    EXPECT_EQ(iLastThread, 0u);
}

TEST_F(TurnCycle, NoticeHandledAfterANewGameLaunchesNoSecondSearch)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    StartNewGame();
    // Search 1 installs its move; its notice is still queued when the next game starts.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (bThinking && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(bThinking, 0);
    memory.Hold();
    StartNewGame();
    EXPECT_EQ(iLastThread, 2u);

    PlatProcessEvents();   // the old notice finds search 2 current and leaves it so
    EXPECT_EQ(iNotices, 1);
    EXPECT_EQ(iLastThread, 2u);
    EXPECT_EQ(bThinking, 1);
}

// Red's move is installed and its notice not handled yet: green, a person, plays only once the
// notice is, on the board it showed; the game control then starts the computer's reply, once.
TEST_F(TurnCycle, APersonPlaysOnlyOnceTheComputersMoveIsShown)
{
    StartNewGame();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (bThinking && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(bThinking, 0);
    ASSERT_EQ(MainBoard->iToMove, CELL_GREEN);
    EXPECT_EQ(ComputersMoveComing(), 1);
    const Move move = AnyMove(*MainBoard);
    const Board installed = *MainBoard;
    EXPECT_EQ(PlayPersonsMove(move.iFromRow, move.iFromCol, move.iToRow, move.iToCol), nullptr);
    EXPECT_TRUE(SameCells(*MainBoard, installed));

    memory.Hold();
    while (iNotices == 0 && std::chrono::steady_clock::now() < giveUp)
        PlatProcessEvents();   // the notice; green, a person, is to move
    EXPECT_EQ(iNotices, 1);
    EXPECT_EQ(ComputersMoveComing(), 0);
    Board* pOlder = PlayPersonsMove(move.iFromRow, move.iFromCol, move.iToRow, move.iToCol);
    ASSERT_NE(pOlder, nullptr);
    FreeBoard(pOlder);
    EXPECT_EQ(bThinking, 1);
    EXPECT_EQ(iLastThread, 2u);
    memory.Let();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(iNotices, 2);
    EXPECT_EQ(iLastThread, 2u);
    EXPECT_EQ(MainBoard->iToMove, CELL_GREEN);
}

TEST_F(TurnCycle, ComputerAgainstComputerPlaysToTheEnd)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    MainBoard->iRows = 5;
    MainBoard->iCols = 5;
    StartNewGame();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(bGameOver, 1);
    EXPECT_EQ(bThinking, 0);
    EXPECT_EQ(MainBoard->bFinished, 1);
    EXPECT_GT(iNotices, 1);
    EXPECT_EQ(static_cast<ULONG>(iNotices), iLastThread.load());
    EXPECT_EQ(CountCells(MainBoard, CELL_EMPTY), 0) << "the end fill leaves no empty cell";
}

TEST_F(TurnCycle, HumanAgainstHumanNeverStartsASearch)
{
    iTypeOfPlayer[CELL_RED] = PLAYER_HUMAN;
    StartNewGame();
    for (int i = 0; i < 2; i++) {   // red's move, then green's
        const Move move = AnyMove(*MainBoard);
        FreeBoard(PlayPersonsMove(move.iFromRow, move.iFromCol, move.iToRow, move.iToCol));
    }
    EXPECT_EQ(MainBoard->iToMove, CELL_RED);
    StartNewGame();
    EXPECT_EQ(bThinking, 0);
    EXPECT_EQ(iLastThread, 0u);
}

// The side to move decides, not the last mover: after red's move green, the computer, thinks.
TEST_F(TurnCycle, ThePersonsMoveHandsTheTurnToTheComputer)
{
    iTypeOfPlayer[CELL_RED] = PLAYER_HUMAN;
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    StartNewGame();
    EXPECT_EQ(ComputersTurn(), 0);
    EXPECT_EQ(bThinking, 0);
    memory.Hold();
    const Move move = AnyMove(*MainBoard);
    Board* pOlder = PlayPersonsMove(move.iFromRow, move.iFromCol, move.iToRow, move.iToCol);
    ASSERT_NE(pOlder, nullptr);
    FreeBoard(pOlder);
    EXPECT_EQ(ComputersTurn(), 1);
    EXPECT_EQ(bThinking, 1);
    EXPECT_EQ(iLastThread, 1u);
}

}  // namespace
