// SPDX-License-Identifier: GPL-3.0-or-later
// The end-of-game fill: the empty regions take the colour of the pieces they touch.
#pragma once

#include "engine/Board.h"

// Fills the whole board in place: every empty or marked cell ends red, green or marked.
// Writes only those cells; pieces, walls and the other fields stay.
void FillEndBoard(Board* pBoard);
// The fill's step for one cell: marks it, descends into its empty neighbours and takes the
// colour of the last coloured neighbour it sees. Writes only empty and marked cells.
void FillBoardLoc(Board* pBoard, int iRow, int iCol);
