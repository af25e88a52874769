// The game control: new games, a person's move, the options, and the computer's searches on
// threads of their own. Everything that changes the game state is here.
#include <map>
#include <mutex>

#include "app/Game.h"
#include "app/Handles.h"
#include "dialogs/Ids.h"
#include "engine/Brain.h"
#include "engine/Rules.h"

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

// The root each launched search works on, taken on the interface thread so that no search
// reads a record the interface thread rewrites. Keyed by search number: a retired thread
// may not have picked its root up yet when the next search is launched. Guarded by
// gameMutex. Never destroyed, so that a thread still running while the program ends finds it
// intact.
std::map<ULONG, Board*>& PendingRoots()
{
    static auto* pRoots = new std::map<ULONG, Board*>;
    return *pRoots;
}

Board* TakeRoot(ULONG ulSearch)
{
    std::lock_guard<std::mutex> lock(gameMutex);
    auto& roots = PendingRoots();
    auto it = roots.find(ulSearch);
    if (it == roots.end())
        return nullptr;
    Board* pRoot = it->second;
    roots.erase(it);
    return pRoot;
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

// The part of a new game that must not meet a search's install; caller holds gameMutex.
void ResetGame()
{
    if (bThinking) {
        bThreadDie = iLastThread.load();
        bThinking = 0;
    }
    InitMainBoard();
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
    ULONG ulSearch = 0;
    {
        std::lock_guard<std::mutex> lock(gameMutex);
        // One current search at a time: a notice handled after a new game or after a
        // person's move finds the search for this position already running.
        if (bThinking)
            return;
        bThinking = 1;
        ulSearch = iLastThread.load() + 1;
        iLastThread = ulSearch;
        PendingRoots()[ulSearch] = MakeCopyOfBoard(MainBoard);
    }

    TID tid = 0;
    const ULONG rc = DosCreateThread(&tid, ThinkingThread, ulSearch, 0, 16384);
    Board* pUnsearched = nullptr;
    {
        std::lock_guard<std::mutex> lock(gameMutex);
        ThinkingThreadID = tid;
        if (rc != 0) {
            // No thread: nothing would ever clear the flag, and the person could not move.
            auto& roots = PendingRoots();
            if (auto it = roots.find(ulSearch); it != roots.end()) {
                pUnsearched = it->second;
                roots.erase(it);
            }
            if (iLastThread.load() == ulSearch && bThreadDie.load() < ulSearch)
                bThinking = 0;
        }
    }
    FreeBoard(pUnsearched);
}

void StartThinking(ULONG ulSearch)
{
    Board* pRoot = TakeRoot(ulSearch);
    if (pRoot == nullptr)
        return;
    Board* pChosen = FindBestMove(pRoot);
    FreeBoard(pRoot);

    std::unique_lock<std::mutex> lock(gameMutex);
    if (ulSearch <= bThreadDie.load()) {
        lock.unlock();
        FreeBoard(pChosen);
        return;
    }
    if (pChosen == nullptr) {
        // The side to move had no move after all; there is nothing to install or show.
        bThinking = 0;
        return;
    }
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
    Board* pOlder = nullptr;
    {
        // A search's install of its result never overlaps the move; the flags are read
        // again under the lock in case one was installed since the caller looked.
        std::lock_guard<std::mutex> lock(gameMutex);
        if (bGameOver || bThinking || IsMove(MainBoard, iFromRow, iFromCol, iToRow, iToCol) == 0)
            return nullptr;
        pOlder = MakeCopyOfBoard(MainBoard);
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
