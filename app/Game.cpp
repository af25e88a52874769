// SPDX-License-Identifier: GPL-3.0-or-later
// The game control: new games, a person's move, the options, and the computer's searches on
// threads of their own. Everything that changes the game state is here.
//
// The lock: only the current search touches the game state from another thread, and only in
// its install, so gameMutex guards that install against the interface thread's retiring of the
// search, the hand-over of a search's root and the history while a search is current.
// bThinking is set only by the interface thread, at a launch; it is cleared by that thread (a
// retire, a launch that got no thread) and by the current search as its install ends, under
// the lock. Once the interface thread reads it as 0, no search is current, and none becomes so
// but by that thread's own launch: the interface thread owns the game state and takes no lock.
// Nothing is allocated under the lock: memory that runs out there would end the program with
// the lock taken, while the error box's loop runs handlers that take it.
//
// Take-back and redo reach beyond the current game's moves: the moves taken back and the games
// left by new games (the Timeline) are the interface thread's alone, and change only while no
// search is current (take-back and redo retire a running search first; a launch forgets the
// moves taken back from its game, since the computer then makes a new move there).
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

// Where notices go, and a notice that came before there was a window (the board its move
// replaced, and its search). Written on the interface thread under gameMutex, read by the
// current search under it.
HWND hwndNotices = NULLHANDLE;
Board* pUnannouncedPrevious = nullptr;
ULONG ulUnannouncedSearch = 0;

// The current search whose move is installed and whose notice is not shown yet, 0 for none:
// the board holds a move the screen does not show yet. Set by the install, cleared by the
// notice shown and by retiring (a retired search's notice shows nothing).
std::atomic<ULONG> ulUnshownSearch{0};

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
    ulUnshownSearch = 0;
    pauseChanged.notify_all();
}

// One move of a game.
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

// A game other than the current one, kept for take-back and redo: its moves in order, the
// position after the last of them, how many of them are played when it comes back (all for a
// game left by a new game, none for one taken back whole), and its own settings.
struct KeptGame {
    std::vector<Turn> turns;
    Board end{};
    std::size_t cPlayed = 0;
    int iBoardType = BOARD_STANDARD;
    int iRedPlayer = PLAYER_HUMAN;
    int iGreenPlayer = PLAYER_COMPUTER;
    int bPaused = 0;
    int bEndAnnounced = 0;
    ULONG ulNumber = 0;
};

// Take-back and redo beyond the moves played: what take-back took from the current game (its
// moves in order, and the position after the last), the games left by new games (the newest
// last), and the games taken back whole (the next to replay last). Interface thread only,
// while no search is current; the moves taken back go as soon as a new move is made.
struct Timeline {
    std::vector<Turn> replayable;
    Board replayEnd{};
    std::vector<KeptGame> gamesBefore;
    std::vector<KeptGame> gamesAfter;
};

Timeline& TheTimeline()
{
    static auto* pTimeline = new Timeline;
    return *pTimeline;
}

// Games left by new games that take-back can bring back, the oldest forgotten first.
constexpr std::size_t GAMES_KEPT = 20;

// Interface thread only.
ULONG ulGameNumber = 0;
ULONG ulGamesStarted = 0;
int bEndAnnounced = 0;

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

// The options of the game on the board.
GameOptions CurrentOptions()
{
    return {iSearchDepth.load(), MainBoard->iRows, MainBoard->iCols, iBoardType, iTypeOfPlayer[CELL_RED],
            iTypeOfPlayer[CELL_GREEN]};
}

// Whether the options lay out the game that is on the board; the difficulty does not count.
bool SameGame(const GameOptions& options)
{
    const GameOptions now = CurrentOptions();
    return options.iRows == now.iRows && options.iCols == now.iCols && options.iBoardType == now.iBoardType &&
           options.iRedPlayer == now.iRedPlayer && options.iGreenPlayer == now.iGreenPlayer;
}

