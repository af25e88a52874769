// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of play: which piece may move where, playing a move, whether the side to move is
// stuck, and copying a position. Coordinates passed in must lie on the board.
#pragma once

#include "engine/Board.h"

// 1 when the cell holds a piece of the side to move, else 0. Reads only.
int CanMovePiece(const Board* pBoard, int iRow, int iCol);
// The kind of the move: 0 none, 1 grow, 2 jump. Reads only.
int IsMove(const Board* pBoard, int iFromRow, int iFromCol, int iToRow, int iToCol);
// Plays the move without checking it: writes the cells, flips iToMove, clears bValueKnown
// and writes bFinished through IsGameOver; iValue stays.
void MakeMove(Board* pBoard, int iFromRow, int iFromCol, int iToRow, int iToCol);
// 1 when the side to move has no legal move, else 0; writes the same into bFinished.
int IsGameOver(Board* pBoard);
// A new record duplicating the whole board, owned by the caller; an exhausted allocation
// ends the program.
Board* MakeCopyOfBoard(const Board* pBoard);
