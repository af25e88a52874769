// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game when the engine cannot get memory: on the interface thread (the root copy a
// new game's search is launched with, the copy a person's move or a take-back keeps) and on a
// thinking thread (the board of the move it chooses), with no dialog open, with the about box
// or the options dialog up, and with a New Game waiting in the queue. (Lists are made by the
// engine's other callers; their failures are the engine's own tests.)
// Each case runs in a child process of its own (this program again) with a time limit: the
// error box must come up with its module's text (dismissed with its button, as a user would,
// while any dialog stays open) and the program must end with status 1 within the limit,
// neither deadlocked nor crashed.
#include <gtest/gtest.h>


#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "app/Interface.h"
#include "dialogs/Ids.h"
#include "engine/Globals.h"
#include "platform/Testing.h"
#include "tests/support/ChildRun.h"
#include "tests/support/DialogOpen.h"
#include "tests/support/EngineKit.h"
#include "tests/support/GameSetup.h"
#include "view/View.h"

extern char** environ;

namespace {

constexpr const char* RULES = "Memory Allocation Error in Module RULES";

// What makes the engine allocate: a new game with the computer to move (a root copy, then the
// search), a person's drop on the board, Ctrl+Z after a person's move.
enum class Trigger { ComputerStarts, PersonsMove, TakeBack };

struct FailureCase {
    const char* pszName;
    Trigger eTrigger;
    FailingThreads eThreads;   // All: the interface thread's copy comes first; OthersOnly: a thinking thread
    int iDepth;
    Dialog eDialog;            // up while the failure comes
    int cQueued;               // New Game commands queued as the failure comes
    const char* pszText;       // the error box's text
};

void PrintTo(const FailureCase& tc, std::ostream* pOut)
{
    *pOut << tc.pszName;
}

// clang-format off
constexpr Trigger NEWGAME = Trigger::ComputerStarts;
constexpr FailingThreads ANY = FailingThreads::All, THINKING = FailingThreads::OthersOnly;

// The search allocates one board, the move it chooses, whatever the depth; its lists are gone.
const FailureCase kCases[] = {
    // name                                  trigger               threads   depth  dialog           queued  text
    {"RootCopy",                             NEWGAME,              ANY,      1,     Dialog::None,    0,      RULES},
    {"RootCopyWithTheAboutBoxOpen",          NEWGAME,              ANY,      1,     Dialog::About,   0,      RULES},
    // The queued command is handled inside the error box, the first failure still under way.
    {"RootCopyWithANewGameQueued",           NEWGAME,              ANY,      1,     Dialog::None,    1,      RULES},
    {"PersonsMoveCopyWithANewGameQueued",    Trigger::PersonsMove, ANY,      1,     Dialog::None,    1,      RULES},
    {"TakeBackCopyWithANewGameQueued",       Trigger::TakeBack,    ANY,      1,     Dialog::None,    1,      RULES},
    {"ThinkingBoardCopy",                    NEWGAME,              THINKING, 1,     Dialog::None,    0,      RULES},
    {"ThinkingBoardCopyDeepSearch",          NEWGAME,              THINKING, 3,     Dialog::None,    0,      RULES},
    {"ThinkingBoardCopyWithANewGameQueued",  NEWGAME,              THINKING, 1,     Dialog::None,    1,      RULES},
    {"ThinkingBoardCopyWithTheAboutBoxOpen", NEWGAME,              THINKING, 2,     Dialog::About,   0,      RULES},
    {"ThinkingBoardCopyWithTheOptionsOpen",  NEWGAME,              THINKING, 2,     Dialog::Options, 0,      RULES},
};
// clang-format on

// ---- the child: one case in the running game ----

constexpr ULONG UM_TICK = WM_USER + 77;

// Closes the error box as soon as it is up and writes its text to the standard error for the
// parent. Message boxes only: a dialog of the game's stays open.
MRESULT DismisserProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg != UM_TICK)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    std::string sText;
    if (PlatDismissMessageBox(&sText)) {
        std::fprintf(stderr, "box: %s\n", sText.c_str());
        std::fflush(stderr);
    }
    return 0;
}

// Posted messages reach every loop, a box shown for another thread included.
void StartDismisser()
{
    WinRegisterClass(hab, "ALLOCDISMISSER", DismisserProc, 0, 0);
    const HWND hwnd = WinCreateWindow(HWND_DESKTOP, "ALLOCDISMISSER", "", 0, 0, 0, 10, 10, NULLHANDLE, HWND_TOP, 0,
                                      nullptr, nullptr);
    std::thread([hwnd] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            WinPostMsg(hwnd, UM_TICK, 0, 0);
        }
    }).detach();
}

