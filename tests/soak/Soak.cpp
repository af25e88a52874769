// SPDX-License-Identifier: GPL-3.0-or-later
// The soak: the whole game, its real windows offscreen, playing computer against computer while
// a driver thread fires, at random moments, what a user does: New Game, the options dialog
// with new sizes, types, players and depths, a person's legal and illegal drops with the
// mouse, and the game-over box dismissed with its button or Escape (sometimes after a drop
// into the disabled board).
// Events arrive during searches and while dialogs are open. After every event and every
// message to the board and main client windows it checks that the board is the one shown
// before, a fresh start, or a legal successor of the one before (the end fill applied when
// it ends the game); that each finished game is announced once; that the game never stalls;
// and that memory stays flat. Prints its figures; exit status 0 only if nothing was wrong.
//
//   zymora-test-soak [--games N] [--seed S] [--minutes M] [--pace MS]
//   (stops at N games or M minutes; the computer's moves are shown MS apart, 0 by default)
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/Game.h"
#include "app/Handles.h"
#include "app/Interface.h"
#include "dialogs/Ids.h"
#include "engine/Fill.h"
#include "engine/Globals.h"
#include "engine/List.h"
#include "engine/Moves.h"
#include "engine/Notation.h"
#include "engine/Rules.h"
#include "platform/Testing.h"
#include "tests/support/EngineKit.h"
#include "tests/support/GameSetup.h"
#include "view/View.h"

