// What the board window's two files share: HAND_Board.cpp (painting, the mouse, the arrival
// of the computer's moves) and BoardKeys.cpp (the keyboard and take-back). Interface thread.
#pragma once

#include "engine/Globals.h"
#include "platform/Platform.h"

// After a change of the board made in the board window (a person's move, a take-back): the
// cells that changed, the last move's mark, both panels, the move told to a screen reader, and
// the end announced when the game is over. Frees pOlder.
void ShowChange(HWND hwnd, Board* pOlder, bool bTakenBack = false);

// Whether the cell is marked as the last move's target or a jump's source.
bool IsLastMoveCell(int iRow, int iCol);

// Whether a piece is taken up with the keyboard, and from which cell.
bool KeyPieceTakenUp(int* piRow, int* piCol);

// The pointer for where the mouse is now, after a change that no mouse message brought.
void SetPointerAtMouse(HWND hwnd);

// Forgets a press of the mouse that is still in effect.
void CancelMouseEntry();

// WM_CHAR on the board: 1 for a key the board uses, 0 for one it leaves to the main window.
MRESULT BoardKeyPressed(HWND hwnd, MPARAM mp1, MPARAM mp2);

// Whether the keyboard's cell cursor, or the piece it has taken up, is drawn on a cell.
bool HasKeyCursor(int iRow, int iCol);

// A piece taken up with the keyboard is put down (its cell repainted).
void PutKeyPieceDown(HWND hwnd);

// A new board window: no cursor until a key is used, at the board's middle.
void ResetKeyboard();

// A new game's layout: nothing taken up, and the cursor kept on the board.
void FitKeyboardToBoard();
