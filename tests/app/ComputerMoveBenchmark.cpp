// SPDX-License-Identifier: GPL-3.0-or-later
// The game's CPU for each computer move, computer against computer in the game's own windows
// (offscreen, a 1024 by 768 screen, the main window as start-up places it, Normal difficulty,
// 9 by 9 standard boards), with the moves unfolding and without: at the players' pace each
// move unfolds over its frames before the next one comes; at a pace just short of the
// unfolding's length each move shows at rest at once, the game otherwise the same (a move
// that waits costs more than one that does not, its caches gone cold); with no pace at all
// the moves come as fast as they are found. One iteration is one move, from one search's
// launch to the next, and the time that counts is the whole process's CPU (the searches'
// threads, the frames and the panels); the wall time is mostly the pace.
#include <benchmark/benchmark.h>

#include "app/Interface.h"
#include "dialogs/Ids.h"
#include "dialogs/Resources.h"
#include "engine/Globals.h"
#include "platform/Testing.h"
#include "tests/support/GameSetup.h"
#include "view/Unfold.h"

namespace {

// A move unfolds only within a pace this long.
constexpr int UNFOLDING_MS = UNFOLD_FRAMES * UNFOLD_TICK_MS;

// The game-over box of a game that ended: closed as soon as it is up, looked for again on each
// pass of whatever loop runs meanwhile (a game's end alone, outside the timing).
void CloseTheBoxWhenUp()
{
    PlatRunSoon([] {
        if (const HWND hwnd = PlatActiveDialog(); hwnd != NULLHANDLE)
            WinDismissDlg(hwnd, 1);
        else
            CloseTheBoxWhenUp();
    });
}

// Runs the game's message loop until the next search has been launched, which happens once
// the move before it has been shown, or until a move has ended the game.
void UntilTheNextMove()
{
    const std::uint32_t ulSearch = iLastThread.load();
    QMSG qmsg{};
    while (iLastThread.load() == ulSearch && WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
        const bool bEnded = bGameOver != 0;
        if (bEnded)
            CloseTheBoxWhenUp();   // it comes with this notice or once the move has unfolded
        WinDispatchMsg(hab, &qmsg);
        if (bEnded)
            return;
    }
}

void NewGame()
{
    WinSendMsg(hWndClient, WM_COMMAND, MPFROMSHORT(IDM_NEWGAME), 0);
}

void BM_ComputerMove(benchmark::State& state)
{
    const int iPaceMs = static_cast<int>(state.range(0));
    SetUpGame({.iRedPlayer = PLAYER_COMPUTER, .iGreenPlayer = PLAYER_COMPUTER, .iRows = 9, .iCols = 9,
               .iPaceMs = iPaceMs});
    state.counters["unfolding"] = iPaceMs >= UNFOLDING_MS ? 1 : 0;
    iSearchDepth = 2;
    NewGame();
    UntilTheNextMove();   // the first move, its window not yet settled
    for (auto _ : state) {
        UntilTheNextMove();
        if (bGameOver) {
            state.PauseTiming();
            NewGame();   // the box is closed if the end was not yet told
            state.ResumeTiming();
        }
    }
    iTypeOfPlayer[CELL_RED] = iTypeOfPlayer[CELL_GREEN] = PLAYER_HUMAN;
    NewGame();
    PlatProcessEvents();
}
// No pace; a pace without the unfolding; the players' pace, with it. 25 moves at the pace take
// ten seconds.
BENCHMARK(BM_ComputerMove)
    ->ArgName("pace_ms")
    ->Arg(0)
    ->Arg(UNFOLDING_MS - 1)
    ->Arg(MOVE_PACE_MS)
    ->Iterations(25)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    InitGlobals();
    OpenInterface();
    PlatProcessEvents();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseInterface();
    FreeBoard(MainBoard);
    MainBoard = nullptr;
    return 0;
}
