// SPDX-License-Identifier: GPL-3.0-or-later
// A game set up as a test wants it, in the game's own variables: who plays each colour, the
// size and type of the board the next new game lays out, and the computer's pace, 0 (moves
// shown as soon as found) unless the test is about the pace. The difficulty is left alone:
// the main client window's creation sets its own.
#pragma once

#include "app/Game.h"
#include "engine/Globals.h"

struct GameSetup {
    int iRedPlayer = PLAYER_HUMAN;
    int iGreenPlayer = PLAYER_HUMAN;
    int iRows = 7;
    int iCols = 7;
    int iBoardType = BOARD_STANDARD;
    int iPaceMs = 0;
};

// Writes the set-up into the game's variables, making MainBoard first (InitGlobals) when
// there is none; starts no game.
inline void SetUpGame(const GameSetup& setup)
{
    if (MainBoard == nullptr)
        InitGlobals();
    iTypeOfPlayer[CELL_RED] = setup.iRedPlayer;
    iTypeOfPlayer[CELL_GREEN] = setup.iGreenPlayer;
    MainBoard->iRows = setup.iRows;
    MainBoard->iCols = setup.iCols;
    iBoardType = setup.iBoardType;
    iMovePaceMs = setup.iPaceMs;
}
