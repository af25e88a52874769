// SPDX-License-Identifier: GPL-3.0-or-later
// What the board window's files share: HAND_Board.cpp (the mouse, the arrival of the
// computer's moves, a move unfolding, the hint), BoardPaint.cpp (the painting) and
// BoardKeys.cpp (the keyboard and take-back). Interface thread.
#pragma once

#include <cstddef>

#include "engine/Globals.h"
#include "platform/Platform.h"
#include "view/Unfold.h"

// What the painting shows beyond MainBoard.
struct BoardShow {
    const ShownMove* pShown;   // the last move, iKind 0 for none
    int iFrame;                // of its unfolding; UNFOLD_FRAMES at rest
    const ShownMove* pHint;    // the hint, shown beside the last move's marks (its source and
                               // target marked), or null
    int bHeld;                 // a piece held (mouse or keyboard) on iHeldRow, iHeldCol
    int iHeldRow, iHeldCol;
};
void PaintBoardWindow(HWND hwnd, const BoardShow& show);
// Where a jumping piece on its way is drawn in the frame, an empty rectangle when none travels.
RECTL TravelRect(const ShownMove& shown, int iFrame);

// What brought a change of the board.
enum class Change {
    Move,            // moves played: a person's, the computer's that arrived, or moves replayed
    TakeBack,        // a person's move taken back, with the computer's after it
    GameTakenBack,   // take-back brought back the game that a new game replaced
    GameReplayed,    // redo brought back the game taken back whole
};

// The one display of a change of the board, against pOlder, the board before it (freed here;
// null when there is none to compare). The cells that changed, the last move's marks (a move
// unfolds), both panels, the change told to a screen reader (for moves, the last cMoves of
// them: a redo replays a person's move with the computer's after it), the arrow at the end,
// and the end announced when the game is over (after the unfolding of a move).
void ShowChange(HWND hwnd, Board* pOlder, Change change, std::size_t cMoves = 1);

// The end of a finished game told with the game-over box, once for each end; while a dialog
// waits, not yet.
void AnnounceEnd(HWND hwnd);

// A press of the mouse or of a key on the board: an unfolding move ends at once (and the
// end of the game it brought is announced), a hint goes.
void EndForInput(HWND hwnd);

// The hint: the move the computer would choose for the side to move, its piece and its target
// marked in a look of their own (the last move's marks stay), told to a screen reader, and
// played never; nothing while the computer thinks or once the game is over.
void ShowHint(HWND hwnd);

// Computer against computer: pauses or resumes the play (P; other players ignore it). S lets
// one move through while paused (StepComputers).
void TogglePause(HWND hwnd);

// The whole board is painted again (a held piece's targets come or go).
void InvalidateBoard(HWND hwnd);

// Whether the mouse holds a piece, and where.
bool MouseHeldPiece(int* piRow, int* piCol);

// Whether a piece is held on the board, by the mouse or else by the keyboard, and where.
bool HeldPiece(int* piRow, int* piCol);

// The last move as the board shows it (iKind 0 for none): the move the marks follow.
const ShownMove& LastShownMove();

// The pointer for where the mouse is now, after a change that no mouse message brought.
void SetPointerAtMouse(HWND hwnd);

// Forgets a press of the mouse that is still in effect (a piece it held is let go).
void CancelMouseEntry(HWND hwnd);

// WM_CHAR on the board: 1 for a key the board uses, 0 for one it leaves to the main window.
MRESULT BoardKeyPressed(HWND hwnd, MPARAM mp1, MPARAM mp2);

// Whether the keyboard's cell cursor is drawn on a cell.
bool HasKeyCursor(int iRow, int iCol);

// Whether the keyboard has taken up a piece, and where.
bool KeyHeldPiece(int* piRow, int* piCol);

// The mouse is used: the cursor is no longer drawn until a key is used again (a piece taken
// up stays up, and its cursor with it).
void HideKeyCursor(HWND hwnd);

// A piece taken up with the keyboard is put down (its cell repainted).
void PutKeyPieceDown(HWND hwnd);

// A new board window: no cursor until a key is used, at the board's middle.
void ResetKeyboard();

// A new game's layout: nothing taken up, and the cursor kept on the board, where the reader's
// focus is.
void FitKeyboardToBoard(HWND hwnd);
