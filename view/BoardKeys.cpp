// The keyboard on the board: a cell cursor moved with the arrows, a piece taken up and
// dropped with Space or Enter by the rules of the mouse, Escape, and take-back with Ctrl+Z or
// Backspace.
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

void InvalidateKeyCells(HWND hwnd)
{
    if (!bKeyboardUsed)
        return;
    InvalidateCell(hwnd, iCursorRow, iCursorCol);
    if (bKeyHeld)
        InvalidateCell(hwnd, iKeyFromRow, iKeyFromCol);
}

// Ctrl+Z and Backspace: the person's last move goes, with the computer's after it.
void TakeBackMove(HWND hwnd)
{
    Board* pOlder = TakeBack();
    if (pOlder == nullptr)
        return;
    PutKeyPieceDown(hwnd);
    CancelMouseEntry();
    ShowChange(hwnd, pOlder, true);
    SetPointerAtMouse(hwnd);
}

void MoveCursor(HWND hwnd, int iRowStep, int iColStep)
{
    InvalidateKeyCells(hwnd);
    const Board* pBoard = MainBoard;
    iCursorRow = std::clamp(iCursorRow + iRowStep, 0, pBoard->iRows - 1);
    iCursorCol = std::clamp(iCursorCol + iColStep, 0, pBoard->iCols - 1);
    InvalidateKeyCells(hwnd);
    SpeakCell(hwnd, iCursorRow, iCursorCol);
}

// Space or Enter: takes up the piece under the cursor where a press of the mouse could, or
// drops the piece taken up on the cursor's cell with the rules of a release.
void TakeUpOrDrop(HWND hwnd)
{
    if (bGameOver || bThinking)
        return;
    if (!bKeyHeld) {
        if (CanMovePiece(MainBoard, iCursorRow, iCursorCol) == 1) {
            bKeyHeld = 1;
            iKeyFromRow = iCursorRow;
            iKeyFromCol = iCursorCol;
            InvalidateKeyCells(hwnd);
        }
        return;
    }
    PutKeyPieceDown(hwnd);
    if (IsMove(MainBoard, iKeyFromRow, iKeyFromCol, iCursorRow, iCursorCol) == 0)
        return;
    Board* pOlder = PlayPersonsMove(iKeyFromRow, iKeyFromCol, iCursorRow, iCursorCol);
    if (pOlder == nullptr)
        return;
    SetPointerAtMouse(hwnd);
    ShowChange(hwnd, pOlder);
}

}  // namespace

MRESULT BoardKeyPressed(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const USHORT fs = SHORT1FROMMP(mp1);
    const USHORT usChar = SHORT1FROMMP(mp2);
    const USHORT usVk = (fs & KC_VIRTUALKEY) ? SHORT2FROMMP(mp2) : 0;
    if (((fs & KC_CTRL) && (usChar == 'z' || usChar == 'Z')) || (usVk == VK_BACKSPACE && !(fs & KC_CTRL))) {
        TakeBackMove(hwnd);
        return 1;
    }
    if (fs & (KC_CTRL | KC_ALT))
        return 0;
    if (usVk == VK_ESC) {
        if (!bKeyHeld)
            return 0;
        PutKeyPieceDown(hwnd);
        return 1;
    }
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
    return bKeyboardUsed && ((iRow == iCursorRow && iCol == iCursorCol) ||
                             (bKeyHeld && iRow == iKeyFromRow && iCol == iKeyFromCol));
}

bool KeyPieceTakenUp(int* piRow, int* piCol)
{
    *piRow = iKeyFromRow;
    *piCol = iKeyFromCol;
    return bKeyHeld != 0;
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

void FitKeyboardToBoard()
{
    bKeyHeld = 0;
    iCursorRow = std::min(iCursorRow, MainBoard->iRows - 1);
    iCursorCol = std::min(iCursorCol, MainBoard->iCols - 1);
}
