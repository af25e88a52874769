// The turn cycle: new games, and the computer's searches on threads of their own.
#include <map>

#include "app/Interface.h"
#include "dialogs/Ids.h"
#include "engine/Brain.h"
#include "engine/Fill.h"
#include "engine/Rules.h"

std::recursive_mutex GameLock;

namespace {

// The root each launched search works on, taken on the interface thread so that no search
// reads a record the interface thread rewrites. Keyed by search number: a retired thread
// may not have picked its root up yet when the next search is launched. Never destroyed,
// so that a thread still running while the program ends finds it intact.
std::map<ULONG, Board*>& PendingRoots()
{
    static auto* pRoots = new std::map<ULONG, Board*>;
    return *pRoots;
}

Board* TakeRoot(ULONG ulSearch)
{
    std::lock_guard<std::recursive_mutex> lock(GameLock);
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

}  // namespace

void StartNewGame()
{
    {
        std::lock_guard<std::recursive_mutex> lock(GameLock);
        if (bThinking) {
            bThreadDie = iLastThread.load();
            bThinking = 0;
        }
        InitMainBoard();
    }

    // The layout is computed only in the client's WM_SIZE: sizing it to nothing and back
    // lays the board and panels out again for new dimensions.
    SWP swp{};
    WinQueryWindowPos(hWndClient, &swp);
    WinSetWindowPos(hWndClient, HWND_TOP, 0, 0, 0, 0, SWP_SIZE);
    WinSetWindowPos(hWndClient, HWND_TOP, 0, 0, swp.cx, swp.cy, SWP_SIZE);

    if (ComputersTurn() == 1) {
        WinSetPointer(HWND_DESKTOP, hBulbPointer);
        LaunchThinking();
    }
}

int ComputersTurn()
{
    return iTypeOfPlayer[MainBoard->iToMove] == PLAYER_COMPUTER ? 1 : 0;
}

void LaunchThinking()
{
    ULONG ulSearch = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(GameLock);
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
    std::lock_guard<std::recursive_mutex> lock(GameLock);
    ThinkingThreadID = tid;
    if (rc != 0) {
        // No thread: nothing would ever clear the flag, and the person could not move.
        FreeBoard(TakeRoot(ulSearch));
        if (iLastThread.load() == ulSearch && bThreadDie.load() < ulSearch)
            bThinking = 0;
    }
}

void StartThinking(ULONG ulSearch)
{
    Board* pRoot = TakeRoot(ulSearch);
    if (pRoot == nullptr)
        return;
    Board* pChosen = FindBestMove(pRoot);
    FreeBoard(pRoot);

    std::unique_lock<std::recursive_mutex> lock(GameLock);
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
    WinPostMsg(hBoardWndClient, UM_MOVEREADY, 0, MPFROMP(pPrevious));
}

void RetireAllSearches()
{
    std::lock_guard<std::recursive_mutex> lock(GameLock);
    bThreadDie = iLastThread.load();
    bThinking = 0;
}
