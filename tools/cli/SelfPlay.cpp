// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/Brain.h"
#include "engine/Fill.h"
#include "engine/Notation.h"
#include "engine/Rules.h"
#include "tools/cli/Commands.h"
#include "tools/cli/Failures.h"

namespace {

// Plays the computer against itself and reports each game and the totals. RunSelfPlay calls
// PlayGame once a game and stops when OutputTaken reports refused output; PlayGame hands its
// settings to the engine through globals, follows FindBestMove from board to board and raises one
// counter of the shared Tally. Results go to standard output and the progress bar to standard
// error, so redirected results stay free of it.
struct Tally {
    int iRedWins = 0;
    int iGreenWins = 0;
    int iTies = 0;
    int iRepeated = 0;
};

// Jumps add no piece, so two computer players can go round a cycle of positions for ever;
// a game whose position comes back this often is stopped unfinished.
constexpr int REPETITIONS = 3;

// The carriage return makes each call draw over the last one.
void ShowProgress(int iDone, int iTotal)
{
    constexpr int WIDTH = 30;
    const int iFilled = WIDTH * iDone / iTotal;
    std::fprintf(stderr, "\r[%s%s] %d/%d games", std::string(static_cast<std::size_t>(iFilled), '#').c_str(),
                 std::string(static_cast<std::size_t>(WIDTH - iFilled), '.').c_str(), iDone, iTotal);
    std::fflush(stderr);
}

void PlayGame(const SelfPlaySettings& settings, int iGame, Tally& tally)
{
    // InitMainBoard takes no arguments, so type and size must be in the globals before it is
    // called.
    iBoardType = settings.iType;
    MainBoard->iRows = settings.iRows;
    MainBoard->iCols = settings.iCols;
    InitMainBoard();
    Board* pBoard = MakeCopyOfBoard(MainBoard);
    std::string sMoves;
    int iPlies = 0;
    std::map<std::string, int> seen;
    bool bRepeated = false;
    while (!pBoard->bFinished) {
        // The first appearance counts as one, so the game stops when a position appears for the
        // third time.
        if (++seen[FormatPosition(*pBoard)] == REPETITIONS) {
            bRepeated = true;
            break;
        }
        // FindBestMove is given only the board; the depth of the side to move has to be set before
        // each call.
        iSearchDepth = pBoard->iToMove == CELL_RED ? settings.iRedDepth : settings.iGreenDepth;
        Board* pNext = FindBestMove(pBoard);
        // DescribeMove compares both boards, so the old one is freed only afterwards.
        sMoves += (sMoves.empty() ? "" : " ") + DescribeMove(*pBoard, *pNext);
        FreeBoard(pBoard);
        pBoard = pNext;
        iPlies++;
    }
    std::printf("game %d: %s\n", iGame, sMoves.c_str());
    if (bRepeated) {
        std::printf("game %d result: unfinished, stopped after %d moves when a position came back %d times; "
                    "red %d, green %d\n",
                    iGame, iPlies, REPETITIONS, CountCells(pBoard, CELL_RED), CountCells(pBoard, CELL_GREEN));
        std::fflush(stdout);
        tally.iRepeated++;
        FreeBoard(pBoard);
        return;
    }
    // Winner and the counts below read the filled board; a game stopped for repetition is reported
    // without the fill.
    FillEndBoard(pBoard);
    const char* pszOutcome = "tie";
    switch (Winner(pBoard)) {
    case CELL_RED:
        pszOutcome = "red wins";
        tally.iRedWins++;
        break;
    case CELL_GREEN:
        pszOutcome = "green wins";
        tally.iGreenWins++;
        break;
    default:
        tally.iTies++;
        break;
    }
    std::printf("game %d result: red %d, green %d, %s\n", iGame, CountCells(pBoard, CELL_RED),
                CountCells(pBoard, CELL_GREEN), pszOutcome);
    std::fflush(stdout);
    FreeBoard(pBoard);
}

}  // namespace

int RunSelfPlay(const SelfPlaySettings& settings)
{
    // Seeded once for the run, so later games continue the random sequence instead of restarting
    // it.
    if (settings.iSeed)
        std::srand(*settings.iSeed);
    const bool bProgress = isatty(STDERR_FILENO) == 1;
    Tally tally;
    for (int iGame = 1; iGame <= settings.iGames; iGame++) {
        if (bProgress)
            ShowProgress(iGame - 1, settings.iGames);
        PlayGame(settings, iGame, tally);
        if (!OutputTaken())
            return 1;
    }
    if (bProgress) {
        ShowProgress(settings.iGames, settings.iGames);
        std::fputc('\n', stderr);
    }
    std::printf("red wins %d, green wins %d, ties %d, unfinished %d\n", tally.iRedWins, tally.iGreenWins,
                tally.iTies, tally.iRepeated);
    return 0;
}
