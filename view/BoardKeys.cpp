// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard on the board: a cell cursor moved with the arrows, a piece taken up and
// dropped with Space or Enter by the rules of the mouse, Escape, take-back with Ctrl+Z or
// Backspace and redo with Ctrl+Y or Ctrl+Shift+Z, the hint (H), the pause of computer against
// computer (P, and S for a step), and for a screen reader the score and whose turn it is (T)
// and the last move (L).
#include <algorithm>

#include "app/Game.h"
#include "engine/Rules.h"
#include "view/BoardWindow.h"
#include "view/Speech.h"
#include "view/View.h"

namespace {

// Keyboard play: a cell cursor, drawn once a key has been used on the board, and a piece
// taken up with Space or Enter, put down again by the next press or by Escape.
int bKeyboardUsed = 0;
int iCursorRow = 3, iCursorCol = 3;
int bKeyHeld = 0;
int iKeyFromRow = 0, iKeyFromCol = 0;

// The cursor's cell; a piece taken up shows on the whole board (where it may go).
void InvalidateKeyCells(HWND hwnd)
{
    if (bKeyHeld)
        InvalidateBoard(hwnd);
    else if (bKeyboardUsed)
        InvalidateCell(hwnd, iCursorRow, iCursorCol);
}

// Ctrl+Z and Backspace (bBack), Ctrl+Y and Ctrl+Shift+Z: the person's last move goes, with
// the computer's after it, or comes again, or another game comes back (each game has its own
// number). A game that has ended is announced before it is left, also when the key comes
// while its last move unfolds.
void TakeBackOrRedo(HWND hwnd, bool bBack)
{
    AnnounceEnd(hwnd);
    const ULONG ulGame = GameNumber();
    std::size_t cReplayed = 0;
    Board* pOlder = bBack ? TakeBack() : Redo(&cReplayed);
    if (pOlder == nullptr) {
        SpeakNothingToTakeBack(hwnd, bBack);
        return;
    }
    PutKeyPieceDown(hwnd);
    CancelMouseEntry(hwnd);
    if (GameNumber() != ulGame)
        ShowChange(hwnd, pOlder, bBack ? Change::GameTakenBack : Change::GameReplayed);
    else
        ShowChange(hwnd, pOlder, bBack ? Change::TakeBack : Change::Move, cReplayed);
    SetPointerAtMouse(hwnd);
}

// 1 for take-back, -1 for redo, 0 for neither.
int HistoryKey(USHORT fs, USHORT usChar, USHORT usVk)
{
    const bool bCtrl = (fs & KC_CTRL) != 0;
    const bool bShift = (fs & KC_SHIFT) != 0;
    const bool bZ = usChar == 'z' || usChar == 'Z';
    if ((bCtrl && !bShift && bZ) || (usVk == VK_BACKSPACE && !bCtrl))
        return 1;
    if ((bCtrl && bShift && bZ) || (bCtrl && (usChar == 'y' || usChar == 'Y')))
        return -1;
    return 0;
}

// An arrow: the cursor goes one cell on, and the reader's focus with it; at the edge it stays,
// and the answer says so.
void MoveCursor(HWND hwnd, int iRowStep, int iColStep)
{
    const Board* pBoard = MainBoard;
    const int iRow = std::clamp(iCursorRow + iRowStep, 0, pBoard->iRows - 1);
    const int iCol = std::clamp(iCursorCol + iColStep, 0, pBoard->iCols - 1);
    if (iRow == iCursorRow && iCol == iCursorCol) {
        SpeakAnswer(hwnd, BoardAnswer::Edge, iRow, iCol);
        return;
    }
    InvalidateKeyCells(hwnd);
    iCursorRow = iRow;
    iCursorCol = iCol;
    InvalidateKeyCells(hwnd);
    SpeakCell(hwnd, iCursorRow, iCursorCol);
}

// Space or Enter: takes up the piece under the cursor where a press of the mouse could, or
// drops the piece taken up on the cursor's cell with the rules of a release.
// Each press is answered: the piece taken up or put down, a drop where it cannot go, nothing
// to take up there, or why nothing can be played now.
void TakeUpOrDrop(HWND hwnd)
{
    if (bGameOver || ComputersMoveComing()) {
        SpeakAnswer(hwnd, BoardAnswer::Busy, iCursorRow, iCursorCol);
        return;
    }
    if (!bKeyHeld) {
        if (CanMovePiece(MainBoard, iCursorRow, iCursorCol) != 1) {
            SpeakAnswer(hwnd, BoardAnswer::NothingToTakeUp, iCursorRow, iCursorCol);
            return;
        }
        bKeyHeld = 1;
        iKeyFromRow = iCursorRow;
        iKeyFromCol = iCursorCol;
        InvalidateBoard(hwnd);
        SpeakAnswer(hwnd, BoardAnswer::TakenUp, iCursorRow, iCursorCol);
        return;
    }
    PutKeyPieceDown(hwnd);
    if (iKeyFromRow == iCursorRow && iKeyFromCol == iCursorCol) {
        SpeakAnswer(hwnd, BoardAnswer::PutDown, iCursorRow, iCursorCol);
        return;
    }
    if (IsMove(MainBoard, iKeyFromRow, iKeyFromCol, iCursorRow, iCursorCol) == 0) {
        SpeakAnswer(hwnd, BoardAnswer::NoMoveThere, iCursorRow, iCursorCol);
        return;
    }
    Board* pOlder = PlayPersonsMove(iKeyFromRow, iKeyFromCol, iCursorRow, iCursorCol);
    if (pOlder == nullptr)
        return;
    SetPointerAtMouse(hwnd);
    ShowChange(hwnd, pOlder, Change::Move);
}

// Escape: a piece taken up with the keyboard goes down, a piece held with the mouse is let
// go where it stands. 0 when there is neither.
MRESULT EscapePressed(HWND hwnd)
{
    int iRow = 0;
    int iCol = 0;
    if (bKeyHeld) {
        PutKeyPieceDown(hwnd);
        SpeakAnswer(hwnd, BoardAnswer::PutDown, iKeyFromRow, iKeyFromCol);
        return 1;
    }
    if (!MouseHeldPiece(&iRow, &iCol))
        return 0;
    CancelMouseEntry(hwnd);
    SetPointerAtMouse(hwnd);
    return 1;
}

// The letters of the board: 1 for one it used.
MRESULT LetterPressed(HWND hwnd, USHORT usChar)
{
    switch (usChar) {
    case 'h':
    case 'H': ShowHint(hwnd); return 1;
    case 't':
    case 'T': SpeakScore(hwnd); return 1;
    case 'l':
    case 'L': SpeakLastMove(hwnd); return 1;
    case 'p':
    case 'P': TogglePause(hwnd); return 1;
    case 's':
    case 'S': StepComputers(); return 1;
    default: return 0;
    }
}

}  // namespace