// Another move is made from where the moves were taken back: they can no longer be replayed.
void ForgetMovesTakenBack()
{
    TheTimeline().replayable.clear();
}

// A person makes a new move, or a new game starts: nothing taken back, moves or games, can be
// replayed any more.
void ForgetReplays()
{
    ForgetMovesTakenBack();
    TheTimeline().gamesAfter.clear();
}

// The current game, with the moves taken back from it, as a kept game standing where it stands.
KeptGame KeepCurrentGame()
{
    const Timeline& timeline = TheTimeline();
    KeptGame game;
    game.turns = History();
    game.cPlayed = game.turns.size();
    game.turns.insert(game.turns.end(), timeline.replayable.begin(), timeline.replayable.end());
    game.end = timeline.replayable.empty() ? *MainBoard : timeline.replayEnd;
    game.iBoardType = iBoardType;
    game.iRedPlayer = iTypeOfPlayer[CELL_RED];
    game.iGreenPlayer = iTypeOfPlayer[CELL_GREEN];
    game.bPaused = ComputersPaused();
    game.bEndAnnounced = bEndAnnounced;
    game.ulNumber = ulGameNumber;
    return game;
}

// The board where the moves left to replay begin, or the replay's end when none are left (over
// if that end is).
void StandAtTheReplay()
{
    const Timeline& timeline = TheTimeline();
    *MainBoard = timeline.replayable.empty() ? timeline.replayEnd : timeline.replayable.front().before;
    bGameOver = timeline.replayable.empty() && timeline.replayEnd.bFinished ? 1 : 0;
}

// A kept game becomes the current one, standing after its played moves, with its own board
// size, board type, players and pause.
void MakeCurrent(const KeptGame& game)
{
    const auto itPlayed = game.turns.begin() + static_cast<std::ptrdiff_t>(game.cPlayed);
    History().assign(game.turns.begin(), itPlayed);
    Timeline& timeline = TheTimeline();
    timeline.replayable.assign(itPlayed, game.turns.end());
    timeline.replayEnd = game.end;
    StandAtTheReplay();
    iBoardType = game.iBoardType;
    iTypeOfPlayer[CELL_RED] = game.iRedPlayer;
    iTypeOfPlayer[CELL_GREEN] = game.iGreenPlayer;
    bEndAnnounced = game.bEndAnnounced;
    ulGameNumber = game.ulNumber;
    SetComputersPaused(game.bPaused);
}

// The game a new game replaces is kept for take-back, with the moves taken back from it,
// unless it is the start of a game like the new one with nothing to replay (or no game was
// started yet): nothing would come back.
void KeepTheGameLeft(const GameOptions& next)
{
    if (ulGameNumber == 0 || (History().empty() && TheTimeline().replayable.empty() && SameGame(next)))
        return;
    std::vector<KeptGame>& before = TheTimeline().gamesBefore;
    before.push_back(KeepCurrentGame());
    if (before.size() > GAMES_KEPT)
        before.erase(before.begin());
}

// Lays out a new game for the options; no search is current.
void LayOutGame(const GameOptions& options)
{
    MainBoard->iRows = options.iRows;
    MainBoard->iCols = options.iCols;
    iBoardType = options.iBoardType;
    iTypeOfPlayer[CELL_RED] = options.iRedPlayer;
    iTypeOfPlayer[CELL_GREEN] = options.iGreenPlayer;
    InitMainBoard();
    History().clear();
    ulGameNumber = ++ulGamesStarted;
    bEndAnnounced = 0;
    SetComputersPaused(0);
}

// Whether the computer makes the next move of the game on the board.
bool ComputerMovesNext()
{
    return !bGameOver && ComputersTurn() == 1;
}

// The windows lay themselves out for the game now on the board (a new one when bNew, else one
// that take-back or redo brought), and the computer starts when it is to move.
void ShowGame(bool bNew)
{
    WinSendMsg(hWndClient, UM_NEWGAME, MPFROMLONG(ComputerMovesNext() ? 1 : 0), MPFROMLONG(bNew ? 1 : 0));
    LetTheComputerMove();
}