namespace {

struct Figures {
    long cEvents = 0;
    long cChecks = 0;
    long cMoves = 0;
    long cNewGames = 0;
    long cFinished = 0;
    long cAnnounced = 0;
    long cDrops = 0;
    long cOptions = 0;
    long cStale = 0;
    long cStalls = 0;
    long kbStartRss = 0;
    long kbPeakRss = 0;
    long kbRssAtQuarter = 0;
    long kbRssAtHalf = 0;
    long kbEndRss = 0;   // once the main loop has ended, before the windows go
};

Figures figures;
std::mt19937 rng;
PFNWP pfnBoardProc = nullptr;
PFNWP pfnClientProc = nullptr;
Board lastSeen{};
ULONG ulCountedGame = 0;     // the number of the last game counted as finished
std::set<HWND> countedBoxes;   // the game-over boxes counted so far
auto tLastChange = std::chrono::steady_clock::now();

int Random(int iLow, int iHigh)
{
    return std::uniform_int_distribution<int>(iLow, iHigh)(rng);
}

long RssKb()
{
    std::ifstream statm("/proc/self/statm");
    long cPages = 0, cResident = 0;
    statm >> cPages >> cResident;
    return cResident * 4;
}

bool SameBoard(const Board& a, const Board& b)
{
    if (a.iRows != b.iRows || a.iCols != b.iCols || a.iToMove != b.iToMove)
        return false;
    for (int r = 0; r < a.iRows; r++) {
        for (int c = 0; c < a.iCols; c++) {
            if (CellAt(&a, r, c) != CellAt(&b, r, c))
                return false;
        }
    }
    return true;
}

// Two computers' game also ends, with the end fill, when a position comes back a third time.
bool MayEndByRepetition()
{
    return bGameOver && iTypeOfPlayer[CELL_RED] == PLAYER_COMPUTER && iTypeOfPlayer[CELL_GREEN] == PLAYER_COMPUTER;
}

// Whether now is one legal move after before, the end fill applied if that move ends the game
// (by the rules, or by a repetition).
bool IsSuccessor(const Board& before, const Board& now)
{
    if (before.iRows != now.iRows || before.iCols != now.iCols)
        return false;
    Board copy = before;
    List* pList = FindPossibleMoves(&copy);
    bool bFound = false;
    while (Board* pChild = GetListItem(pList)) {
        if (!bFound) {
            Board filled = *pChild;
            if (SameBoard(filled, now))
                bFound = true;
            else if (IsGameOver(&filled) || MayEndByRepetition()) {
                FillEndBoard(&filled);
                bFound = SameBoard(filled, now);
            }
        }
        FreeBoard(pChild);
    }
    DestroyList(pList);
    return bFound;
}

// Whether now is two legal moves after before, as one handler can see them: a person's move
// (or the move of a search that was running as the notice came) and the reply of the search
// that the handler launches, installed before the handler has returned.
bool IsSecondSuccessor(const Board& before, const Board& now)
{
    Board copy = before;
    List* pList = FindPossibleMoves(&copy);
    bool bFound = false;
    while (Board* pChild = GetListItem(pList)) {
        bFound = bFound || IsSuccessor(*pChild, now);
        FreeBoard(pChild);
    }
    DestroyList(pList);
    return bFound;
}

int iInHandler = 0;   // handlers of a person's drop or of a move-ready notice on the stack

bool IsFreshStart(const Board& now)
{
    return SameBoard(LayOut(iBoardType, now.iRows, now.iCols), now);
}

// What the last checks saw, shown with a stale board.
std::vector<std::string> history;

void Remember(const std::string& sLine)
{
    history.push_back(sLine);
    if (history.size() > 40)
        history.erase(history.begin());
}

// The longest the interface thread went between two looks, and where: a wait shows here.
double dLongestGap = 0;
std::string sLongestGap;
std::string sLastLook = "the start";
auto tLastLook = std::chrono::steady_clock::now();

void NoteGap(const char* pszAfter)
{
    const auto tNow = std::chrono::steady_clock::now();
    const double dGap = std::chrono::duration<double>(tNow - tLastLook).count();
    if (dGap > dLongestGap) {
        dLongestGap = dGap;
        sLongestGap = "from " + sLastLook + " to " + pszAfter;
    }
    tLastLook = tNow;
    sLastLook = pszAfter;
}

void Check(const char* pszAfter)
{
    NoteGap(pszAfter);
    Board now{};
    bool bOver = false;
    // On the interface thread no lock is needed: a search replaces the record (the old one
    // is freed here, later), and every rewrite in place happens on this thread.
    now = *MainBoard;
    bOver = bGameOver != 0;
    figures.cChecks++;
    // A finished game is announced by the handler of the notice that brings its last move,
    // or of the person's drop that makes it; one that a new game replaces first is not. Each
    // game once, by its number: a new game can end before a look has seen it unfinished.
    if (bOver && ulCountedGame != GameNumber() &&
        (std::strcmp(pszAfter, "before board message 4098") == 0 ||
         std::strcmp(pszAfter, "after board message 114") == 0)) {
        figures.cFinished++;
        ulCountedGame = GameNumber();
    }
    Remember(std::string(pszAfter) + " (search " + std::to_string(iLastThread.load()) + ", current from " +
             std::to_string(bThreadDie.load() + 1) + (bThinking ? ", thinking" : "") + ", players " +
             std::to_string(iTypeOfPlayer[1]) + std::to_string(iTypeOfPlayer[2]) + "): " + FormatPosition(now));
    if (SameBoard(now, lastSeen)) {
        if (!bOver && !bThinking && iTypeOfPlayer[now.iToMove] == PLAYER_COMPUTER && PlatActiveDialog() == NULLHANDLE &&
            std::chrono::steady_clock::now() - tLastChange > std::chrono::seconds(30)) {
            std::fprintf(stderr, "soak: stalled: the computer is to move and no search runs\n%s\n",
                         FormatPosition(now).c_str());
            figures.cStalls++;
            tLastChange = std::chrono::steady_clock::now();
        }
        return;
    }
    tLastChange = std::chrono::steady_clock::now();
    if (IsSuccessor(lastSeen, now)) {
        figures.cMoves++;
    } else if ((iInHandler > 0 || std::strcmp(pszAfter, "after board message 114") == 0 ||
                std::strcmp(pszAfter, "after board message 4098") == 0) &&
               IsSecondSuccessor(lastSeen, now)) {
        figures.cMoves += 2;
    } else if (IsFreshStart(now)) {
        figures.cNewGames++;
    } else if (IsSuccessor(LayOut(iBoardType, now.iRows, now.iCols), now)) {
        figures.cNewGames++;   // a new game whose first computer move came before this look
        figures.cMoves++;
    } else {
        figures.cStale++;
        std::fprintf(stderr, "soak: after %s the board is neither the last one, a fresh start nor a legal successor\n"
                     "  before: %s\n  now:    %s\n",
                     pszAfter, FormatPosition(lastSeen).c_str(), FormatPosition(now).c_str());
        for (const std::string& sLine : history)
            std::fprintf(stderr, "    %s\n", sLine.c_str());
    }
    lastSeen = now;
}

MRESULT SoakBoardProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // Before as well: a search launched while the message is handled may install its move
    // before the handler returns.
    const std::string sBefore = "before board message " + std::to_string(msg);
    const std::string sAfter = "after board message " + std::to_string(msg);
    Check(sBefore.c_str());
    const int iHandler = msg == WM_BUTTON1UP || msg == UM_MOVEREADY ? 1 : 0;
    iInHandler += iHandler;
    const MRESULT mr = pfnBoardProc(hwnd, msg, mp1, mp2);
    iInHandler -= iHandler;
    Check(sAfter.c_str());
    return mr;
}