POINTL CellCentre(int iRow, int iCol)
{
    return POINTL{iCol * iCellXSize + iCellXSize / 2, iRow * iCellYSize + iCellYSize / 2};
}

void QueueNewGames(int cNewGames)
{
    for (int i = 0; i < cNewGames; i++)
        WinPostMsg(hWndClient, WM_COMMAND, MPFROMSHORT(IDM_NEWGAME), 0);
}

// A person's grow into a free neighbour of one of red's pieces, with the mouse. The New Games
// are queued just before the button goes up: the drop is handled at once, they after it.
void RedGrows(int cQueued)
{
    for (int r = 0; r < MainBoard->iRows; r++) {
        for (int c = 0; c < MainBoard->iCols; c++) {
            if (CellAt(MainBoard, r, c) != CELL_RED)
                continue;
            for (int r2 = r - 1; r2 <= r + 1; r2++) {
                for (int c2 = c - 1; c2 <= c + 1; c2++) {
                    if (IsOnBoard(MainBoard, r2, c2) && CellAt(MainBoard, r2, c2) == CELL_EMPTY) {
                        const POINTL from = CellCentre(r, c), to = CellCentre(r2, c2);
                        PlatMouseMove(hBoardWndClient, from.x, from.y);
                        PlatMouseDown(hBoardWndClient, from.x, from.y);
                        PlatMouseMove(hBoardWndClient, to.x, to.y);
                        QueueNewGames(cQueued);
                        PlatMouseUp(hBoardWndClient, to.x, to.y);
                        return;
                    }
                }
            }
        }
    }
}

// Red, a person, is to move and no search runs as the failure is armed.
void FailAtTheTrigger(const FailureCase& tc)
{
    switch (tc.eTrigger) {
    case Trigger::ComputerStarts:
        // A new game with the computer to move: the interface thread copies the start for the
        // search, which runs on a thinking thread.
        FailAllocationsOf(AllocKind::Board, tc.eThreads);
        iTypeOfPlayer[CELL_RED] = PLAYER_COMPUTER;
        QueueNewGames(1 + tc.cQueued);
        break;
    case Trigger::PersonsMove:
        FailAllocationsOf(AllocKind::Board, tc.eThreads);
        RedGrows(tc.cQueued);
        break;
    case Trigger::TakeBack:
        iTypeOfPlayer[CELL_GREEN] = PLAYER_HUMAN;   // no search after the drop
        RedGrows(0);
        FailAllocationsOf(AllocKind::Board, tc.eThreads);
        QueueNewGames(tc.cQueued);
        PlatKeyPress(hBoardWndClient, PlatKey::CtrlZ);
        break;
    }
}

[[noreturn]] void RunCase(const FailureCase& tc)
{
    SetUpGame({.iGreenPlayer = PLAYER_COMPUTER});
    OpenInterface();   // red, a person, moves first: no search yet
    iSearchDepth = tc.iDepth;
    StartDismisser();
    RunWithDialogOpen(tc.eDialog, [&] { FailAtTheTrigger(tc); });
    RunMessageLoop();
    std::fputs("the failure never came\n", stderr);
    std::_Exit(0);
}

// ---- the parent ----

// This program again, as the case. Generous for the sanitizer builds: a case that ends at all
// ends within a few seconds.
ChildRun RunCaseChild(const char* pszCase)
{
    return RunChild({"/proc/self/exe", "--case", pszCase}, ChildSetup{});
}

class AllocationFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(AllocationFailure, ShowsTheErrorBoxAndEndsWithStatus1)
{
    const FailureCase& tc = GetParam();
    const ChildRun run = RunCaseChild(tc.pszName);
    ASSERT_FALSE(run.bTimedOut) << "no end within 30 s: deadlocked\n" << run.sErr;
    ASSERT_EQ(run.iSignal, 0) << "ended by signal " << run.iSignal << "\n" << run.sErr;
    EXPECT_EQ(run.iStatus, 1) << run.sErr;
    EXPECT_NE(run.sErr.find(std::string("box: ") + tc.pszText + "\n"), std::string::npos) << run.sErr;
}

INSTANTIATE_TEST_SUITE_P(Game, AllocationFailure, testing::ValuesIn(kCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.pszName); });

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0) {
        for (const FailureCase& tc : kCases) {
            if (std::strcmp(tc.pszName, argv[2]) == 0)
                RunCase(tc);
        }
        std::fprintf(stderr, "no case %s\n", argv[2]);
        return 2;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
