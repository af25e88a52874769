// SPDX-License-Identifier: GPL-3.0-or-later
// The running game when memory runs out once during the turn: a new game whose search is
// launched and installed, a person's move with the computer's reply, a take-back, and a
// take-back while the computer thinks. The allocation that fails is picked over the
// allocations the step makes on any thread, or over the thinking thread's alone; each
// point must end with the error box (dismissed as a user would) and status 1 within a time
// limit, never deadlocked. Each point runs in a child process of its own (this program again);
// a first child counts the step's allocations.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/Game.h"
#include "app/Interface.h"
#include "dialogs/Ids.h"
#include "engine/Rules.h"
#include "platform/Testing.h"
#include "tests/support/ChildRun.h"
#include "tests/support/FailingNew.h"
#include "tests/support/GameSetup.h"
#include "view/View.h"

namespace {

struct TurnCase {
    const char* pszName;
    void (*pfnSetUp)();      // from the game's start: red a person, green the computer
    bool (*pfnSettled)();    // ready for the step
    void (*pfnStep)();       // the step, memory failing once within it
    bool (*pfnDone)();       // the step and all it leads to are over
    bool bThinkingThread;    // the failure on the thinking thread, else on any thread
};

void PrintTo(const TurnCase& tc, std::ostream* pOut)
{
    *pOut << tc.pszName;
}

bool RedToMove()
{
    return !bThinking && MainBoard->iToMove == CELL_RED;
}

int LastMove()
{
    Board before{};
    MoveCells move{};
    return QueryLastTurn(&before, &move);
}

POINTL CellCentre(int iRow, int iCol)
{
    return POINTL{iCol * iCellXSize + iCellXSize / 2, iRow * iCellYSize + iCellYSize / 2};
}

// A grow of red's into the first free neighbour of one of its pieces, with the mouse.
void RedGrows()
{
    for (int r = 0; r < MainBoard->iRows; r++)
        for (int c = 0; c < MainBoard->iCols; c++)
            for (int r2 = r - 1; r2 <= r + 1; r2++)
                for (int c2 = c - 1; c2 <= c + 1; c2++)
                    if (CellAt(MainBoard, r, c) == CELL_RED && IsOnBoard(MainBoard, r2, c2) &&
                        CellAt(MainBoard, r2, c2) == CELL_EMPTY) {
                        const POINTL from = CellCentre(r, c), to = CellCentre(r2, c2);
                        PlatMouseMove(hBoardWndClient, from.x, from.y);
                        PlatMouseDown(hBoardWndClient, from.x, from.y);
                        PlatMouseMove(hBoardWndClient, to.x, to.y);
                        PlatMouseUp(hBoardWndClient, to.x, to.y);
                        return;
                    }
}

void Nothing() {}
bool Always() { return true; }

void ComputerStarts()
{
    iTypeOfPlayer[CELL_RED] = PLAYER_COMPUTER;
    iTypeOfPlayer[CELL_GREEN] = PLAYER_HUMAN;
    WinSendMsg(hWndClient, WM_COMMAND, MPFROMSHORT(IDM_NEWGAME), 0);
}
bool ComputerMoved() { return !bThinking && MainBoard->iToMove == CELL_GREEN && LastMove() != 0; }

bool ReplyShown() { return RedToMove() && LastMove() != 0; }
bool AllTakenBack() { return RedToMove() && LastMove() == 0; }
bool Thinking() { return bThinking != 0; }
void TakeBackKey() { PlatKeyPress(hBoardWndClient, PlatKey::CtrlZ); }
// The reply waits out the players' pace, so that the take-back meets the search running.
void RedGrowsAtPace()
{
    iMovePaceMs = MOVE_PACE_MS;
    RedGrows();
}

const TurnCase kCases[] = {
    {"NewGameSearchLaunchedAndInstalled", Nothing, Always, ComputerStarts, ComputerMoved, false},
    {"NewGameSearchInstalledOnItsThread", Nothing, Always, ComputerStarts, ComputerMoved, true},
    {"PersonsMoveAndTheReply", Nothing, Always, RedGrows, ReplyShown, false},
    {"ReplyInstalledOnItsThread", Nothing, Always, RedGrows, ReplyShown, true},
    {"TakeBack", RedGrows, ReplyShown, TakeBackKey, AllTakenBack, false},
    {"TakeBackWhileThinking", RedGrowsAtPace, Thinking, TakeBackKey, AllTakenBack, false},
};

const TurnCase* FindCase(const char* pszName)
{
    for (const TurnCase& tc : kCases) {
        if (std::strcmp(tc.pszName, pszName) == 0)
            return &tc;
    }
    return nullptr;
}

// ---- the child: one point of one case in the running game ----

constexpr ULONG UM_TICK = WM_USER + 77;

const TurnCase* pCase = nullptr;
long iFailAt = 0;   // 0: count the step's allocations instead

enum class Stage { SetUp, Settling, Step, Done };
Stage eStage = Stage::SetUp;
int cTicksTrue = 0;   // ticks in a row on which the stage's condition held
long cBefore = 0;
std::chrono::steady_clock::time_point doneAt;

// Held on two ticks in a row: a notice posted before the first has been handled by the second.
bool HeldTwice(bool bNow)
{
    cTicksTrue = bNow ? cTicksTrue + 1 : 0;
    return cTicksTrue >= 2;
}

void Advance()
{
    switch (eStage) {
    case Stage::SetUp:
        pCase->pfnSetUp();
        eStage = Stage::Settling;
        break;
    case Stage::Settling:
        if (!HeldTwice(pCase->pfnSettled()))
            break;
        cTicksTrue = 0;
        eStage = Stage::Step;
        if (pCase->bThinkingThread)
            ExemptThisThread();   // from here on only the thinking threads count
        cBefore = NewCallsSoFar();
        if (iFailAt > 0)
            FailNewOnce(iFailAt);
        pCase->pfnStep();
        break;
    case Stage::Step:
        if (!HeldTwice(pCase->pfnDone()))
            break;
        if (iFailAt == 0) {
            std::fprintf(stderr, "allocations: %ld\n", NewCallsSoFar() - cBefore);
            std::fflush(nullptr);
            std::_Exit(0);
        }
        eStage = Stage::Done;
        doneAt = std::chrono::steady_clock::now();
        break;
    case Stage::Done:
        // A failure on the thinking thread may still be on its way to the box.
        if (std::chrono::steady_clock::now() - doneAt > std::chrono::seconds(3)) {
            std::fputs("the failure never came\n", stderr);
            std::fflush(nullptr);
            std::_Exit(0);
        }
        break;
    }
}

// Closes the error box as soon as it is up and writes its text for the parent; otherwise
// moves the case on. The box's loop runs the game's handlers, some of which ask the game
// control (the last move's mark): so does this one, before it closes the box.
MRESULT TickProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg != UM_TICK)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    std::string sText;
    LastMove();
    if (PlatDismissMessageBox(&sText)) {
        std::fprintf(stderr, "box: %s\n", sText.c_str());
        std::fflush(stderr);
    } else if (PlatActiveDialog() == NULLHANDLE) {
        Advance();
    }
    return 0;
}

