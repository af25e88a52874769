// SPDX-License-Identifier: GPL-3.0-or-later
// Micro-benchmarks of the hot paths of a search, and the fast search side by side with the
// search as first written; read the numbers, nothing is asserted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/Brain.h"
#include "engine/List.h"
#include "engine/Moves.h"
#include "engine/Perft.h"
#include "tests/reference/ReferenceSearch.h"
#include "tests/support/EngineKit.h"

namespace {

std::uint32_t iDrawState = 1;
int DrawFromState()
{
    iDrawState = iDrawState * 1103515245u + 12345u;
    return static_cast<int>((iDrawState >> 16) & 0x7fff);
}

// 9 by 9 middle games of every board type: positions a third to two thirds into a game of
// two depth-2 players from the start, the same on every run.
std::vector<Board> MiddleGames()
{
    SetRandomSource(DrawFromState);
    iDrawState = 1;
    iSearchDepth = 2;
    std::vector<Board> corpus;
    for (int iType = BOARD_STANDARD; iType <= BOARD_PASTURES; iType++) {
        std::vector<Board> game{LayOut(iType, 9, 9)};
        while (!game.back().bFinished && game.size() < 400) {
            Board* pNext = FindBestMove(&game.back());
            game.push_back(*pNext);
            FreeBoard(pNext);
        }
        for (int iTenth = 3; iTenth <= 7; iTenth++)
            corpus.push_back(game[game.size() * static_cast<std::size_t>(iTenth) / 10]);
    }
    SetRandomSource(nullptr);
    return corpus;
}

using SearchFn = Board* (*)(const Board*, const MoveObserver&);

// Seconds for one search: repeated, with the same random draws, until a few milliseconds passed.
double SecondsPerSearch(SearchFn pfnSearch, const Board& board)
{
    SetRandomSource(DrawFromState);
    int iRepeats = 0;
    const auto tStart = std::chrono::steady_clock::now();
    std::chrono::duration<double> elapsed{};
    do {
        iDrawState = 7;
        FreeBoard(pfnSearch(&board, MoveObserver{}));
        iRepeats++;
        elapsed = std::chrono::steady_clock::now() - tStart;
    } while (elapsed.count() < 0.003);
    SetRandomSource(nullptr);
    return elapsed.count() / iRepeats;
}

double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The game's way in: nobody watches, so values that cannot win are only bounded.
Board* FastUnobserved(const Board* pBoard, const MoveObserver&)
{
    return FindBestMove(pBoard);
}

// As zymora-cli best shows them: every first-ply value exact, told to an observer.
Board* FastObserved(const Board* pBoard, const MoveObserver&)
{
    return FindBestMoveObserved(pBoard, [](const Board*, int) {});
}

// The ratio of the two searches on each position of the corpus at one depth: its median, and
// the median and largest times of the fast search.
void FastAgainst(benchmark::State& state, SearchFn pfnFast)
{
    static const std::vector<Board> corpus = MiddleGames();
    iSearchDepth = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<double> ratios;
        std::vector<double> fastTimes;
        std::vector<double> slowTimes;
        for (const Board& board : corpus) {
            fastTimes.push_back(SecondsPerSearch(pfnFast, board));
            slowTimes.push_back(SecondsPerSearch(reference::FindBestMoveObserved, board));
            ratios.push_back(slowTimes.back() / fastTimes.back());
        }
        state.counters["ratio_median"] = MedianOf(ratios);
        state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
        state.counters["fast_median_ms"] = 1000 * MedianOf(fastTimes);
        state.counters["fast_max_ms"] = 1000 * *std::max_element(fastTimes.begin(), fastTimes.end());
        state.counters["reference_median_ms"] = 1000 * MedianOf(slowTimes);
        state.counters["positions"] = static_cast<double>(corpus.size());
    }
}

void FastAgainstReference(benchmark::State& state)
{
    FastAgainst(state, FastUnobserved);
}
BENCHMARK(FastAgainstReference)->DenseRange(1, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

void FastObservedAgainstReference(benchmark::State& state)
{
    FastAgainst(state, FastObserved);
}
BENCHMARK(FastObservedAgainstReference)->DenseRange(1, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

void PerftFromTheStart(benchmark::State& state)
{
    const Board start = LayOut(BOARD_STANDARD, 7, 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(CountPositions(&start, static_cast<int>(state.range(0))));
}
BENCHMARK(PerftFromTheStart)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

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
