// Times FindBestMove over a corpus built the same way on every run; asserts nothing.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Brain.h"
#include "engine/Rules.h"
#include "engine/Seams.h"
#include "tools/cli/Commands.h"

namespace {

std::atomic<std::uint64_t> iBoardsMade{0};

void* CountingAllocate(AllocKind eKind, std::size_t cbSize)
{
    if (eKind == AllocKind::Board)
        iBoardsMade.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(cbSize);
}

void PlainRelease(AllocKind, void* pMemory)
{
    std::free(pMemory);
}

// A generator of our own, so that the corpus and the searches are the same on every library.
std::uint32_t iLcgState = 1;
int LcgRandom()
{
    iLcgState = iLcgState * 1103515245u + 12345u;
    return static_cast<int>((iLcgState >> 16) & 0x7fff);
}

Board StartBoard(int iType, int iSize)
{
    iBoardType = iType;
    MainBoard->iRows = iSize;
    MainBoard->iCols = iSize;
    InitMainBoard();
    return *MainBoard;
}

// An opening, a middle game and an ending of one depth-2 game from the start of each layout.
// A game that goes round a cycle is cut short; the corpus only needs to be the same every run.
void AddGame(std::vector<Board>& corpus, int iType, int iSize)
{
    std::vector<Board> game{StartBoard(iType, iSize)};
    iSearchDepth = 2;
    while (!game.back().bFinished && game.size() < 2000) {
        Board* pNext = FindBestMove(&game.back());
        game.push_back(*pNext);
        FreeBoard(pNext);
    }
    const std::size_t iLast = game.size() >= 2 ? game.size() - 2 : 0;   // the last unfinished one
    corpus.push_back(game[std::min<std::size_t>(2, iLast)]);
    corpus.push_back(game[iLast / 2]);
    corpus.push_back(game[iLast >= 4 ? iLast - 4 : iLast]);
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

void TimeCorpus(const std::vector<Board>& corpus, int iDepth, int iSize)
{
    iSearchDepth = iDepth;
    std::vector<double> times;
    const std::uint64_t iBoardsBefore = iBoardsMade.load();
    for (const Board& board : corpus) {
        const auto tStart = std::chrono::steady_clock::now();
        Board* pBest = FindBestMove(&board);
        const auto tEnd = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(tEnd - tStart).count());
        FreeBoard(pBest);
    }
    std::printf("depth %d, %dx%d: median %.3f ms, max %.3f ms, boards %" PRIu64 " (%zu positions)\n", iDepth,
                iSize, iSize, Median(times), *std::max_element(times.begin(), times.end()),
                iBoardsMade.load() - iBoardsBefore, corpus.size());
    std::fflush(stdout);
}

}  // namespace

int RunBench(std::optional<int> iDepth)
{
    SetAllocator(CountingAllocate, PlainRelease);
    SetRandomSource(LcgRandom);
    iLcgState = 1;
    const int aiSizes[] = {5, 7, 9};
    std::vector<Board> corpora[3];
    for (int i = 0; i < 3; i++) {
        for (int iType = BOARD_STANDARD; iType <= BOARD_PASTURES; iType++)
            AddGame(corpora[i], iType, aiSizes[i]);
    }
    for (int d = iDepth.value_or(1); d <= iDepth.value_or(3); d++) {
        for (int i = 0; i < 3; i++)
            TimeCorpus(corpora[i], d, aiSizes[i]);
    }
    SetRandomSource(nullptr);
    SetAllocator(nullptr, nullptr);
    return 0;
}
