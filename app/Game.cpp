// SPDX-License-Identifier: GPL-3.0-or-later
// The game control: new games, a person's move, the options, and the computer's searches on
// threads of their own. Everything that changes the game state is here.
//
// The lock: only the current search touches the game state from another thread, and only in
// its install, so gameMutex guards that install against the interface thread's retiring of the
// search, the hand-over of a search's root and the history while a search is current. While
// no search is current (bThinking 0 as the interface thread reads it: only that thread sets
// it), the interface thread owns the game state and takes no lock. Nothing is allocated under
// the lock: memory that runs out there would end the program with the lock taken, while the
// error box's loop runs handlers that take it.
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/Handles.h"
#include "engine/Brain.h"
#include "engine/Fill.h"
#include "engine/Notation.h"
#include "engine/Rules.h"

std::atomic<int> iMovePaceMs{MOVE_PACE_MS};

namespace {

std::mutex gameMutex;

// The pause of computer against computer, guarded by gameMutex: a search waits on pauseChanged
// before its install while bPaused is set and no step is allowed.
std::condition_variable pauseChanged;
int bPaused = 0;
int cStepsAllowed = 0;

// Where notices go, and a notice that came before there was a window. Written on the
// interface thread under gameMutex, read by the current search under it.
HWND hwndNotices = NULLHANDLE;
Board* pUnannouncedPrevious = nullptr;

// Interface thread only.
ULONG ulGameNumber = 0;
ULONG ulAnnouncedGame = 0;

using Clock = std::chrono::steady_clock;

// What a launched search works on: its root, copied on the interface thread so that no search
// reads a record the interface thread rewrites, and when it was launched, right after the move
// before it was shown. One slot: a launch happens only while no search is current, so a root
// still in the slot belongs to a retired search, whose thread then ends without it. Guarded by
// gameMutex.
struct PendingSearch {
    ULONG ulSearch = 0;   // 0: empty
    Board* pRoot = nullptr;
    Clock::time_point launched;
};
PendingSearch pendingSearch;

// Empties the slot if it holds ulSearch's root (any root for 0); caller holds gameMutex.
PendingSearch TakePendingLocked(ULONG ulSearch)
{
    if (pendingSearch.ulSearch == 0 || (ulSearch != 0 && pendingSearch.ulSearch != ulSearch))
        return {};
    return std::exchange(pendingSearch, PendingSearch{});
}

// Makes every search launched so far stale, and wakes one waiting out a pause so that it ends;
// caller holds gameMutex.
void RetireSearchesLocked()
{
    bThreadDie = iLastThread.load();
    bThinking = 0;
    pauseChanged.notify_all();
}

// One move of the current game.
struct Turn {
    Board before;                 // the position it was played from
    int iKind = 0;                // 1 grow, 2 jump
    MoveCells move{0, 0, 0, 0};
    int bByPerson = 0;
};

// The moves of the current game, oldest first. Written by the interface thread while no search
// is current and by the current search's install under gameMutex, into room made beforehand.
// Never destroyed, so that a thread still running while the program ends finds it intact.
std::vector<Turn>& History()
{
    static auto* pHistory = new std::vector<Turn>;
    return *pHistory;
}

// Room for one more move, made while no search is current; a game has no bound on its length.
void MakeRoomForATurn()
{
    std::vector<Turn>& history = History();
    if (history.size() == history.capacity())
        history.reserve(history.capacity() < 64 ? 64 : 2 * history.capacity());
}

// Cells and side to move alike.
bool SamePosition(const Board& a, const Board& b)
{
    return a.iToMove == b.iToMove && a.iRows == b.iRows && a.iCols == b.iCols &&
           std::memcmp(a.Cells, b.Cells, static_cast<std::size_t>(a.iRows * a.iCols)) == 0;
}

// How often the position stood on the board before in this game; caller holds gameMutex.
int EarlierOccurrences(const Board& position)
{
    int c = 0;
    for (const Turn& turn : History())
        c += SamePosition(turn.before, position) ? 1 : 0;
    return c;
}

// Two computers can cycle, since a jump adds no piece: the third time a position comes back,
// the game ends there. Caller holds gameMutex.
void EndARepeatedGame(Board* pChosen)
{
    if (iTypeOfPlayer[CELL_RED] == PLAYER_COMPUTER && iTypeOfPlayer[CELL_GREEN] == PLAYER_COMPUTER &&
        EarlierOccurrences(*pChosen) >= 2)
        pChosen->bFinished = 1;
}

void ThinkingThread(ULONG ulSearch)
{
    StartThinking(ulSearch);
}

// The part of a new game that must not meet a search's install.
void ResetGame()
{
    if (bThinking)
        RetireAllSearches();
    InitMainBoard();
    History().clear();
    ulGameNumber++;
    SetComputersPaused(0);
}

// The rest of a new game, after ResetGame: the windows lay themselves out for it.
void ShowNewGame()
{
    const int bComputerFirst = ComputersTurn();
    WinSendMsg(hWndClient, UM_NEWGAME, MPFROMLONG(bComputerFirst), 0);
    if (bComputerFirst)
        LaunchThinking();
}

// A person takes over the side, so that the game goes on; the options can give it back.
void ComputerCannotThink()
{
    iTypeOfPlayer[MainBoard->iToMove] = PLAYER_HUMAN;
    WinSendMsg(hwndNotices, UM_CANNOTTHINK, 0, 0);
}

// The newest move of a person in the history, counted from 1; 0 for none. Caller holds
// gameMutex or no search is current.
std::size_t LastPersonsTurn()
{
    const std::vector<Turn>& history = History();
    std::size_t iTurn = history.size();
    while (iTurn > 0 && !history[iTurn - 1].bByPerson)
        iTurn--;
    return iTurn;
}

}  // namespace