MRESULT SoakClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    const std::string sBefore = "before client message " + std::to_string(msg);
    const std::string sAfter = "after client message " + std::to_string(msg);
    Check(sBefore.c_str());
    const MRESULT mr = pfnClientProc(hwnd, msg, mp1, mp2);
    Check(sAfter.c_str());
    return mr;
}

POINTL CellCentre(int iRow, int iCol)
{
    return POINTL{iCol * iCellXSize + iCellXSize / 2, iRow * iCellYSize + iCellYSize / 2};
}

void Drop(int iFromRow, int iFromCol, int iToRow, int iToCol)
{
    figures.cDrops++;
    const POINTL from = CellCentre(iFromRow, iFromCol), to = CellCentre(iToRow, iToCol);
    PlatMouseMove(hBoardWndClient, from.x, from.y);
    PlatMouseDown(hBoardWndClient, from.x, from.y);
    PlatMouseMove(hBoardWndClient, (from.x + to.x) / 2, (from.y + to.y) / 2);
    PlatMouseMove(hBoardWndClient, to.x, to.y);
    PlatMouseUp(hBoardWndClient, to.x, to.y);
}

// A person's drop: mostly a move the rules allow for the side to move, else any two cells.
void PersonDrops()
{
    Board now{};
    now = *MainBoard;
    if (Random(0, 9) < 7) {
        for (int iTry = 0; iTry < 40; iTry++) {
            const int r = Random(0, now.iRows - 1), c = Random(0, now.iCols - 1);
            const int r2 = r + Random(-2, 2), c2 = c + Random(-2, 2);
            if (CellAt(&now, r, c) == now.iToMove && IsOnBoard(&now, r2, c2) && CellAt(&now, r2, c2) == CELL_EMPTY) {
                Drop(r, c, r2, c2);
                return;
            }
        }
    }
    Drop(Random(0, now.iRows - 1), Random(0, now.iCols - 1), Random(0, now.iRows - 1), Random(0, now.iCols - 1));
}

void CheckOne(HWND hwndDlg, ULONG idFirst, ULONG idLast, ULONG idChosen)
{
    for (ULONG id = idFirst; id <= idLast; id++)
        WinSendDlgItemMsg(hwndDlg, id, BM_SETCHECK, MPFROMSHORT(id == idChosen ? 1 : 0), 0);
}

// New settings in the open options dialog, then OK (or, now and then, Cancel).
void ChangeOptions(HWND hwndDlg)
{
    figures.cOptions++;
    CheckOne(hwndDlg, IDC_EASY, IDC_PAINFUL, Random(0, 19) == 0 ? IDC_NORMAL : IDC_EASY);
    if (Random(0, 1) == 0) {
        WinSendDlgItemMsg(hwndDlg, IDC_HEIGHT, SPBM_SETCURRENTVALUE, MPFROMLONG(Random(5, 9)), 0);
        WinSendDlgItemMsg(hwndDlg, IDC_WIDTH, SPBM_SETCURRENTVALUE, MPFROMLONG(Random(5, 9)), 0);
    }
    if (Random(0, 1) == 0)
        CheckOne(hwndDlg, IDC_STANDARD, IDC_PASTURES, static_cast<ULONG>(Random(IDC_STANDARD, IDC_PASTURES)));
    // A person now and then, the computer mostly, so that games go on by themselves.
    CheckOne(hwndDlg, IDC_REDHUMAN, IDC_REDCOMPUTER, Random(0, 4) == 0 ? IDC_REDHUMAN : IDC_REDCOMPUTER);
    CheckOne(hwndDlg, IDC_GREENHUMAN, IDC_GREENCOMPUTER, Random(0, 4) == 0 ? IDC_GREENHUMAN : IDC_GREENCOMPUTER);
    WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(Random(0, 9) == 0 ? DID_CANCEL : DID_OK), 0);
}

