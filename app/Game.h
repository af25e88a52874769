// SPDX-License-Identifier: GPL-3.0-or-later
// The game control: every change of the game state goes through these functions, on the
// interface thread, except StartThinking, the body of a thinking thread. The windows hear of
// the turn through the messages below and do the showing themselves.
#pragma once

#include <atomic>
#include <cstddef>

#include "engine/Globals.h"
#include "engine/Notation.h"
#include "platform/Platform.h"

// The turn's private messages (dialogs/Ids.h has the others; the numbers do not overlap).
// Posted to the notice window by a current search once its move is installed: mp1 the search's
// number (NoticeIsCurrent), mp2 the board it replaced, which the receiver now owns and frees.
inline constexpr ULONG UM_MOVEREADY = WM_USER + 2;
// Sent to the main client window by a new game, or by a game that take-back or redo brings
// back, before its search starts: lay the board and the panels out again for the board's size;
// mp1 1 when the computer moves next (the bulb), else 0; mp2 1 for a new game (told to a
// screen reader), 0 for a game brought back (the board tells it with the change it shows).
inline constexpr ULONG UM_NEWGAME = WM_USER + 3;
// Sent to the notice window when no thread could be started for a search and a person now
// plays that side: the arrow pointer, the panels repainted and the error box that says so.
inline constexpr ULONG UM_CANNOTTHINK = WM_USER + 4;

// Retires the searches (a running one, and the notice of a move not yet shown), keeps the game
// left for take-back with the moves taken back from it (unless it is an untouched start like
// the new one), lays the board out afresh for iBoardType and the board's size, counts a new
// game, has the main client window lay the windows out again (UM_NEWGAME) and, when the
// computer moves first, starts its search. The games taken back whole are forgotten.
void StartNewGame();

// 1 when the side to move on MainBoard is played by the computer.
int ComputersTurn();

// When the game goes on with the computer to move, starts its search (LaunchThinking) and
// returns 1; else returns 0.
int LetTheComputerMove();

// Starts a search of MainBoard on a thread of its own and sets bThinking; does nothing while
// a search is current. Sets no pointer. The moves taken back from this game can no longer be
// replayed, since the computer makes a new one (the games taken back whole still can). When
// no thread can be started, the side to move passes to a person (UM_CANNOTTHINK) and the
// error box says so; the game stays playable.
void LaunchThinking();

// The thinking thread's body: searches, waits out the pace, then installs its result as
// MainBoard (with the end fill when the game is over) and posts UM_MOVEREADY with the
// previous board, unless the search has been retired meanwhile. When the computer plays both
// colours, a position that comes back for the third time ends the game there.
void StartThinking(ULONG ulSearch);

// Makes every search launched so far stale; one that has not installed its result yet never
// will, and the notice of one that has is stale (NoticeIsCurrent). Called by take-back, redo
// and a new game, and before the windows are taken down.
void RetireAllSearches();

// Whether the notice of the install of search ulSearch (UM_MOVEREADY's mp1) still tells how
// the board came to be: 0 once a take-back, redo or new game has come after the install, since
// the board shown then is the one to keep.
int NoticeIsCurrent(ULONG ulSearch);

// The notice of search ulSearch has been shown (its move unfolds, is told and marked).
void NoticeShown(ULONG ulSearch);

// 1 while the computer's move is on its way: searched for (bThinking), or installed with its
// notice not shown yet. A person plays only once it is 0, on the board that is shown.
int ComputersMoveComing();

// The window that hears of each installed computer move (UM_MOVEREADY, UM_CANNOTTHINK);
// NULLHANDLE for none. A move installed while there is none is announced as soon as one is set.
void SetNoticeWindow(HWND hwnd);

// Plays a person's move on MainBoard in place, with the end fill when it ends the game (and
// bGameOver set), and starts the computer's reply when the computer is to move next. Nothing
// taken back can be replayed any more, neither moves nor games.
// Returns the board as it was before the move, for the caller to compare and free; null when
// nothing was played (the computer's move on its way, the game over, or no legal move).
Board* PlayPersonsMove(int iFromRow, int iFromCol, int iToRow, int iToCol);

// A computer's move is shown no sooner than this after the move before it: its search starts
// at once, and a result found sooner waits, so that each move can be followed.
inline constexpr int MOVE_PACE_MS = 400;
// The pace in force, read by each thinking thread: MOVE_PACE_MS for players; tests set 0
// (moves shown as soon as they are found) unless they are about the pace.
extern std::atomic<int> iMovePaceMs;

// Takes back the last move of a person with the computer's moves after it, back to where
// that person was to move; a running search is retired as a new game retires it, and a
// finished game is open again (its end fill gone). With no person's move left in the game,
// the game that a new game (or the options) replaced comes back where it was left, with its
// own board size, board type and players (UM_NEWGAME; its search starts when the computer is
// to move there). Returns the board as it was before, for the caller to compare and free;
// null when there is nothing to take back.
Board* TakeBack();

// Replays what take-back took, one take-back at a time: a person's move with the computer's
// after it, or a game taken back whole (with the computer's moves before the person's first),
// until a new move is made (a game taken back whole, until a person's move or a new game); a
// running search is retired first (the game redo leaves keeps its computer to move). Returns
// the board as it was before, for the caller to compare and free, with *pcReplayed the number
// of moves replayed in the current game (0 when another game came back); null when there is
// nothing to replay.
Board* Redo(std::size_t* pcReplayed);

// Take-back and redo keep to the current game from now on: the games before it and what was
// taken back are forgotten (a test's game of its own).
void ForgetOtherGames();

// How many moves of the current game led to the current position.
std::size_t TurnsPlayed();

// Move iTurn of the current game (0 the first, TurnsPlayed() - 1 the last): 0 none, 1 a grow
// into the target, 2 a jump from the source to the target; with the position it was played
// from (*pBefore), so that what it turned can be told. *pBefore and *pMove are left alone when
// there is none.
int QueryTurn(std::size_t iTurn, Board* pBefore, MoveCells* pMove);

// The same for the move that led to the current position (0 for none: a new game, or all
// taken back).
int QueryLastTurn(Board* pBefore, MoveCells* pMove);

// Computer against computer can be paused: a search that has found its move then waits before
// it installs it, until the play resumes (or one step is allowed); a new game, take-back and
// retiring end the wait. A new game starts unpaused.
void SetComputersPaused(int bPaused);
int ComputersPaused();
// While paused: the next move found (or the one waiting) is installed, then the play waits again.
void StepComputers();

// The settings of the options dialog.
struct GameOptions {
    int iSearchDepth;     // 1..3
    int iRows, iCols;     // 5..9
    int iBoardType;       // BOARD_STANDARD..BOARD_PASTURES
    int iRedPlayer;       // PLAYER_HUMAN or PLAYER_COMPUTER
    int iGreenPlayer;
};

// Takes the options on: a new depth alone keeps the game (a running search uses it for its
// next moves); a new size, board type or player starts a new game (as StartNewGame does, the
// game left kept for take-back with its own settings).
void SetGameOptions(const GameOptions& options);

// The number of the current game: 1 for the first, one more for every new game; a game that
// take-back or redo brings back has its own number again.
ULONG GameNumber();

// 1 the first time it is asked about a finished game, else 0: each end is announced once,
// however many notices arrive after it (a game taken back after its end can end again, and a
// game brought back after its end was announced is not announced again).
int ClaimEndAnnouncement();
