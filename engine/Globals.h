// SPDX-License-Identifier: GPL-3.0-or-later
// The start layouts and the program-wide game state shared by the interface thread and the
// thinking threads.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/Board.h"

inline constexpr int PLAYER_HUMAN = 0;
inline constexpr int PLAYER_COMPUTER = 1;

inline constexpr int BOARD_STANDARD = 1;
inline constexpr int BOARD_COURTYARD = 2;
inline constexpr int BOARD_ARENA = 3;
inline constexpr int BOARD_PASTURES = 4;

// The current position. A thinking thread replaces the pointer while the interface thread
// reads it, so the pointer itself is atomic; the record it points to is written only on the
// interface thread, and a replaced record lives until the board window frees it.
class BoardPointer {
public:
    Board* operator->() const { return pBoard.load(std::memory_order_acquire); }
    operator Board*() const { return pBoard.load(std::memory_order_acquire); }
    BoardPointer& operator=(Board* p)
    {
        pBoard.store(p, std::memory_order_release);
        return *this;
    }

private:
    std::atomic<Board*> pBoard{nullptr};
};

extern BoardPointer MainBoard;
// BOARD_STANDARD..BOARD_PASTURES, laid out by the next new game; interface thread only.
extern int iBoardType;
// Plies searched, 1..3; read by running searches for each first-ply move.
extern std::atomic<std::int32_t> iSearchDepth;
// PLAYER_HUMAN or PLAYER_COMPUTER by colour, element 0 unused; written on the interface thread
// while no search is current, read by the current search as it installs its move.
extern int iTypeOfPlayer[3];
// 1 once the current game has ended and its end fill is on the board.
extern std::atomic<std::int32_t> bGameOver;
// 1 while a current search runs: set only by the interface thread, cleared by the search's
// install or by retiring it.
extern std::atomic<std::int32_t> bThinking;
// The number of the newest search launched (the first is 1); never reset.
extern std::atomic<std::uint32_t> iLastThread;
// A search number, not a flag: every search numbered at or below it is retired and throws its
// result away.
extern std::atomic<std::uint32_t> bThreadDie;
// The newest thinking thread's identifier; nothing waits for a thread, so nothing reads it.
extern std::uint32_t ThinkingThreadID;

// The one error helper of the program; each executable provides it. Shows the text and
// returns once it has been read; the engine then ends the program with status 1.
unsigned long ErrorMessage(const char* pszText);

// Seeds the random generator from the clock and creates MainBoard as a 7 by 7 layout of
// iBoardType; an exhausted allocation ends the program.
void InitGlobals();
// Lays out a new game in MainBoard for its own size and iBoardType: every cell of the grid,
// iToMove, bFinished, bValueKnown and bGameOver; leaves iValue and the cells beyond the grid.
void InitMainBoard();

// Releases a record that the engine handed out (MakeCopyOfBoard, FindPossibleMoves,
// FindBestMove, InitGlobals).
void FreeBoard(Board* pBoard);