// A new game for the options: the searches are retired first, so that none installs a board of
// the old game (or size) over it, nor has its move shown; the game left is kept, and then
// nothing taken back can be replayed.
void StartGame(const GameOptions& options)
{
    RetireAllSearches();
    KeepTheGameLeft(options);
    ForgetReplays();
    LayOutGame(options);
    ShowGame(true);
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

// Move iTurn of the current game, as QueryTurn tells it; caller holds gameMutex or no search
// is current.
int TurnLocked(std::size_t iTurn, Board* pBefore, MoveCells* pMove)
{
    if (iTurn >= History().size())
        return 0;
    const Turn& turn = History()[iTurn];
    *pBefore = turn.before;
    *pMove = turn.move;
    return turn.iKind;
}

// Whether take-back has something to take: a person's move in this game, or a game before it.
bool CanTakeBack()
{
    std::lock_guard<std::mutex> lock(gameMutex);   // a search may be installing its move
    return LastPersonsTurn() > 0 || !TheTimeline().gamesBefore.empty();
}

// The person's last move goes, with the computer's after it, to be replayed; no search is
// current. A finished game is open again (its end fill gone) and can end again.
void TakeBackInGame(std::size_t iTurn)
{
    std::vector<Turn>& history = History();
    Timeline& timeline = TheTimeline();
    const auto itTurn = history.begin() + static_cast<std::ptrdiff_t>(iTurn - 1);
    if (timeline.replayable.empty())
        timeline.replayEnd = *MainBoard;
    timeline.replayable.insert(timeline.replayable.begin(), itTurn, history.end());
    *MainBoard = itTurn->before;
    history.erase(itTurn, history.end());
    if (bGameOver) {
        bGameOver = 0;
        bEndAnnounced = 0;
    }
}

// The game the current one replaced comes back where it was left; the current one waits to
// be replayed from its start.
void BackToTheGameBefore()
{
    Timeline& timeline = TheTimeline();
    KeptGame left = KeepCurrentGame();
    left.cPlayed = 0;
    const KeptGame before = std::move(timeline.gamesBefore.back());
    timeline.gamesBefore.pop_back();
    timeline.gamesAfter.push_back(std::move(left));
    MakeCurrent(before);
}

// Replays the moves taken back up to the next person's move: the next move and the
// computer's after it, or from a game's start the computer's before the person's first.
// Returns how many it replayed.
std::size_t ReplayTurns(bool bFromStart)
{
    std::vector<Turn>& history = History();
    Timeline& timeline = TheTimeline();
    std::size_t cTurns = bFromStart ? 0 : 1;
    while (cTurns < timeline.replayable.size() && !timeline.replayable[cTurns].bByPerson)
        cTurns++;
    const auto itLast = timeline.replayable.begin() + static_cast<std::ptrdiff_t>(cTurns);
    history.insert(history.end(), timeline.replayable.begin(), itLast);
    timeline.replayable.erase(timeline.replayable.begin(), itLast);
    StandAtTheReplay();
    return cTurns;
}

// The game taken back whole that comes next is replayed from its start; the current one is
// kept as the game before it.
void OnToTheGameAfter()
{
    Timeline& timeline = TheTimeline();
    KeptGame current = KeepCurrentGame();
    const KeptGame after = std::move(timeline.gamesAfter.back());
    timeline.gamesAfter.pop_back();
    timeline.gamesBefore.push_back(std::move(current));
    MakeCurrent(after);
    ReplayTurns(true);
}

// What a search's install hands on: the board it replaced, for the notice (or kept until a
// window hears of it), the board to free, the window to tell and the search that tells it.
struct Install {
    Board* pPrevious = nullptr;
    Board* pUnwanted = nullptr;
    HWND hwnd = NULLHANDLE;
    ULONG ulSearch = 0;
};

// Sleeping, not spinning: two computers cost next to nothing between their moves.
void WaitOutThePace(ULONG ulSearch, Clock::time_point launched)
{
    if (ulSearch > bThreadDie.load())
        std::this_thread::sleep_until(launched + std::chrono::milliseconds(iMovePaceMs.load()));
}

// The current search's move becomes MainBoard, with the end fill when it ends the game, once
// a pause lets it; a retired search installs nothing. Caller holds gameMutex (through lock).
Install InstallLocked(std::unique_lock<std::mutex>& lock, ULONG ulSearch, const Board& root, Board* pChosen)
{
    Install install;
    install.pUnwanted = pChosen;
    pauseChanged.wait(lock, [ulSearch] { return !bPaused || cStepsAllowed > 0 || ulSearch <= bThreadDie.load(); });
    const bool bCurrent = ulSearch > bThreadDie.load();
    if (bCurrent && bPaused && cStepsAllowed > 0)
        cStepsAllowed--;
    if (bCurrent && pChosen != nullptr) {
        Turn turn;
        turn.before = root;
        turn.iKind = MoveBetween(root, *pChosen, &turn.move);
        History().push_back(turn);   // into the room LaunchThinking made
        EndARepeatedGame(pChosen);
        if (pChosen->bFinished) {
            FillEndBoard(pChosen);
            bGameOver = 1;
        }
        install.pPrevious = MainBoard;
        MainBoard = pChosen;
        install.pUnwanted = nullptr;
        install.hwnd = hwndNotices;
        install.ulSearch = ulSearch;
        ulUnshownSearch = ulSearch;
        if (install.hwnd == NULLHANDLE) {
            std::swap(install.pPrevious, pUnannouncedPrevious);
            ulUnannouncedSearch = ulSearch;
        }
    }
    // A current search with no move after all installs nothing and shows nothing.
    if (bCurrent)
        bThinking = 0;
    return install;
}

// Posted after the lock, since a post allocates. The queue takes posts from any thread and
// drops them once the windows are gone.
void Announce(const Install& install)
{
    if (install.hwnd != NULLHANDLE)
        WinPostMsg(install.hwnd, UM_MOVEREADY, MPFROMLONG(install.ulSearch), MPFROMP(install.pPrevious));
    else
        FreeBoard(install.pPrevious);   // an older unannounced board, replaced by this one
    FreeBoard(install.pUnwanted);
}

}  // namespace

