// SPDX-License-Identifier: GPL-3.0-or-later
// The game's CPU for each computer move, computer against computer in the game's own windows
// (offscreen, a 1024 by 768 screen, the main window as start-up places it, Normal difficulty,
// 9 by 9 standard boards): at the players' pace each move unfolds over its frames before the
// next one comes; with no pace it shows at rest at once. One iteration is one move, from one
// search's launch to the next, and the time that counts is the whole process's CPU (the
// searches' threads, the frames and the panels); the wall time is mostly the pace.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/Interface.h"
#include "dialogs/Ids.h"
#include "dialogs/Resources.h"
#include "engine/Globals.h"
#include "platform/Testing.h"
#include "tests/support/GameSetup.h"

namespace {

// The game-over box, should a game end: closed from a thread of its own that looks now and
// then, so that the message loop is the game's alone in between.
class BoxCloser {
public:
    BoxCloser()
        : m_thread([this] {
              while (!m_bStop) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
                  PlatRunSoon([] {
                      if (const HWND hwnd = PlatActiveDialog(); hwnd != NULLHANDLE)
                          WinDismissDlg(hwnd, 1);
                  });
              }
          })
    {
    }
    ~BoxCloser()
    {
        m_bStop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

// Runs the game's message loop until the next search has been launched, which happens once
// the move before it has been shown, or until the game is over.
void UntilTheNextSearch()
{
    const std::uint32_t ulSearch = iLastThread.load();
    QMSG qmsg{};
    while (iLastThread.load() == ulSearch && !bGameOver && WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(hab, &qmsg);
}

void NewGame()
{
    WinSendMsg(hWndClient, WM_COMMAND, MPFROMSHORT(IDM_NEWGAME), 0);
}

void BM_ComputerMove(benchmark::State& state)
{
    SetUpGame({.iRedPlayer = PLAYER_COMPUTER, .iGreenPlayer = PLAYER_COMPUTER, .iRows = 9, .iCols = 9,
               .iPaceMs = static_cast<int>(state.range(0))});
    iSearchDepth = 2;
    const BoxCloser closer;
    NewGame();
    UntilTheNextSearch();   // the first move, its window not yet settled
    for (auto _ : state) {
        if (bGameOver) {
            state.PauseTiming();
            NewGame();
            state.ResumeTiming();
        }
        UntilTheNextSearch();
    }
    iTypeOfPlayer[CELL_RED] = iTypeOfPlayer[CELL_GREEN] = PLAYER_HUMAN;
    RetireAllSearches();
    NewGame();
    PlatProcessEvents();
}
// Pace 0: at rest at once; MOVE_PACE_MS: unfolding. Twenty moves at the pace take eight seconds.
BENCHMARK(BM_ComputerMove)
    ->ArgName("pace_ms")
    ->Arg(0)
    ->Iterations(200)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputerMove)
    ->ArgName("pace_ms")
    ->Arg(MOVE_PACE_MS)
    ->Iterations(20)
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
