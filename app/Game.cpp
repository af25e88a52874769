// The game control: new games, a person's move, the options, and the computer's searches on
// threads of their own. Everything that changes the game state is here.
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "app/Game.h"
#include "app/Handles.h"
#include "dialogs/Ids.h"
#include "engine/Brain.h"
#include "engine/Fill.h"
#include "engine/Rules.h"

std::atomic<int> iMovePaceMs{MOVE_PACE_MS};

namespace {

// Held by a thinking thread for its test-and-install of a result, and by the interface
// thread while it starts a new game, stores new options or plays a person's move.
std::mutex gameMutex;

// Guarded by gameMutex: where notices go, and a notice that came before there was a window.
HWND hwndNotices = NULLHANDLE;
Board* pUnannouncedPrevious = nullptr;

// Interface thread only.
ULONG ulGameNumber = 0;
ULONG ulAnnouncedGame = 0;

using Clock = std::chrono::steady_clock;

// What a launched search works on: its root, taken on the interface thread so that no search
// reads a record the interface thread rewrites, and when it was launched, right after the
// move before it was shown.
struct PendingSearch {
    Board* pRoot = nullptr;
    Clock::time_point launched;
};

// Keyed by search number: a retired thread may not have picked its root up yet when the next
// search is launched. Guarded by gameMutex. Never destroyed, so that a thread still running
// while the program ends finds it intact.
std::map<ULONG, PendingSearch>& PendingSearches()
{
    static auto* pSearches = new std::map<ULONG, PendingSearch>;
    return *pSearches;
}

PendingSearch TakePendingSearch(ULONG ulSearch)
{
    std::lock_guard<std::mutex> lock(gameMutex);
    auto& searches = PendingSearches();
    auto it = searches.find(ulSearch);
    if (it == searches.end())
        return {};
    const PendingSearch pending = it->second;
    searches.erase(it);
    return pending;
}

// One move of the current game.
struct Turn {
    Board before;                 // the position it was played from
    int iKind = 0;                // 1 grow, 2 jump
    int iFromRow = 0, iFromCol = 0, iToRow = 0, iToCol = 0;
    int bByPerson = 0;
};

// The moves of the current game, oldest first. Guarded by gameMutex; never destroyed, as above.
std::vector<Turn>& History()
{
    static auto* pHistory = new std::vector<Turn>;
    return *pHistory;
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

// The move that made after from before: the one cell that was empty and holds a piece now is
// the target; a cell of the mover's that is empty now is the source of a jump.
Turn TurnBetween(const Board& before, const Board& after)
{
    Turn turn;
    turn.before = before;
    turn.iKind = 1;
    for (int iRow = 0; iRow < before.iRows; iRow++) {
        for (int iCol = 0; iCol < before.iCols; iCol++) {
            const int iBefore = CellAt(&before, iRow, iCol);
            const int iAfter = CellAt(&after, iRow, iCol);
            if (iBefore == CELL_EMPTY && iAfter != CELL_EMPTY) {
                turn.iToRow = iRow;
                turn.iToCol = iCol;
            } else if (iBefore == before.iToMove && iAfter == CELL_EMPTY) {
                turn.iKind = 2;
                turn.iFromRow = iRow;
                turn.iFromCol = iCol;
            }
        }
    }
    if (turn.iKind == 1) {
        turn.iFromRow = turn.iToRow;
        turn.iFromCol = turn.iToCol;
    }
    return turn;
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

// Caller holds gameMutex.
void AnnounceMove(Board* pPrevious)
{
    if (hwndNotices == NULLHANDLE) {
        FreeBoard(pUnannouncedPrevious);
        pUnannouncedPrevious = pPrevious;
        return;
    }
    WinPostMsg(hwndNotices, UM_MOVEREADY, 0, MPFROMP(pPrevious));
}

// A copy made on the interface thread while no search is current, so that no other thread
// changes the board meanwhile. Never under gameMutex: memory that runs out shows the error
// box, whose loop goes on delivering messages, and their handlers take the lock.
Board* CopyOutsideTheLock(const Board* pBoard)
{
    return MakeCopyOfBoard(pBoard);
}

// The part of a new game that must not meet a search's install; caller holds gameMutex.
void ResetGame()
{
    if (bThinking) {
        bThreadDie = iLastThread.load();
        bThinking = 0;
    }
    InitMainBoard();
    History().clear();
    ulGameNumber++;
}

// The rest of a new game, after ResetGame and without the lock: the layout is computed only
// in the client's WM_SIZE, so sizing it to nothing and back lays the board and panels out
// again for new dimensions.
void ShowNewGame()
{
    SWP swp{};
    WinQueryWindowPos(hWndClient, &swp);
    WinSetWindowPos(hWndClient, HWND_TOP, 0, 0, 0, 0, SWP_SIZE);
    WinSetWindowPos(hWndClient, HWND_TOP, 0, 0, swp.cx, swp.cy, SWP_SIZE);

    if (ComputersTurn() == 1) {
        WinSetPointer(HWND_DESKTOP, hBulbPointer);
        LaunchThinking();
    }
}

}  // namespace

void StartNewGame()
{
    {
        std::lock_guard<std::mutex> lock(gameMutex);
        ResetGame();
    }
    ShowNewGame();
}

int ComputersTurn()
{
    return iTypeOfPlayer[MainBoard->iToMove] == PLAYER_COMPUTER ? 1 : 0;
}

void LaunchThinking()
{
    {
        std::lock_guard<std::mutex> lock(gameMutex);
        // One current search at a time: a notice handled after a new game or after a
        // person's move finds the search for this position already running.
        if (bThinking)
            return;
    }
    Board* pRoot = CopyOutsideTheLock(MainBoard);
    ULONG ulSearch = 0;
    {
        std::lock_guard<std::mutex> lock(gameMutex);
        bThinking = 1;
        ulSearch = iLastThread.load() + 1;
        iLastThread = ulSearch;
        PendingSearches()[ulSearch] = PendingSearch{pRoot, Clock::now()};
    }

    TID tid = 0;
    const ULONG rc = DosCreateThread(&tid, ThinkingThread, ulSearch, 0, 16384);
    Board* pUnsearched = nullptr;
    {
        std::lock_guard<std::mutex> lock(gameMutex);
        ThinkingThreadID = tid;
        if (rc != 0) {
            // No thread: nothing would ever clear the flag, and the person could not move.
            auto& searches = PendingSearches();
            if (auto it = searches.find(ulSearch); it != searches.end()) {
                pUnsearched = it->second.pRoot;
                searches.erase(it);
            }
            if (iLastThread.load() == ulSearch && bThreadDie.load() < ulSearch)
                bThinking = 0;
        }
    }
    FreeBoard(pUnsearched);
    if (rc != 0)
        ComputerCannotThink();
}

void ComputerCannotThink()
{
    // A person takes over the side, so that the game goes on; the options can give it back.
    iTypeOfPlayer[MainBoard->iToMove] = PLAYER_HUMAN;
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    WinInvalidateRect(hRedWndClient, nullptr, FALSE);
    WinInvalidateRect(hGreenWndClient, nullptr, FALSE);
    ErrorMessage("The computer cannot think: no thread could be started for its search. "
                 "A person plays its side from now on.");
}

void StartThinking(ULONG ulSearch)
{
    const PendingSearch pending = TakePendingSearch(ulSearch);
    Board* pRoot = pending.pRoot;
    if (pRoot == nullptr)
        return;
    Board* pChosen = FindBestMove(pRoot);
    // Sleeping, not spinning: two computers cost next to nothing between their moves.
    if (ulSearch > bThreadDie.load())
        std::this_thread::sleep_until(pending.launched + std::chrono::milliseconds(iMovePaceMs.load()));

    std::unique_lock<std::mutex> lock(gameMutex);
    if (ulSearch <= bThreadDie.load()) {
        lock.unlock();
        FreeBoard(pChosen);
        FreeBoard(pRoot);
        return;
    }
    if (pChosen == nullptr) {
        // The side to move had no move after all; there is nothing to install or show.
        bThinking = 0;
        lock.unlock();
        FreeBoard(pRoot);
        return;
    }
    History().push_back(TurnBetween(*pRoot, *pChosen));
    EndARepeatedGame(pChosen);
    if (pChosen->bFinished) {
        FillEndBoard(pChosen);
        bGameOver = 1;
    }
    Board* pPrevious = MainBoard;
    MainBoard = pChosen;
    bThinking = 0;
    // Posted under the lock: once the program has retired every search at its end, no
    // thread reaches the window layer again.
    AnnounceMove(pPrevious);
    lock.unlock();
    FreeBoard(pRoot);
}

void RetireAllSearches()
{
    std::lock_guard<std::mutex> lock(gameMutex);
    bThreadDie = iLastThread.load();
    bThinking = 0;
}

void SetNoticeWindow(HWND hwnd)
{
    std::lock_guard<std::mutex> lock(gameMutex);
    hwndNotices = hwnd;
    if (hwnd != NULLHANDLE && pUnannouncedPrevious != nullptr) {
        WinPostMsg(hwnd, UM_MOVEREADY, 0, MPFROMP(pUnannouncedPrevious));
        pUnannouncedPrevious = nullptr;
    }
}

Board* PlayPersonsMove(int iFromRow, int iFromCol, int iToRow, int iToCol)
{
    int iKind = 0;
    {
        // A search's install of its result never overlaps the move; the flags are read
        // again under the lock in case one was installed since the caller looked.
        std::lock_guard<std::mutex> lock(gameMutex);
        if (bGameOver || bThinking)
            return nullptr;
        iKind = IsMove(MainBoard, iFromRow, iFromCol, iToRow, iToCol);
        if (iKind == 0)
            return nullptr;
    }
    Board* pOlder = CopyOutsideTheLock(MainBoard);
    {
        std::lock_guard<std::mutex> lock(gameMutex);
        Turn turn;
        turn.before = *pOlder;
        turn.iKind = iKind;
        turn.iFromRow = iFromRow;
        turn.iFromCol = iFromCol;
        turn.iToRow = iToRow;
        turn.iToCol = iToCol;
        turn.bByPerson = 1;
        History().push_back(turn);
        MakeMove(MainBoard, iFromRow, iFromCol, iToRow, iToCol);
        if (MainBoard->bFinished) {
            bGameOver = 1;
            FillEndBoard(MainBoard);
        }
    }
    // Only after the move is complete, so that the search starts from it.
    if (!bGameOver && ComputersTurn() == 1)
        LaunchThinking();
    return pOlder;
}

void SetGameOptions(const GameOptions& options)
{
    iSearchDepth = options.iSearchDepth;

    bool bNewGame = false;
    {
        // Held from the size store to the end of the new game's reset, so that no search
        // can install a board of the old size in between and lose the change.
        std::lock_guard<std::mutex> lock(gameMutex);
        if (options.iCols != MainBoard->iCols || options.iRows != MainBoard->iRows) {
            MainBoard->iCols = options.iCols;
            MainBoard->iRows = options.iRows;
            bNewGame = true;
        }
        if (options.iBoardType != iBoardType) {
            iBoardType = options.iBoardType;
            bNewGame = true;
        }
        if (options.iRedPlayer != iTypeOfPlayer[CELL_RED] || options.iGreenPlayer != iTypeOfPlayer[CELL_GREEN]) {
            iTypeOfPlayer[CELL_RED] = options.iRedPlayer;
            iTypeOfPlayer[CELL_GREEN] = options.iGreenPlayer;
            bNewGame = true;
        }
        if (bNewGame)
            ResetGame();
    }
    if (bNewGame)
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
    {
        std::lock_guard<std::mutex> lock(gameMutex);
        const std::vector<Turn>& history = History();
        iTurn = history.size();
        while (iTurn > 0 && !history[iTurn - 1].bByPerson)
            iTurn--;
        if (iTurn == 0)
            return nullptr;
        if (bThinking) {
            bThreadDie = iLastThread.load();
            bThinking = 0;
        }
    }
    Board* pOlder = CopyOutsideTheLock(MainBoard);
    std::lock_guard<std::mutex> lock(gameMutex);
    std::vector<Turn>& history = History();
    *MainBoard = history[iTurn - 1].before;
    history.resize(iTurn - 1);
    if (bGameOver) {
        bGameOver = 0;
        ulAnnouncedGame = 0;
    }
    return pOlder;
}

int QueryLastMove(int* piFromRow, int* piFromCol, int* piToRow, int* piToCol)
{
    std::lock_guard<std::mutex> lock(gameMutex);
    if (History().empty())
        return 0;
    const Turn& turn = History().back();
    *piFromRow = turn.iFromRow;
    *piFromCol = turn.iFromCol;
    *piToRow = turn.iToRow;
    *piToCol = turn.iToCol;
    return turn.iKind;
}
