// SPDX-License-Identifier: GPL-3.0-or-later
// Times FindBestMove over a corpus, the built-in one or the positions of a file; asserts nothing.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Brain.h"
#include "engine/Notation.h"
#include "engine/Seams.h"
#include "tools/cli/Commands.h"
#include "tools/cli/Failures.h"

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

double SecondsOf(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double>(elapsed).count();
}

// One search of the board in milliseconds: repeated (with the same random draws each time)
// until a round lasts a few milliseconds, the best of three rounds, so that a figure of a
// microsecond is as steady as one of a second.
double TimeSearch(const Board& board)
{
    constexpr double ROUND_SECONDS = 0.005;
    int iRepeats = 1;
    double fBest = 0;
    for (int iRound = 0; iRound < 3;) {
        const auto tStart = std::chrono::steady_clock::now();
        for (int i = 0; i < iRepeats; i++) {
            iLcgState = 1;
            FreeBoard(FindBestMove(&board));
        }
        const double fSeconds = SecondsOf(std::chrono::steady_clock::now() - tStart);
        if (fSeconds < ROUND_SECONDS && iRepeats < (1 << 20)) {
            iRepeats *= 2;   // too short to trust: start again with more
            continue;
        }
        const double fEach = 1000.0 * fSeconds / iRepeats;
        fBest = iRound == 0 ? fEach : std::min(fBest, fEach);
        iRound++;
    }
    return fBest;
}

struct Timings {
    double fMedian;
    double fMax;
    std::uint64_t iBoards;   // made by one search of each position
};

Timings TimeCorpus(const std::vector<Board>& corpus, int iDepth)
{
    iSearchDepth = iDepth;
    std::vector<double> times;
    std::uint64_t iBoards = 0;
    for (const Board& board : corpus) {
        iLcgState = 1;
        const std::uint64_t iBefore = iBoardsMade.load();
        FreeBoard(FindBestMove(&board));
        iBoards += iBoardsMade.load() - iBefore;
        times.push_back(TimeSearch(board));
    }
    return Timings{Median(times), *std::max_element(times.begin(), times.end()), iBoards};
}

void Begin()
{
    SetAllocator(CountingAllocate, PlainRelease);
    SetRandomSource(LcgRandom);
    iLcgState = 1;
}

void End()
{
    SetRandomSource(nullptr);
    SetAllocator(nullptr, nullptr);
}

bool IsBlank(const std::string& sLine)
{
    return sLine.find_first_not_of(" \t\r") == std::string::npos;
}

enum class LineRead { Line, End, TooLong, Error };

// The next line of the file without its line end, at most POSITION_LINE_LIMIT bytes of it (a
// real position is under 100 bytes), so that no line is ever held whole. Error leaves errno.
LineRead ReadLine(std::FILE* pFile, std::string& sLine)
{
    sLine.clear();
    errno = 0;
    for (int ch; (ch = getc_unlocked(pFile)) != EOF;) {
        if (ch == '\n')
            return LineRead::Line;
        if (sLine.size() == POSITION_LINE_LIMIT)
            return LineRead::TooLong;
        sLine += static_cast<char>(ch);
    }
    if (std::ferror(pFile)) {
        if (errno == 0)
            errno = EIO;
        return LineRead::Error;
    }
    return sLine.empty() ? LineRead::End : LineRead::Line;
}

}  // namespace

std::optional<std::vector<Board>> ReadPositions(const std::string& sPath, std::string& sError)
{
    const auto Fail = [&](const std::string& sWhy) {
        sError = "cannot read " + QuotedText(sPath) + ": " + sWhy;
        return std::nullopt;
    };
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> pFile(std::fopen(sPath.c_str(), "r"), std::fclose);
    if (!pFile)
        return Fail(std::strerror(errno));
    std::vector<Board> positions;
    std::string sLine;
    for (int iLine = 1;; iLine++) {
        const LineRead eRead = ReadLine(pFile.get(), sLine);
        if (eRead == LineRead::End)
            break;
        if (eRead == LineRead::Error)
            return Fail(std::strerror(errno));
        if (eRead == LineRead::TooLong) {
            sError = QuotedText(sPath) + " line " + std::to_string(iLine) + ": longer than " +
                     std::to_string(POSITION_LINE_LIMIT) + " bytes";
            return std::nullopt;
        }
        if (!sLine.empty() && sLine.back() == '\r')
            sLine.pop_back();
        if (IsBlank(sLine) || sLine[0] == '#')
            continue;
        std::string sWhy;
        const auto board = ParsePosition(sLine, sWhy);
        if (!board) {
            sError = QuotedText(sPath) + " line " + std::to_string(iLine) + ": " + sWhy;
            return std::nullopt;
        }
        positions.push_back(*board);
    }
    if (positions.empty()) {
        sError = QuotedText(sPath) + " holds no position";
        return std::nullopt;
    }
    return positions;
}

int RunBench(std::optional<int> iDepth)
{
    Begin();
    const int aiSizes[] = {5, 7, 9};
    std::vector<Board> corpora[3];
    for (int i = 0; i < 3; i++) {
        for (int iType = BOARD_STANDARD; iType <= BOARD_PASTURES; iType++)
            AddGame(corpora[i], iType, aiSizes[i]);
    }
    for (int d = iDepth.value_or(1); d <= iDepth.value_or(3); d++) {
        for (int i = 0; i < 3; i++) {
            const Timings timings = TimeCorpus(corpora[i], d);
            std::printf("depth %d, %dx%d: median %.4f ms, max %.4f ms, boards %" PRIu64 " (%zu positions)\n", d,
                        aiSizes[i], aiSizes[i], timings.fMedian, timings.fMax, timings.iBoards, corpora[i].size());
            if (!OutputTaken()) {
                End();
                return 1;
            }
        }
    }
    End();
    return 0;
}

int RunBenchPositions(const std::vector<Board>& positions, std::optional<int> iDepth)
{
    Begin();
    for (int d = iDepth.value_or(1); d <= iDepth.value_or(3); d++) {
        const Timings timings = TimeCorpus(positions, d);
        std::printf("depth %d: median %.4f ms, max %.4f ms (%zu positions)\n", d, timings.fMedian, timings.fMax,
                    positions.size());
        if (!OutputTaken()) {
            End();
            return 1;
        }
    }
    End();
    return 0;
}