bool bStopping = false;
std::atomic<bool> bTimeUp{false};

// One event of a user, on the interface thread, inside whatever loop runs there.
void FireEvent(long cGamesWanted)
{
    figures.cEvents++;
    const bool bEnough = figures.cFinished >= cGamesWanted || bTimeUp;
    const HWND hwndDlg = PlatActiveDialog();
    const bool bOptions = hwndDlg != NULLHANDLE && WinWindowFromID(hwndDlg, IDC_HEIGHT) != NULLHANDLE;
    // Each box once, however often it is met: a box can come up over an older one (a game
    // that a queued New Game replaced while its box was up ended too) and the older one is
    // met again once the newer one has gone. Handles are never reused. Counted while closing
    // down too: a New Game queued before the last counted end can start a game that ends
    // before the close is taken.
    if (hwndDlg != NULLHANDLE && !bOptions && countedBoxes.insert(hwndDlg).second)
        figures.cAnnounced++;
    if (hwndDlg != NULLHANDLE && bEnough) {
        // Closing down: every dialog goes, so that the close reaches the main loop.
        WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), 0);
        return;
    }
    if (hwndDlg != NULLHANDLE) {
        if (Random(0, 3) == 0)
            PersonDrops();   // into a board that a modal dialog disables
        else if (bOptions)
            ChangeOptions(hwndDlg);
        else if (Random(0, 2) == 0)
            WinSendDlgItemMsg(hwndDlg, DID_OK, BM_CLICK, 0, 0);
        else if (Random(0, 3) == 0)
            PlatKeyPress(hwndDlg, PlatKey::Escape);
        Check("an event with a dialog open");
        return;
    }
    if (bEnough) {
        if (!bStopping)
            WinPostMsg(hWndFrame, WM_CLOSE, 0, 0);
        bStopping = true;
        return;
    }
    const int iKind = Random(0, 99);
    if (iKind < 2)
        WinPostMsg(hWndClient, WM_COMMAND, MPFROMSHORT(IDM_NEWGAME), 0);
    else if (iKind < 4)
        WinPostMsg(hWndClient, WM_COMMAND, MPFROMSHORT(IDM_OPTIONS), 0);
    else if (iKind < 40)
        PersonDrops();
    Check("an event");
}

}  // namespace