void StartNewGame()
{
    StartGame(CurrentOptions());
}

int ComputersTurn()
{
    return iTypeOfPlayer[MainBoard->iToMove] == PLAYER_COMPUTER ? 1 : 0;
}

int LetTheComputerMove()
{
    if (!ComputerMovesNext())
        return 0;
    LaunchThinking();
    return 1;
}

void LaunchThinking()
{
    // One current search at a time: a notice handled after a new game or after a person's
    // move finds the search for this position already running.
    if (bThinking)
        return;
    ForgetMovesTakenBack();   // the computer makes a new move
    MakeRoomForATurn();       // for the search's install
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
    if (pending.pRoot == nullptr)
        return;
    Board* pChosen = FindBestMove(pending.pRoot);
    WaitOutThePace(ulSearch, pending.launched);
    Install install;
    {
        std::unique_lock<std::mutex> lock(gameMutex);
        install = InstallLocked(lock, ulSearch, *pending.pRoot, pChosen);
    }
    Announce(install);
    FreeBoard(pending.pRoot);
}

void RetireAllSearches()
{
    std::lock_guard<std::mutex> lock(gameMutex);
    RetireSearchesLocked();
}

int NoticeIsCurrent(ULONG ulSearch)
{
    return ulSearch > bThreadDie.load() ? 1 : 0;
}