void StartNewGame()
{
    ResetGame();
    ShowNewGame();
}

int ComputersTurn()
{
    return iTypeOfPlayer[MainBoard->iToMove] == PLAYER_COMPUTER ? 1 : 0;
}

void LaunchThinking()
{
    // One current search at a time: a notice handled after a new game or after a person's
    // move finds the search for this position already running.
    if (bThinking)
        return;
    MakeRoomForATurn();   // for the search's install
    Board* pRoot = MakeCopyOfBoard(MainBoard);
    const ULONG ulSearch = iLastThread.load() + 1;
    iLastThread = ulSearch;
    bThinking = 1;
    PendingSearch retired;
    {
        std::lock_guard<std::mutex> lock(gameMutex);
        retired = TakePendingLocked(0);
        pendingSearch = PendingSearch{ulSearch, pRoot, Clock::now()};
    }
    FreeBoard(retired.pRoot);

    TID tid = 0;
    if (DosCreateThread(&tid, ThinkingThread, ulSearch, 0, 16384) == 0) {
        ThinkingThreadID = tid;
        return;
    }
    // No thread: nothing would ever clear the flag, and the person could not move.
    PendingSearch unsearched;
    {
        std::lock_guard<std::mutex> lock(gameMutex);
        unsearched = TakePendingLocked(ulSearch);
    }
    FreeBoard(unsearched.pRoot);
    bThinking = 0;
    ComputerCannotThink();
}

void StartThinking(ULONG ulSearch)
{
    PendingSearch pending;
    {
        std::lock_guard<std::mutex> lock(gameMutex);
        pending = TakePendingLocked(ulSearch);
    }
    Board* pRoot = pending.pRoot;
    if (pRoot == nullptr)
        return;
    Board* pChosen = FindBestMove(pRoot);
    // Sleeping, not spinning: two computers cost next to nothing between their moves.
    if (ulSearch > bThreadDie.load())
        std::this_thread::sleep_until(pending.launched + std::chrono::milliseconds(iMovePaceMs.load()));

    Board* pPrevious = nullptr;   // handed on with the notice
    Board* pUnwanted = pChosen;   // freed here
    HWND hwnd = NULLHANDLE;
    {
        std::unique_lock<std::mutex> lock(gameMutex);
        pauseChanged.wait(lock, [ulSearch] { return !bPaused || cStepsAllowed > 0 || ulSearch <= bThreadDie.load(); });
        if (bPaused && cStepsAllowed > 0 && ulSearch > bThreadDie.load())
            cStepsAllowed--;
        if (ulSearch > bThreadDie.load() && pChosen != nullptr) {
            Turn turn;
            turn.before = *pRoot;
            turn.iKind = MoveBetween(*pRoot, *pChosen, &turn.move);
            History().push_back(turn);   // into the room LaunchThinking made
            EndARepeatedGame(pChosen);
            if (pChosen->bFinished) {
                FillEndBoard(pChosen);
                bGameOver = 1;
            }
            pPrevious = MainBoard;
            MainBoard = pChosen;
            pUnwanted = nullptr;
            hwnd = hwndNotices;
            if (hwnd == NULLHANDLE)
                std::swap(pPrevious, pUnannouncedPrevious);
        }
        // A current search with no move after all installs nothing and shows nothing.
        if (ulSearch > bThreadDie.load())
            bThinking = 0;
    }
    // Posted after the lock, since a post allocates. The queue takes posts from any thread and
    // drops them once the windows are gone.
    if (hwnd != NULLHANDLE)
        WinPostMsg(hwnd, UM_MOVEREADY, 0, MPFROMP(pPrevious));
    else
        FreeBoard(pPrevious);   // an older unannounced board, replaced by this one
    FreeBoard(pUnwanted);
    FreeBoard(pRoot);
}

