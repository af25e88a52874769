// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Notation.h"

#include <cstdio>
#include <vector>

#include "engine/Rules.h"

namespace {

// Converts positions and moves to text and back. ParsePosition cuts the text into rows and a side
// to move, then maps each character to a cell code; FormatPosition writes the same form.
// DescribeMove names the move that MoveBetween finds by comparing two boards, while ParseMove
// resolves cell names and has IsMove judge the result. A failed parse returns no value and
// explains itself in sError, which a successful one leaves untouched.
std::optional<std::int8_t> CodeOf(char ch)
{
    switch (ch) {
    case 'r': return CELL_RED;
    case 'g': return CELL_GREEN;
    case '#': return CELL_WALL;
    case '.': return CELL_EMPTY;
    case '+': return CELL_MARK;
    default: return std::nullopt;
    }
}

// The inverse of CodeOf for its five codes; any other code is written as an empty cell.
char CharOf(std::int8_t iCode)
{
    switch (iCode) {
    case CELL_RED: return 'r';
    case CELL_GREEN: return 'g';
    case CELL_WALL: return '#';
    case CELL_MARK: return '+';
    default: return '.';
    }
}

// The rows are views into the caller's text, so that text must outlive them. There is at least one
// row, even for empty input, and empty rows are kept: "ab//c" gives "ab", "" and "c", which lets
// the caller's length check reject them.
std::vector<std::string_view> SplitRows(std::string_view sGrid)
{
    std::vector<std::string_view> rows;
    for (;;) {
        const auto iSlash = sGrid.find('/');
        rows.push_back(sGrid.substr(0, iSlash));
        if (iSlash == std::string_view::npos)
            return rows;
        sGrid.remove_prefix(iSlash + 1);
    }
}

std::string Shown(std::string_view sText)
{
    return QuotedText(sText);
}

std::string Shown(char ch)
{
    return Shown(std::string_view(&ch, 1));
}

// A cell name such as "c3" on the board, or empty.
std::optional<std::pair<int, int>> CellOf(const Board& board, std::string_view sName)
{
    // Only the lower bounds are tested here; IsOnBoard catches the upper ones. "c3" becomes row 2,
    // column 2, while "h1" gives column 7 and fails on a board seven columns wide.
    if (sName.size() != 2 || sName[0] < 'a' || sName[1] < '1')
        return std::nullopt;
    const int iCol = sName[0] - 'a';
    const int iRow = sName[1] - '1';
    if (!IsOnBoard(&board, iRow, iCol))
        return std::nullopt;
    return std::pair{iRow, iCol};
}

}  // namespace

std::optional<Board> ParsePosition(std::string_view sText, std::string& sError)
{
    const auto iSpace = sText.find(' ');
    if (iSpace == std::string_view::npos) {
        sError = "position needs rows, one space and the side to move (r or g)";
        return std::nullopt;
    }
    // Everything after the first space counts as the side, so a second space or trailing text is
    // refused too.
    const std::string_view sSide = sText.substr(iSpace + 1);
    if (sSide != "r" && sSide != "g") {
        sError = "position's side to move must be r or g after one space, not " + Shown(sSide);
        return std::nullopt;
    }
    const auto rows = SplitRows(sText.substr(0, iSpace));
    const int R = static_cast<int>(rows.size());
    if (R < 5 || R > 9) {
        sError = "position has " + std::to_string(R) + " rows; 5 to 9 are allowed";
        return std::nullopt;
    }
    // The first row sets the width that every later row must match.
    const int C = static_cast<int>(rows[0].size());
    if (C < 5 || C > 9) {
        sError = "position has " + std::to_string(C) + " columns; 5 to 9 are allowed";
        return std::nullopt;
    }
    Board board{};
    board.iRows = R;
    board.iCols = C;
    for (int i = 0; i < R; i++) {
        // With seven rows, rows[0] fills row 6, which messages and cell names call row 7.
        const int iRow = R - 1 - i;   // the text starts with the top row
        if (static_cast<int>(rows[i].size()) != C) {
            sError = "position row " + std::to_string(iRow + 1) + " has " + std::to_string(rows[i].size()) +
                     " cells, row " + std::to_string(R) + " has " + std::to_string(C);
            return std::nullopt;
        }
        for (int c = 0; c < C; c++) {
            const auto iCode = CodeOf(rows[i][c]);
            if (!iCode) {
                sError = "position cell " + CellName(iRow, c) + " is " + Shown(rows[i][c]) +
                         "; use r, g, #, . or +";
                return std::nullopt;
            }
            SetCellAt(&board, iRow, c, *iCode);
        }
    }
    board.iToMove = sSide == "r" ? CELL_RED : CELL_GREEN;
    // Comes last, once the size, cells and side to move are all in place; its return value is not
    // used.
    IsGameOver(&board);
    return board;
}

