// Micro-benchmarks of the hot paths of a search; read the numbers, nothing is asserted.
#include <benchmark/benchmark.h>

#include "engine/Brain.h"
#include "engine/List.h"
#include "engine/Moves.h"
#include "tests/support/EngineKit.h"

namespace {

const char* const MIDDLE_GAME = "r..g..g/.rr..../..grr../...rg../..gg.../.r...../g.....r g";

void FindBestMoveAtDepth(benchmark::State& state)
{
    const Board board = BoardFromText(MIDDLE_GAME);
    iSearchDepth = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Board* pBest = FindBestMove(&board);
        benchmark::DoNotOptimize(pBest);
        FreeBoard(pBest);
    }
}
BENCHMARK(FindBestMoveAtDepth)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

void GenerateMoves(benchmark::State& state)
{
    const Board board = BoardFromText(MIDDLE_GAME);
    for (auto _ : state)
        CleanAndDestroyList(FindPossibleMoves(&board));
}
BENCHMARK(GenerateMoves);

void FillAndCount(benchmark::State& state)
{
    Board board = BoardFromText("g########/#########/#########/#########/..r....../........./........./........./......... g");
    for (auto _ : state) {
        board.bValueKnown = 0;
        benchmark::DoNotOptimize(CalcStaticValue(&board));
    }
}
BENCHMARK(FillAndCount);

}  // namespace

BENCHMARK_MAIN();
