// SPDX-License-Identifier: GPL-3.0-or-later
// The one text form of a board, used by zymora-cli and by every test:
//   position: rows from the top row down to row 0 separated by '/', one character a cell
//             ('r' red, 'g' green, '#' wall, '.' empty, '+' mark), a space, the side to move 'r' or 'g'
//   cell:     column letter from 'a', row number from 1 ("a1" is the bottom-left cell)
//   move:     a grow is its target ("b2"), a jump its source and target ("a1c3"); a grow may
//             also be written with its source ("a1b2")
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Board.h"
#include "base/Printable.h"

inline constexpr const char* START_POSITION = "r.....g/......./......./......./......./......./g.....r r";

// A complete board: cells beyond the grid empty, value unknown, bFinished as IsGameOver says.
// On failure the result is empty and sError says in one line what is wrong.
std::optional<Board> ParsePosition(std::string_view sText, std::string& sError);
std::string FormatPosition(const Board& board);

std::string CellName(int iRow, int iCol);

struct MoveCells {
    int iFromRow, iFromCol, iToRow, iToCol;
};
// A piece of the side to move that can grow into the cell: every neighbouring piece gives the
// same position, so the first; none when no piece neighbours it. Reads only.
std::optional<std::pair<int, int>> GrowSource(const Board& board, int iToRow, int iToCol);
// A legal move of the side to move written in the move notation; a grow written as its target
// alone comes from the first neighbouring piece. On failure the result is empty and sError
// says in one line why. Reads only.
std::optional<MoveCells> ParseMove(const Board& board, std::string_view sText, std::string& sError);

// The move that turned one position into its successor: 0 none, 1 a grow (its source given as
// the target), 2 a jump. The target is the cell the mover newly holds that was empty, a jump's
// source the cell it emptied. Allocates nothing.
int MoveBetween(const Board& before, const Board& after, MoveCells* pMove);

// That move in the notation; empty when there is none.
std::string DescribeMove(const Board& before, const Board& after);
