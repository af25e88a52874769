// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the board and the panels: the board as a table of named
// cells, each panel by its colour, count and player, and each move shown as it is made.
#include <cstring>
#include <initializer_list>
#include <string>

#include "app/Game.h"
#include "app/Handles.h"
#include "dialogs/Catalogue.h"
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

// The text of a format from the strings with the values filled in.
std::string Filled(ULONG idFormat, std::initializer_list<std::string> values)
{
    return FillText(Text(idFormat), values);
}

// The same for a format with a count: the form the language takes for n, n among the values.
std::string Counted(ULONG idFormat, unsigned long n, std::initializer_list<std::string> values)
{
    return FillText(ProgramPlural(idFormat, n), values);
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

// "played by a person", "played by the computer"
std::string PlayerText(int iColour)
{
    return Text(iTypeOfPlayer[iColour] == PLAYER_HUMAN ? IDS_ACC_PERSON : IDS_ACC_COMPUTER);
}

std::string PanelText(HWND hwnd)
{
    const int iColour = hwnd == hRedWndClient ? CELL_RED : CELL_GREEN;
    const Board* pBoard = MainBoard;
    const int cPieces = CountCells(pBoard, static_cast<std::int8_t>(iColour));
    std::string text = Counted(IDS_ACC_PANEL, static_cast<unsigned long>(cPieces),
                               {Text(iColour == CELL_RED ? IDS_ACC_REDPANEL : IDS_ACC_GREENPANEL),
                                std::to_string(cPieces), PlayerText(iColour)});
    if (iColour == pBoard->iToMove && !pBoard->bFinished)
        text = Filled(ComputersPaused() ? IDS_ACC_PAUSED : bThinking ? IDS_ACC_THINKING : IDS_ACC_TOMOVE, {text});
    return text;
}

// "red 3 pieces, green 2 pieces"
std::string CountsText(const Board* pBoard)
{
    std::string sides[2];
    for (const int iColour : {CELL_RED, CELL_GREEN}) {
        const int cPieces = CountCells(pBoard, static_cast<std::int8_t>(iColour));
        sides[iColour - CELL_RED] = Counted(IDS_ACC_PIECES, static_cast<unsigned long>(cPieces),
                                            {ColourName(iColour), std::to_string(cPieces)});
    }
    return Filled(IDS_ACC_COUNTS, {sides[0], sides[1]});
}

// "red wins", "green wins", "tie"
std::string ResultText(const Board* pBoard)
{
    const int iWinner = Winner(pBoard);
    return iWinner == CELL_RED || iWinner == CELL_GREEN ? Filled(IDS_ACC_WINS, {ColourName(iWinner)}) : Text(IDS_ACC_TIE);
}

// Whose turn it is: "red to move", with the computer thinking or the play paused, or the end.
std::string TurnText(const Board* pBoard)
{
    if (pBoard->bFinished || bGameOver)
        return Filled(IDS_ACC_OVER, {ResultText(pBoard)});
    const std::string colour = ColourName(pBoard->iToMove);
    return Filled(ComputersPaused() ? IDS_ACC_SIDEPAUSED : bThinking ? IDS_ACC_SIDETHINKS : IDS_ACC_SIDETOMOVE, {colour});
}

// "red 3 pieces, green 2 pieces; red to move"
std::string ScoreText(const Board* pBoard)
{
    return Filled(IDS_ACC_SCORE, {CountsText(pBoard), TurnText(pBoard)});
}

// A grow ("red grew to b6") or a jump ("red jumped from a7 to c5") in the words of one pair of
// formats: the move played, or the hint's.
std::string GrowOrJump(const ShownMove& shown, ULONG idGrow, ULONG idJump)
{
    const MoveCells& move = shown.move;
    const std::string colour = ColourName(shown.iMover);
    return shown.iKind == 1 ? Filled(idGrow, {colour, CellName(move.iToRow, move.iToCol)})
                            : Filled(idJump, {colour, CellName(move.iFromRow, move.iFromCol),
                                              CellName(move.iToRow, move.iToCol)});
}

// "red grew to b6, 2 pieces changed colour: c7, c5"
std::string MoveText(const ShownMove& shown)
{
    const std::string what = GrowOrJump(shown, IDS_ACC_GREW, IDS_ACC_JUMPED);
    const Board& board = shown.played;
    std::string cells;
    for (int iRow = board.iRows - 1; iRow >= 0; iRow--) {
        for (int iCol = 0; iCol < board.iCols; iCol++) {
            if (shown.bTurned[CellIndex(&board, iRow, iCol)])
                cells += (cells.empty() ? "" : Text(IDS_ACC_LISTSEP)) + CellName(iRow, iCol);
        }
    }
    const int cTurned = TurnedCount(shown);
    if (cTurned == 0)
        return Filled(IDS_ACC_NONECHANGED, {what});
    return Counted(IDS_ACC_CHANGED, static_cast<unsigned long>(cTurned), {what, std::to_string(cTurned), cells});
}

// What the board is called: its size, who plays each side and whose turn it is; a reader says
// it as the focus comes to the board.
std::string BoardName()
{
    const Board* pBoard = MainBoard;
    return Filled(IDS_ACC_BOARDNAME, {Text(IDS_ACC_BOARD), std::to_string(pBoard->iCols), std::to_string(pBoard->iRows),
                                      Filled(IDS_ACC_PLAYERS, {PlayerText(CELL_RED), PlayerText(CELL_GREEN)}),
                                      TurnText(pBoard)});
}

void Say(HWND hwnd, const std::string& text)
{
    WinAccAnnounce(hwnd, text.c_str());
}

}  // namespace