MRESULT BoardKeyPressed(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const USHORT fs = SHORT1FROMMP(mp1);
    const USHORT usChar = SHORT1FROMMP(mp2);
    const USHORT usVk = (fs & KC_VIRTUALKEY) ? SHORT2FROMMP(mp2) : 0;
    EndForInput(hwnd);
    if (const int iHistory = HistoryKey(fs, usChar, usVk); iHistory != 0) {
        TakeBackOrRedo(hwnd, iHistory > 0);
        return 1;
    }
    if (fs & (KC_CTRL | KC_ALT))
        return 0;
    if (usVk == VK_ESC)
        return EscapePressed(hwnd);
    if (usVk == 0 && LetterPressed(hwnd, usChar) != 0)
        return 1;
    int iRowStep = 0;
    int iColStep = 0;
    switch (usVk) {
    case VK_LEFT: iColStep = -1; break;
    case VK_RIGHT: iColStep = 1; break;
    case VK_UP: iRowStep = 1; break;     // row 0 is the bottom row
    case VK_DOWN: iRowStep = -1; break;
    case VK_SPACE:
    case VK_NEWLINE:
    case VK_ENTER:
        break;
    default:
        return 0;
    }
    if (!bKeyboardUsed) {
        bKeyboardUsed = 1;
        InvalidateKeyCells(hwnd);
    }
    if (iRowStep != 0 || iColStep != 0) {
        MoveCursor(hwnd, iRowStep, iColStep);
    } else {
        TakeUpOrDrop(hwnd);
        SpeakCell(hwnd, iCursorRow, iCursorCol);
    }
    return 1;
}

bool HasKeyCursor(int iRow, int iCol)
{
    return bKeyboardUsed && iRow == iCursorRow && iCol == iCursorCol;
}

bool KeyHeldPiece(int* piRow, int* piCol)
{
    if (!bKeyHeld)
        return false;
    *piRow = iKeyFromRow;
    *piCol = iKeyFromCol;
    return true;
}

void HideKeyCursor(HWND hwnd)
{
    if (!bKeyboardUsed || bKeyHeld)
        return;
    InvalidateKeyCells(hwnd);
    bKeyboardUsed = 0;
}

void PutKeyPieceDown(HWND hwnd)
{
    InvalidateKeyCells(hwnd);
    bKeyHeld = 0;
}

void ResetKeyboard()
{
    bKeyboardUsed = 0;
    bKeyHeld = 0;
    iCursorRow = iCursorCol = 3;
}

void FitKeyboardToBoard(HWND hwnd)
{
    bKeyHeld = 0;
    iCursorRow = std::min(iCursorRow, MainBoard->iRows - 1);
    iCursorCol = std::min(iCursorCol, MainBoard->iCols - 1);
    SpeakCell(hwnd, iCursorRow, iCursorCol);
}