void RetireAllSearches()
{
    std::lock_guard<std::mutex> lock(gameMutex);
    RetireSearchesLocked();
}

void SetNoticeWindow(HWND hwnd)
{
    Board* pPrevious = nullptr;
    {
        std::lock_guard<std::mutex> lock(gameMutex);
        hwndNotices = hwnd;
        if (hwnd != NULLHANDLE)
            pPrevious = std::exchange(pUnannouncedPrevious, nullptr);
    }
    if (pPrevious != nullptr)
        WinPostMsg(hwnd, UM_MOVEREADY, 0, MPFROMP(pPrevious));
}

Board* PlayPersonsMove(int iFromRow, int iFromCol, int iToRow, int iToCol)
{
    // No search is current while bThinking is 0, and none starts but from this thread: the
    // move is this thread's alone.
    if (bGameOver || bThinking)
        return nullptr;
    Turn turn;
    turn.iKind = IsMove(MainBoard, iFromRow, iFromCol, iToRow, iToCol);
    if (turn.iKind == 0)
        return nullptr;
    MakeRoomForATurn();
    Board* pOlder = MakeCopyOfBoard(MainBoard);
    turn.before = *pOlder;
    turn.move = MoveCells{iFromRow, iFromCol, iToRow, iToCol};
    turn.bByPerson = 1;
    History().push_back(turn);
    MakeMove(MainBoard, iFromRow, iFromCol, iToRow, iToCol);
    if (MainBoard->bFinished) {
        bGameOver = 1;
        FillEndBoard(MainBoard);
    }
    // Only after the move is complete, so that the search starts from it.
    if (!bGameOver && ComputersTurn() == 1)
        LaunchThinking();
    return pOlder;
}

void SetGameOptions(const GameOptions& options)
{
    iSearchDepth = options.iSearchDepth;
    // A search may replace MainBoard meanwhile, by a board of the same size.
    const bool bNewSize = options.iCols != MainBoard->iCols || options.iRows != MainBoard->iRows;
    const bool bNewPlayers =
        options.iRedPlayer != iTypeOfPlayer[CELL_RED] || options.iGreenPlayer != iTypeOfPlayer[CELL_GREEN];
    if (!bNewSize && !bNewPlayers && options.iBoardType == iBoardType)
        return;
    // Retired first, so that no search can install a board of the old size over the change.
    if (bThinking)
        RetireAllSearches();
    MainBoard->iCols = options.iCols;
    MainBoard->iRows = options.iRows;
    iBoardType = options.iBoardType;
    iTypeOfPlayer[CELL_RED] = options.iRedPlayer;
    iTypeOfPlayer[CELL_GREEN] = options.iGreenPlayer;
    ResetGame();
    ShowNewGame();
}

ULONG GameNumber()
{
    return ulGameNumber;
}

int ClaimEndAnnouncement()
{
    if (!bGameOver || ulAnnouncedGame == ulGameNumber)
        return 0;
    ulAnnouncedGame = ulGameNumber;
    return 1;
}

Board* TakeBack()
{
    std::size_t iTurn = 0;
    if (bThinking) {
        // The search may be installing its move: found and retired in one step with it.
        std::lock_guard<std::mutex> lock(gameMutex);
        iTurn = LastPersonsTurn();
        if (iTurn == 0)
            return nullptr;
        RetireSearchesLocked();
    } else {
        iTurn = LastPersonsTurn();
        if (iTurn == 0)
            return nullptr;
    }
    Board* pOlder = MakeCopyOfBoard(MainBoard);
    std::vector<Turn>& history = History();
    *MainBoard = history[iTurn - 1].before;
    history.erase(history.begin() + static_cast<std::ptrdiff_t>(iTurn - 1), history.end());
    if (bGameOver) {
        bGameOver = 0;
        ulAnnouncedGame = 0;
    }
    return pOlder;
}

int QueryLastTurn(Board* pBefore, MoveCells* pMove)
{
    std::lock_guard<std::mutex> lock(gameMutex);
    if (History().empty())
        return 0;
    const Turn& turn = History().back();
    *pBefore = turn.before;
    *pMove = turn.move;
    return turn.iKind;
}

void SetComputersPaused(int bPause)
{
    {
        std::lock_guard<std::mutex> lock(gameMutex);
        bPaused = bPause;
        cStepsAllowed = 0;
    }
    pauseChanged.notify_all();
}

int ComputersPaused()
{
    std::lock_guard<std::mutex> lock(gameMutex);
    return bPaused;
}

void StepComputers()
{
    {
        std::lock_guard<std::mutex> lock(gameMutex);
        if (!bPaused)
            return;
        cStepsAllowed = 1;
    }
    pauseChanged.notify_all();
}
