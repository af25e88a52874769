// SPDX-License-Identifier: GPL-3.0-or-later
// A move as the board view shows it: the move, the pieces it turned, the cells the end fill
// won, and how it unfolds frame by frame after it was played. Plain data, no windows.
#pragma once

#include "engine/Board.h"
#include "engine/Notation.h"

struct ShownMove {
    int iKind = 0;                   // 0 none, 1 grow, 2 jump
    MoveCells move{0, 0, 0, 0};      // a grow's source is its target
    int iMover = 0;                  // the colour that moved
    Board before{};                  // the position it was played from
    Board played{};                  // right after it, before any end fill
    bool bTurned[MAX_CELLS] = {};    // pieces it turned
    bool bFilled[MAX_CELLS] = {};    // cells of the board given that the end fill won
};

// The move from before with its turned pieces; pGiven (may be null) the board as it is now,
// whose cells that the move left empty and that hold a piece count as won by the end fill.
ShownMove MakeShownMove(const Board& before, int iKind, const MoveCells& move, const Board* pGiven);

// Whether the cell is the move's target or a jump's source (false for no move).
bool IsMoveCell(const ShownMove& shown, int iRow, int iCol);

// Whether the move's marks or its unfolding reach the cell: its own cells, the cells a jump
// passes over on its way, the pieces it turned and the end fill's cells (false for no move).
bool TouchesCell(const ShownMove& shown, int iRow, int iCol);

// How many pieces the move turned.
int TurnedCount(const ShownMove& shown);

// The unfolding: UNFOLD_FRAMES frames, one a tick; frame UNFOLD_FRAMES is the board at rest.
// The first half grows the new piece or carries the jumping one, the second turns the pieces.
// Few frames, since each costs the game a wake-up and a paint: 0.3 s at 20 a second.
inline constexpr int UNFOLD_FRAMES = 6;
inline constexpr int UNFOLD_TICK_MS = 50;

// What one cell shows in a frame: its code and the piece's width and height in 256ths of a
// whole piece (a piece turning over narrows to nothing and widens again in its new colour).
struct CellLook {
    int iCode;
    int iWidth256;
    int iHeight256;
};
CellLook LookDuring(const ShownMove& shown, int iFrame, int iRow, int iCol);

// Whether the cell's look (LookDuring) changes from frame iFrame to the next; the travelling
// piece is not a cell's look (TravelDuring).
bool ChangesAfter(const ShownMove& shown, int iFrame, int iRow, int iCol);

// Whether the frame already shows the board as it is at rest (nothing grows, travels or turns
// any more): the unfolding can end there.
bool AtRest(const ShownMove& shown, int iFrame);

// How far a jumping piece has travelled from its source to its target in a frame, in 256ths;
// -1 when no piece travels (a grow, the frames after the landing).
int TravelDuring(const ShownMove& shown, int iFrame);