// Posted messages reach every loop, a box shown for another thread included. The ticking
// thread is the test's: its posts never fail.
void StartTicks()
{
    WinRegisterClass(hab, "TURNTICKS", TickProc, 0, 0);
    const HWND hwnd = WinCreateWindow(HWND_DESKTOP, "TURNTICKS", "", 0, 0, 0, 10, 10, NULLHANDLE, HWND_TOP, 0,
                                      nullptr, nullptr);
    std::thread([hwnd] {
        ExemptThisThread();
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            WinPostMsg(hwnd, UM_TICK, 0, 0);
        }
    }).detach();
}

[[noreturn]] void RunCase()
{
    SetUpGame({.iGreenPlayer = PLAYER_COMPUTER});
    OpenInterface();   // red, a person, moves first: no search yet
    iSearchDepth = 1;
    StartTicks();
    RunMessageLoop();
    std::_Exit(3);
}

// ---- the parent ----

ChildRun RunCaseChild(const char* pszCase, long iAt)
{
    ChildRun run = RunChild({"/proc/self/exe", "--case", pszCase, std::to_string(iAt)}, ChildSetup{});
    run.sErr = WithoutPlatformRemarks(run.sErr);
    return run;
}

class OutOfMemoryDuringTheTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(OutOfMemoryDuringTheTurn, ShowsTheErrorBoxAndEndsWithStatus1)
{
    const TurnCase& tc = GetParam();
    const ChildRun counted = RunCaseChild(tc.pszName, 0);
    ASSERT_EQ(counted.iStatus, 0) << counted.sErr;
    const auto iAt = counted.sErr.rfind("allocations: ");
    ASSERT_NE(iAt, std::string::npos) << counted.sErr;
    const long cAllocations = std::atol(counted.sErr.c_str() + iAt + 13);
    ASSERT_GT(cAllocations, 0L);
    // The first allocations one by one, then points spread over the rest of the step; a
    // thinking thread's few, every one.
    const long iStep = tc.bThinkingThread ? 1 : cAllocations / 15 + 1;
    for (long iFrom = 1; iFrom <= cAllocations; iFrom += (iFrom < 8 ? 1 : iStep)) {
        const ChildRun run = RunCaseChild(tc.pszName, iFrom);
        ASSERT_FALSE(run.bTimedOut) << "allocation " << iFrom << " of " << cAllocations
                                    << ": no end within 30 s, deadlocked\n" << run.sErr;
        ASSERT_EQ(run.iSignal, 0) << "allocation " << iFrom << ": ended by signal " << run.iSignal << "\n"
                                  << run.sErr;
        // Paints and timers make a step's later allocations vary from run to run: a late
        // point may not be reached, and the step then ends as usual. The first ones always are.
        if (iFrom > 8 && run.iStatus == 0 && run.sErr.find("the failure never came\n") != std::string::npos)
            continue;
        EXPECT_EQ(run.iStatus, 1) << "allocation " << iFrom << " of " << cAllocations << "\n" << run.sErr;
        EXPECT_NE(run.sErr.find("box: Memory Allocation Error\n"), std::string::npos)
            << "allocation " << iFrom << " of " << cAllocations << "\n" << run.sErr;
    }
}

INSTANTIATE_TEST_SUITE_P(Game, OutOfMemoryDuringTheTurn, testing::ValuesIn(kCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.pszName); });

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--case") == 0) {
        pCase = FindCase(argv[2]);
        if (!pCase)
            return 2;
        iFailAt = std::atol(argv[3]);
        RunCase();
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