MRESULT BoardSpeech(HWND, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_QUERYACCNAME:
        return Answer(BoardName(), mp1, mp2);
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

void SpeakMoves(HWND hwnd, std::size_t cMoves)
{
    const ShownMove& shown = LastShownMove();
    if (shown.iKind == 0)
        return;
    // The moves that came before the one shown, from the history, each said before the later.
    std::string moves = MoveText(shown);
    const std::size_t cTurns = TurnsPlayed();
    for (std::size_t cBack = 1; cBack < cMoves && cBack < cTurns; cBack++) {
        Board before{};
        MoveCells move{0, 0, 0, 0};
        const int iKind = QueryTurn(cTurns - 1 - cBack, &before, &move);
        moves = Filled(IDS_ACC_THEN, {MoveText(MakeShownMove(before, iKind, move, nullptr)), moves});
    }
    // A move that ends the game is followed by the end, which has the final counts.
    Say(hwnd, bGameOver ? moves : Filled(IDS_ACC_MOVECOUNTS, {moves, CountsText(MainBoard)}));
}

void SpeakTakeBack(HWND hwnd)
{
    Say(hwnd, Filled(IDS_ACC_TAKENBACK, {ScoreText(MainBoard)}));
}

void SpeakGameBack(HWND hwnd, bool bTakenBack)
{
    Say(hwnd, Filled(bTakenBack ? IDS_ACC_GAMETAKENBACK : IDS_ACC_GAMEREPLAYED, {BoardName(), CountsText(MainBoard)}));
}

void SpeakNothingToTakeBack(HWND hwnd, bool bBack)
{
    Say(hwnd, Text(bBack ? IDS_ACC_NOTAKEBACK : IDS_ACC_NOREDO));
}

void SpeakNewGame(HWND hwnd)
{
    Say(hwnd, Filled(IDS_ACC_NEWGAME, {BoardName()}));
}

void SpeakEnd(HWND hwnd)
{
    const Board* pBoard = MainBoard;
    Say(hwnd, Filled(IDS_ACC_GAMEOVER, {ResultText(pBoard), CountsText(pBoard)}));
}

std::string FinalCountsText()
{
    return CountsText(MainBoard);
}

void SpeakAnswer(HWND hwnd, BoardAnswer answer, int iRow, int iCol)
{
    const std::string cell = CellText(iRow, iCol);
    switch (answer) {
    case BoardAnswer::TakenUp: Say(hwnd, cell); break;
    case BoardAnswer::PutDown: Say(hwnd, Filled(IDS_ACC_PUTDOWN, {cell})); break;
    case BoardAnswer::NoMoveThere: Say(hwnd, Filled(IDS_ACC_NOTTHERE, {cell})); break;
    case BoardAnswer::NothingToTakeUp: Say(hwnd, Filled(IDS_ACC_NOTHING, {cell})); break;
    case BoardAnswer::Edge: Say(hwnd, Filled(IDS_ACC_EDGE, {cell})); break;
    case BoardAnswer::Busy: Say(hwnd, TurnText(MainBoard)); break;
    }
}

void SpeakScore(HWND hwnd)
{
    Say(hwnd, ScoreText(MainBoard));
}

void SpeakLastMove(HWND hwnd)
{
    const ShownMove& shown = LastShownMove();
    Say(hwnd, shown.iKind == 0 ? Text(IDS_ACC_NOMOVE) : Filled(IDS_ACC_LASTMOVEIS, {MoveText(shown)}));
}

void SpeakHint(HWND hwnd, const ShownMove& hint)
{
    Say(hwnd, GrowOrJump(hint, IDS_ACC_HINTGROW, IDS_ACC_HINTJUMP));
}