int main(int argc, char** argv)
{
    long cGames = 20;
    unsigned uSeed = static_cast<unsigned>(std::time(nullptr));
    double dMinutes = 60;
    int iPaceMs = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--games") == 0)
            cGames = std::atol(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seed") == 0)
            uSeed = static_cast<unsigned>(std::atol(argv[i + 1]));
        else if (std::strcmp(argv[i], "--minutes") == 0)
            dMinutes = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--pace") == 0)
            iPaceMs = std::atoi(argv[i + 1]);
    }
    rng.seed(uSeed);
    const auto tStart = std::chrono::steady_clock::now();

    // Thousands of games cannot wait out a person's pace between moves.
    SetUpGame({.iRedPlayer = PLAYER_COMPUTER, .iGreenPlayer = PLAYER_COMPUTER, .iPaceMs = iPaceMs});
    OpenInterface();
    iSearchDepth = 1;
    pfnBoardProc = PlatSubclassWindow(hBoardWndClient, SoakBoardProc);
    pfnClientProc = PlatSubclassWindow(hWndClient, SoakClientProc);
    lastSeen = *MainBoard;
    figures.kbStartRss = RssKb();

    std::atomic<bool> bDone{false};
    double dWaitTotal = 0, dWaitMax = 0;
    std::thread driver([&] {
        std::mt19937 pace(uSeed + 1);
        while (!bDone) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 6)(pace)));
            auto pRan = std::make_shared<std::promise<void>>();
            std::future<void> ran = pRan->get_future();
            // Taken up, not finished: an event may open a modal dialog (a drop that ends the
            // game) and the next events are what closes it, from inside its loop.
            PlatRunSoon([pRan, cGames, &bDone] {
                pRan->set_value();
                if (!bDone)
                    FireEvent(cGames);
                const long kbNow = RssKb();
                figures.kbPeakRss = std::max(figures.kbPeakRss, kbNow);
                if (figures.kbRssAtQuarter == 0 && figures.cFinished >= cGames / 4 + 1)
                    figures.kbRssAtQuarter = kbNow;
                if (figures.kbRssAtHalf == 0 && figures.cFinished >= cGames / 2 + 1)
                    figures.kbRssAtHalf = kbNow;
            });
            const auto tAsked = std::chrono::steady_clock::now();
            int cSlices = 0;
            while (!bDone && ran.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
                if (++cSlices == 600) {
                    std::fprintf(stderr, "soak: the interface thread did not take an event for 60 s\n");
                    std::fflush(nullptr);
                    std::_Exit(3);
                }
            }
            if (bDone)
                return;
            const double dWait = std::chrono::duration<double>(std::chrono::steady_clock::now() - tAsked).count();
            dWaitTotal += dWait;
            dWaitMax = std::max(dWaitMax, dWait);
            if (!bTimeUp &&
                std::chrono::steady_clock::now() - tStart > std::chrono::duration<double, std::ratio<60>>(dMinutes)) {
                std::fprintf(stderr, "soak: time limit reached\n");
                bTimeUp = true;
            }
        }
    });

    RunMessageLoop();
    figures.kbEndRss = RssKb();
    bDone = true;
    CloseInterface();
    driver.join();

    const double dElapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
    // Each game-over box is counted when the driver first meets it; the last game may end
    // after the driver's last look.
    const long cMissing = figures.cFinished - figures.cAnnounced;
    std::printf("soak: seed %u, %.1f minutes, %ld games finished, %ld new games, %ld moves, %ld events "
                "(%ld drops, %ld option changes), %ld checks\n",
                uSeed, dElapsed / 60, figures.cFinished, figures.cNewGames, figures.cMoves, figures.cEvents,
                figures.cDrops, figures.cOptions, figures.cChecks);
    std::printf("soak: %ld announcements, %ld stale boards, %ld stalls, resident memory %ld kB at start, "
                "%ld kB after a quarter of the games, %ld kB after half, %ld kB at the end, %ld kB peak\n",
                figures.cAnnounced, figures.cStale, figures.cStalls, figures.kbStartRss, figures.kbRssAtQuarter,
                figures.kbRssAtHalf, figures.kbEndRss, figures.kbPeakRss);
    // The time limit may end the run early (slow sanitizer builds); it must have finished games.
    bool bFailed = figures.cStale > 0 || figures.cStalls > 0 || cMissing < 0 || cMissing > 1 ||
                   (figures.cFinished == 0 && !bTimeUp);
    // Flat: the second three quarters may not take more than 32 MB beyond the first quarter.
    // Not under the sanitizers, which hold freed memory back on purpose (and find leaks).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    const bool bMemoryCounts = false;
#else
    const bool bMemoryCounts = true;
#endif
    if (bMemoryCounts && figures.kbRssAtQuarter > 0 && figures.kbPeakRss > figures.kbRssAtQuarter + 32 * 1024) {
        std::printf("soak: memory grew by %ld kB after the first quarter\n", figures.kbPeakRss - figures.kbRssAtQuarter);
        bFailed = true;
    }
    if (cMissing < 0 || cMissing > 1)
        std::printf("soak: %ld games finished but %ld announcements\n", figures.cFinished, figures.cAnnounced);
    std::printf("soak: an event waited %.1f ms on average, %.0f ms at most, for the interface thread\n",
                1000 * dWaitTotal / std::max(1L, figures.cEvents), 1000 * dWaitMax);
    std::printf("soak: the interface thread went %.0f ms at most between two looks, %s\n", 1000 * dLongestGap,
                sLongestGap.c_str());
    std::printf("soak: %s\n", bFailed ? "FAILED" : "passed");
    return bFailed ? 1 : 0;
}