void NoticeShown(ULONG ulSearch)
{
    ulUnshownSearch.compare_exchange_strong(ulSearch, 0);
}

int ComputersMoveComing()
{
    return bThinking || ulUnshownSearch.load() != 0 ? 1 : 0;
}

void SetNoticeWindow(HWND hwnd)
{
    Board* pPrevious = nullptr;
    ULONG ulSearch = 0;
    {
        std::lock_guard<std::mutex> lock(gameMutex);
        hwndNotices = hwnd;
        if (hwnd != NULLHANDLE) {
            pPrevious = std::exchange(pUnannouncedPrevious, nullptr);
            ulSearch = ulUnannouncedSearch;
        }
    }
    if (pPrevious != nullptr)
        WinPostMsg(hwnd, UM_MOVEREADY, MPFROMLONG(ulSearch), MPFROMP(pPrevious));
}

Board* PlayPersonsMove(int iFromRow, int iFromCol, int iToRow, int iToCol)
{
    // No search is current while bThinking is 0, and none starts but from this thread: the
    // move is this thread's alone. A computer's move installed but not shown yet comes first,
    // so that a person plays on the board they see and each move is shown once.
    if (bGameOver || ComputersMoveComing())
        return nullptr;
    Turn turn;
    turn.iKind = IsMove(MainBoard, iFromRow, iFromCol, iToRow, iToCol);
    if (turn.iKind == 0)
        return nullptr;
    ForgetReplays();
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
    LetTheComputerMove();   // only now, so that the search starts from the move
    return pOlder;
}

void SetGameOptions(const GameOptions& options)
{
    iSearchDepth = options.iSearchDepth;
    if (!SameGame(options))
        StartGame(options);
}

ULONG GameNumber()
{
    return ulGameNumber;
}

int ClaimEndAnnouncement()
{
    if (!bGameOver || bEndAnnounced)
        return 0;
    bEndAnnounced = 1;
    return 1;
}

Board* TakeBack()
{
    if (!CanTakeBack())
        return nullptr;
    // Retired first: a search that installed its move meanwhile has it taken back with the rest,
    // and its notice, still on its way, shows nothing.
    RetireAllSearches();
    Board* pOlder = MakeCopyOfBoard(MainBoard);
    if (const std::size_t iTurn = LastPersonsTurn(); iTurn > 0) {
        TakeBackInGame(iTurn);
    } else {
        BackToTheGameBefore();
        ShowGame(false);
    }
    return pOlder;
}

Board* Redo(std::size_t* pcReplayed)
{
    *pcReplayed = 0;
    const Timeline& timeline = TheTimeline();
    if (timeline.replayable.empty() && timeline.gamesAfter.empty())
        return nullptr;
    // A search can run here only in a game that take-back brought back with its computer to
    // move, and redo leaves that game as it stands: a move the search installed meanwhile stays
    // in it, and its notice shows nothing.
    RetireAllSearches();
    Board* pOlder = MakeCopyOfBoard(MainBoard);
    if (!timeline.replayable.empty()) {
        *pcReplayed = ReplayTurns(false);
        LetTheComputerMove();
    } else {
        OnToTheGameAfter();
        ShowGame(false);
    }
    return pOlder;
}

void ForgetOtherGames()
{
    ForgetReplays();
    TheTimeline().gamesBefore.clear();
}

std::size_t TurnsPlayed()
{
    std::lock_guard<std::mutex> lock(gameMutex);   // a search may be installing its move
    return History().size();
}

int QueryTurn(std::size_t iTurn, Board* pBefore, MoveCells* pMove)
{
    std::lock_guard<std::mutex> lock(gameMutex);
    return TurnLocked(iTurn, pBefore, pMove);
}

int QueryLastTurn(Board* pBefore, MoveCells* pMove)
{
    std::lock_guard<std::mutex> lock(gameMutex);
    return History().empty() ? 0 : TurnLocked(History().size() - 1, pBefore, pMove);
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