std::string FormatPosition(const Board& board)
{
    std::string sText;
    for (int r = board.iRows - 1; r >= 0; r--) {
        for (int c = 0; c < board.iCols; c++)
            sText += CharOf(CellAt(&board, r, c));
        if (r > 0)
            sText += '/';
    }
    sText += board.iToMove == CELL_GREEN ? " g" : " r";
    return sText;
}

// Scans from the lowest row and column up and returns the first piece that fits, so for b2 the
// order starts a1, b1, c1, a2. Several pieces may qualify; the choice among them is only this
// order.
std::optional<std::pair<int, int>> GrowSource(const Board& board, int iToRow, int iToCol)
{
    for (int r = iToRow - 1; r <= iToRow + 1; r++) {
        for (int c = iToCol - 1; c <= iToCol + 1; c++) {
            if (IsOnBoard(&board, r, c) && CanMovePiece(&board, r, c))
                return std::pair{r, c};
        }
    }
    return std::nullopt;
}

std::string CellName(int iRow, int iCol)
{
    return std::string(1, static_cast<char>('a' + iCol)) + std::to_string(iRow + 1);
}

// A cell that went from empty to the mover's colour is the target, and one that went from the
// mover's colour to empty is the source. Captured pieces change from one colour to the other and
// match neither test. Both boards must have the same size, since before's bounds are used to read
// after. Without a target it returns 0 and leaves pMove unwritten.
int MoveBetween(const Board& before, const Board& after, MoveCells* pMove)
{
    const int iMover = before.iToMove;
    int iKind = 0;
    MoveCells move{0, 0, 0, 0};
    bool bJumped = false;
    for (int r = 0; r < before.iRows; r++) {
        for (int c = 0; c < before.iCols; c++) {
            const std::int8_t iWas = CellAt(&before, r, c);
            const std::int8_t iIs = CellAt(&after, r, c);
            if (iWas == CELL_EMPTY && iIs == iMover) {
                iKind = 1;
                move.iToRow = r;
                move.iToCol = c;
            } else if (iWas == iMover && iIs == CELL_EMPTY) {
                bJumped = true;
                move.iFromRow = r;
                move.iFromCol = c;
            }
        }
    }
    if (iKind == 0)
        return 0;
    if (bJumped) {
        iKind = 2;
    } else {
        // A grow vacates no cell, so its source is reported as the target itself. ParseMove
        // differs here: it returns a neighbouring piece as the source of a grow.
        move.iFromRow = move.iToRow;
        move.iFromCol = move.iToCol;
    }
    *pMove = move;
    return iKind;
}

std::string DescribeMove(const Board& before, const Board& after)
{
    MoveCells move{};
    switch (MoveBetween(before, after, &move)) {
    case 1: return CellName(move.iToRow, move.iToCol);
    case 2: return CellName(move.iFromRow, move.iFromCol) + CellName(move.iToRow, move.iToCol);
    default: return std::string();
    }
}

std::optional<MoveCells> ParseMove(const Board& board, std::string_view sText, std::string& sError)
{
    const auto from = CellOf(board, sText.substr(0, 2));
    // Text of a wrong length also takes the first cell here, which keeps substr(2) away from short
    // input; the size test below then rejects it.
    const auto to = sText.size() == 4 ? CellOf(board, sText.substr(2)) : from;
    if ((sText.size() != 2 && sText.size() != 4) || !from || !to) {
        sError = "move " + Shown(sText) + " is not a cell (b2) or two cells (a1c3) of this " +
                 std::to_string(board.iRows) + " by " + std::to_string(board.iCols) + " board";
        return std::nullopt;
    }
    const char* pszSide = board.iToMove == CELL_GREEN ? "green" : "red";
    MoveCells move{from->first, from->second, to->first, to->second};
    // A single cell names only the target, so a neighbouring piece is filled in for IsMove to
    // check. If none is found, source and target stay equal and IsMove decides on that.
    if (sText.size() == 2) {
        if (const auto source = GrowSource(board, move.iToRow, move.iToCol)) {
            move.iFromRow = source->first;
            move.iFromCol = source->second;
        }
    }
    if (IsMove(&board, move.iFromRow, move.iFromCol, move.iToRow, move.iToCol) == 0) {
        sError = "move " + Shown(sText) + " is not a legal move for " + pszSide + " in " + FormatPosition(board);
        return std::nullopt;
    }
    return move;
}
