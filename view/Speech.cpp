// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the board and the panels: the board as a table of named
// cells, each panel by its colour, count and player, and each move shown as it is made.
#include <cstring>
#include <initializer_list>
#include <string>

#include "app/Game.h"
#include "app/Handles.h"
#include "dialogs/Ids.h"
#include "dialogs/Resources.h"
#include "engine/Notation.h"
#include "engine/Rules.h"
#include "view/BoardWindow.h"
#include "view/Speech.h"
#include "view/View.h"

namespace {

std::string Text(ULONG id)
{
    return ProgramString(id);
}

// The text of a format from the strings, each "%s" or "%i" in turn replaced by the next value.
std::string Filled(ULONG idFormat, std::initializer_list<std::string> values)
{
    const std::string format = Text(idFormat);
    std::string out;
    auto itValue = values.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'i') &&
            itValue != values.end()) {
            out += *itValue++;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string ColourName(int iColour)
{
    return Text(iColour == CELL_RED ? IDS_ACC_RED : IDS_ACC_GREEN);
}

MRESULT Answer(const std::string& text, MPARAM mpBuffer, MPARAM mpSize)
{
    auto* psz = static_cast<char*>(PVOIDFROMMP(mpBuffer));
    const std::size_t cb = mpSize;
    if (!psz || cb == 0)
        return 0;
    const std::size_t cch = std::min(text.size(), cb - 1);
    std::memcpy(psz, text.data(), cch);
    psz[cch] = '\0';
    return cch;
}

// "c3, red", "d4, wall", "e5, empty, red can grow here" while a piece is taken up.
std::string CellText(int iRow, int iCol)
{
    const Board* pBoard = MainBoard;
    const std::string name = CellName(iRow, iCol);
    const int iCell = CellAt(pBoard, iRow, iCol);
    std::string what = Text(IDS_ACC_EMPTY);
    if (iCell == CELL_RED || iCell == CELL_GREEN)
        what = ColourName(iCell);
    else if (iCell == CELL_WALL)
        what = Text(IDS_ACC_WALL);
    std::string text = Filled(IDS_ACC_CELL, {name, what});
    int iFromRow = 0, iFromCol = 0;
    if (HeldPiece(&iFromRow, &iFromCol)) {
        if (iFromRow == iRow && iFromCol == iCol)
            text = Filled(IDS_ACC_TAKENUP, {text});
        else if (const int iMove = IsMove(pBoard, iFromRow, iFromCol, iRow, iCol); iMove != 0)
            text = Filled(iMove == 1 ? IDS_ACC_CANGROW : IDS_ACC_CANJUMP, {text, ColourName(pBoard->iToMove)});
    }
    if (IsMoveCell(LastShownMove(), iRow, iCol))
        text = Filled(IDS_ACC_LASTMOVE, {text});
    return text;
}

MRESULT CellInfo(MPARAM mp1)
{
    auto* pCell = static_cast<ACCCELL*>(PVOIDFROMMP(mp1));
    const Board* pBoard = MainBoard;
    if (!pCell || pCell->iRow < 0 || pCell->iCol < 0 || pCell->iRow >= pBoard->iRows || pCell->iCol >= pBoard->iCols)
        return 0;
    const int iRow = pBoard->iRows - 1 - pCell->iRow;   // the table counts rows from the top
    const int iCol = pCell->iCol;
    pCell->rcl = CellRect(iRow, iCol);
    Answer(CellText(iRow, iCol), MPFROMP(pCell->szName), sizeof pCell->szName);
    return 1;
}

std::string PanelText(HWND hwnd)
{
    const int iColour = hwnd == hRedWndClient ? CELL_RED : CELL_GREEN;
    const Board* pBoard = MainBoard;
    std::string text = Filled(IDS_ACC_PANEL, {Text(iColour == CELL_RED ? IDS_ACC_REDPANEL : IDS_ACC_GREENPANEL),
                                              std::to_string(CountCells(pBoard, static_cast<std::int8_t>(iColour))),
                                              Text(iTypeOfPlayer[iColour] == PLAYER_HUMAN ? IDS_ACC_PERSON
                                                                                          : IDS_ACC_COMPUTER)});
    if (iColour == pBoard->iToMove && !pBoard->bFinished)
        text = Filled(ComputersPaused() ? IDS_ACC_PAUSED : bThinking ? IDS_ACC_THINKING : IDS_ACC_TOMOVE, {text});
    return text;
}

}  // namespace

MRESULT BoardSpeech(HWND, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_QUERYACCNAME:
        return Answer(Text(IDS_ACC_BOARD), mp1, mp2);
    case WM_QUERYACCTABLE:
        return MPFROM2SHORT(static_cast<USHORT>(MainBoard->iRows), static_cast<USHORT>(MainBoard->iCols));
    case WM_QUERYACCCELL:
        return CellInfo(mp1);
    default:
        return 0;
    }
}

MRESULT StatusSpeech(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return msg == WM_QUERYACCNAME ? Answer(PanelText(hwnd), mp1, mp2) : 0;
}

void SpeakCell(HWND hwnd, int iRow, int iCol)
{
    WinAccFocusCell(hwnd, MainBoard->iRows - 1 - iRow, iCol);
}

void SpeakChange(HWND hwnd, bool bTakenBack)
{
    if (bTakenBack) {
        WinAccAnnounce(hwnd, Text(IDS_ACC_TAKENBACK).c_str());
        return;
    }
    const ShownMove& shown = LastShownMove();
    if (shown.iKind == 0)
        return;
    const MoveCells& move = shown.move;
    const std::string colour = ColourName(shown.iMover);
    const std::string what = shown.iKind == 1
                                 ? Filled(IDS_ACC_GREW, {colour, CellName(move.iToRow, move.iToCol)})
                                 : Filled(IDS_ACC_JUMPED, {colour, CellName(move.iFromRow, move.iFromCol),
                                                           CellName(move.iToRow, move.iToCol)});
    WinAccAnnounce(hwnd, Filled(IDS_ACC_CHANGED, {what, std::to_string(TurnedCount(shown))}).c_str());
}

void SpeakHint(HWND hwnd, const ShownMove& hint)
{
    const MoveCells& move = hint.move;
    const std::string text =
        Filled(IDS_ACC_HINT, {CellName(move.iFromRow, move.iFromCol), CellName(move.iToRow, move.iToCol)});
    WinAccAnnounce(hwnd, text.c_str());
}
