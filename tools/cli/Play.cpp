// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <string>

#include "engine/Fill.h"
#include "engine/Notation.h"
#include "engine/Rules.h"
#include "tools/cli/Commands.h"

namespace {

// Replays moves on a board and prints the position they lead to. RunPlay reads each move against
// the board left by those before it, and the first refused one ends the command with status 2
// before any position is printed.
const char* Outcome(const Board& board)
{
    switch (Winner(&board)) {
    case CELL_RED: return "red wins";
    case CELL_GREEN: return "green wins";
    default: return "tie";
    }
}

}  // namespace

int RunPlay(Board board, const std::vector<std::string>& moves)
{
    for (const std::string& sMove : moves) {
        std::string sError;
        const auto move = ParseMove(board, sMove, sError);
        if (!move) {
            std::fprintf(stderr, "zymora-cli: %s\n", sError.c_str());
            return 2;
        }
        MakeMove(&board, move->iFromRow, move->iFromCol, move->iToRow, move->iToCol);
    }
    std::printf("%s\n", FormatPosition(board).c_str());
    if (board.bFinished) {
        // What the game shows at the end: the board after the end fill.
        FillEndBoard(&board);
        // Counts, winner and this second position all come from the filled board, so they can
        // differ from the position printed above.
        std::printf("game over: red %d, green %d, %s\n%s\n", CountCells(&board, CELL_RED),
                    CountCells(&board, CELL_GREEN), Outcome(board), FormatPosition(board).c_str());
    }
    return 0;
}
