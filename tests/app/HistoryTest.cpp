// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing a player does is lost, in the game's own windows and with its keys: take-back across
// a new game (from Ctrl+N or the options) brings back the game that was left, with its own
// size, type and players; redo replays what take-back took; a game that ended is announced
// before a take-back leaves it; a new game starts unpaused.
#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "app/Interface.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "engine/Globals.h"
#include "engine/Rules.h"
#include "platform/Testing.h"
#include "platform/windows/Window.h"
#include "tests/support/DialogOpen.h"
#include "tests/support/EngineKit.h"
#include "tests/support/GameSetup.h"
#include "tests/support/RunModal.h"
#include "tests/support/Settle.h"
#include "view/View.h"

namespace {

// Cells, size and side to move alike.
bool Same(const Board& a, const Board& b)
{
    return a.iRows == b.iRows && a.iCols == b.iCols && a.iToMove == b.iToMove && a.bFinished == b.bFinished &&
           std::memcmp(a.Cells, b.Cells, static_cast<std::size_t>(a.iRows * a.iCols)) == 0;
}

// Closes every game-over box as it comes, counting them and noting whether the game was still
// over while each was up; held by the queued calls themselves, so that it outlives the test.
// A dialog the test keeps up (hwndKept) is left alone, and boxes that open over it counted.
struct BoxWatch {
    int cBoxes = 0;
    int cOverTheKept = 0;
    bool bOverWhileUp = false;
    bool bStop = false;
    HWND hwndKept = NULLHANDLE;
};

void WatchBoxes(const std::shared_ptr<BoxWatch>& pWatch)
{
    PlatRunSoon([pWatch] {
        if (pWatch->bStop)
            return;
        if (const HWND hwnd = PlatActiveDialog(); hwnd != NULLHANDLE && hwnd != pWatch->hwndKept) {
            pWatch->cBoxes++;
            pWatch->cOverTheKept += pWatch->hwndKept != NULLHANDLE ? 1 : 0;
            pWatch->bOverWhileUp = bGameOver != 0;
            WinDismissDlg(hwnd, 1);
        }
        WatchBoxes(pWatch);
    });
}

class History : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpGame({});
        OpenInterface();
        ForgetOtherGames();   // an earlier test's game is no game of this one
        PlatProcessEvents();
        WinSetFocus(HWND_DESKTOP, hWndFrame);
        PlatProcessEvents();
    }

    void TearDown() override
    {
        PlatAccRecordEvents(false);
        PlatHoldTimers(false);
        SetComputersPaused(0);
        iTypeOfPlayer[CELL_RED] = iTypeOfPlayer[CELL_GREEN] = PLAYER_HUMAN;
        RetireAllSearches();
        PlatProcessEvents();
        CloseInterface();
        FreeBoard(MainBoard);
        MainBoard = nullptr;
    }

    static void Key(PlatKey key, int cTimes = 1)
    {
        for (int i = 0; i < cTimes; i++)
            PlatKeyPress(NULLHANDLE, key);
    }

    // A move with the keyboard alone: the cursor from the bottom-left corner to the piece,
    // Space, the cursor to the target, Enter.
    static void Play(int iFromRow, int iFromCol, int iToRow, int iToCol)
    {
        Key(PlatKey::Down, 9);
        Key(PlatKey::Left, 9);
        Key(PlatKey::Up, iFromRow);
        Key(PlatKey::Right, iFromCol);
        Key(PlatKey::Space);
        Key(iToRow > iFromRow ? PlatKey::Up : PlatKey::Down, std::abs(iToRow - iFromRow));
        Key(iToCol > iFromCol ? PlatKey::Right : PlatKey::Left, std::abs(iToCol - iFromCol));
        Key(PlatKey::Enter);
    }

    // A position on the board, as a new game would lay it out.
    static void Position(const char* pszPosition)
    {
        *MainBoard = BoardFromText(pszPosition);
        WinSendMsg(hWndClient, UM_NEWGAME, 0, 0);
        PlatProcessEvents();
    }

    static Board Now()
    {
        return *MainBoard;
    }

    // Every cell's centre on the screen in the colour of what the board holds there.
    static bool ShownOnScreen(const Board& board)
    {
        const PlatImage image = PlatGrabWindow(hBoardWndClient);
        if (image.cx != iCellXSize * board.iCols || image.cy != iCellYSize * board.iRows)
            return false;   // not laid out for this board
        for (int iRow = 0; iRow < board.iRows; iRow++) {
            for (int iCol = 0; iCol < board.iCols; iCol++) {
                const int iCode = CellAt(&board, iRow, iCol);
                const LONG lWant = iCode == CELL_RED     ? CLR_RED
                                   : iCode == CELL_GREEN ? CLR_GREEN
                                   : iCode == CELL_WALL  ? CLR_DARKYELLOW
                                                         : CLR_PALEGRAY;
                const RECTL rcl = CellRect(iRow, iCol);
                // The piece's very centre, which its side's mark leaves open.
                const Rgb got = image.At((rcl.xLeft + rcl.xRight - 1) / 2, (rcl.yBottom + rcl.yTop - 1) / 2);
                const Rgb want = RgbFromColourIndex(lWant);
                if (got.r != want.r || got.g != want.g || got.b != want.b)
                    return false;
            }
        }
        return true;
    }

    static bool WaitForTheComputer()
    {
        return SettleUntil([] { return !bThinking; });
    }

    // The computer's search installs its move while the interface thread does nothing, so that
    // the notice of it waits in the queue.
    static bool WaitForTheInstallAlone()
    {
        const auto tGiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (bThinking && std::chrono::steady_clock::now() < tGiveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return !bThinking;
    }

    // From now on a screen reader listens; Heard() gives what was announced to it since the
    // last call.
    static void ListenAsAReader()
    {
        PlatAccRecordEvents(true);
        PlatAccEvents();
    }

    static std::vector<std::string> Heard()
    {
        std::vector<std::string> heard;
        for (const std::string& event : PlatAccEvents()) {
            if (event.rfind("show ", 0) == 0)
                heard.push_back(event.substr(5));
        }
        return heard;
    }

    // With a search current: it installs its move while the interface thread waits, then
    // Backspace comes before the notice of that move. What was heard from the key on.
    static std::vector<std::string> TakeBackBeforeTheNotice()
    {
        Heard();
        EXPECT_TRUE(WaitForTheInstallAlone());
        Key(PlatKey::Backspace);
        SettleFor(std::chrono::milliseconds(100));
        return Heard();
    }
};

// A move, Ctrl+N, Backspace: the move is back, on the screen and marked; Backspace again goes
// on into that game; Ctrl+Y replays the move, then the new game.
TEST_F(History, ANewGameIsTakenBackLikeAMoveAndReplayedLikeOne)
{
    const Board start = Now();
    Play(6, 0, 6, 1);   // red grows from its top-left piece
    const Board afterMove = Now();
    ASSERT_EQ(afterMove.iToMove, CELL_GREEN);
    Key(PlatKey::CtrlN);
    ASSERT_TRUE(Same(Now(), start)) << "a new game";

    Key(PlatKey::Backspace);
    EXPECT_TRUE(Same(Now(), afterMove)) << TextOf(Now());
    EXPECT_TRUE(ShownOnScreen(afterMove));
    Board before{};
    MoveCells move{};
    EXPECT_EQ(QueryLastTurn(&before, &move), 1) << "the move is the last one again";
    EXPECT_EQ(move.iToRow, 6);
    EXPECT_EQ(move.iToCol, 1);

    Key(PlatKey::Backspace);
    EXPECT_TRUE(Same(Now(), start)) << "on into that game's moves";
    Key(PlatKey::CtrlZ);
    EXPECT_TRUE(Same(Now(), start)) << "nothing before it";

    Key(PlatKey::CtrlY);
    EXPECT_TRUE(Same(Now(), afterMove)) << "the move replayed";
    Key(PlatKey::CtrlY);
    EXPECT_TRUE(Same(Now(), start)) << "then the new game";
    EXPECT_EQ(QueryLastTurn(&before, &move), 0);
    Key(PlatKey::CtrlY);
    EXPECT_TRUE(Same(Now(), start)) << "nothing after it";
}

// The Options change the size, type and players: take-back brings the game back with its own,
// and the Options dialog shows them; redo goes back to the new ones.
TEST_F(History, AGameLeftThroughTheOptionsComesBackWithItsOwnSettings)
{
    Play(6, 0, 6, 1);
    const Board afterMove = Now();
    SetGameOptions({2, 9, 5, BOARD_COURTYARD, PLAYER_HUMAN, PLAYER_COMPUTER});
    PlatProcessEvents();
    ASSERT_EQ(MainBoard->iRows, 9);
    ASSERT_EQ(MainBoard->iCols, 5);
    const Board courtyard = Now();

    struct Settings {
        LONG lRows, lCols;
        ULONG idType, idGreen;
    };
    const auto ExpectTheOptionsShow = [](const Settings& want, const char* pszWhen) {
        RunModal(OptionsDlgProc, IDD_OPTIONS,
                 [&](HWND hwndDlg) {
                     LONG lRows = 0, lCols = 0;
                     WinSendDlgItemMsg(hwndDlg, IDC_HEIGHT, SPBM_QUERYVALUE, MPFROMP(&lRows), 0);
                     WinSendDlgItemMsg(hwndDlg, IDC_WIDTH, SPBM_QUERYVALUE, MPFROMP(&lCols), 0);
                     EXPECT_EQ(lRows, want.lRows) << pszWhen;
                     EXPECT_EQ(lCols, want.lCols) << pszWhen;
                     EXPECT_NE(WinSendDlgItemMsg(hwndDlg, want.idType, BM_QUERYCHECK, 0, 0), 0u) << pszWhen;
                     EXPECT_NE(WinSendDlgItemMsg(hwndDlg, want.idGreen, BM_QUERYCHECK, 0, 0), 0u) << pszWhen;
                     WinSendDlgItemMsg(hwndDlg, DID_CANCEL, BM_CLICK, 0, 0);
                 },
                 hWndClient, nullptr);
    };

    Key(PlatKey::Backspace);
    EXPECT_TRUE(Same(Now(), afterMove)) << TextOf(Now());
    EXPECT_EQ(iBoardType, BOARD_STANDARD);
    EXPECT_EQ(iTypeOfPlayer[CELL_GREEN], PLAYER_HUMAN);
    EXPECT_TRUE(ShownOnScreen(afterMove)) << "laid out for 7 by 7 again";
    ExpectTheOptionsShow({7, 7, IDC_STANDARD, IDC_GREENHUMAN}, "the game brought back");

    Key(PlatKey::CtrlY);
    EXPECT_TRUE(Same(Now(), courtyard)) << TextOf(Now());
    EXPECT_EQ(iBoardType, BOARD_COURTYARD);
    EXPECT_EQ(iTypeOfPlayer[CELL_GREEN], PLAYER_COMPUTER);
    EXPECT_EQ(bThinking, 0) << "red moves first";
    EXPECT_TRUE(ShownOnScreen(courtyard));
    ExpectTheOptionsShow({9, 5, IDC_COURTYARD, IDC_GREENCOMPUTER}, "the new game replayed");
}

// The new game's computer is thinking when it is taken back: its move never comes.
TEST_F(History, TakingBackANewGameRetiresItsSearch)
{
    iMovePaceMs = MOVE_PACE_MS;
    Play(6, 0, 6, 1);
    const Board afterMove = Now();
    SetGameOptions({2, 7, 7, BOARD_STANDARD, PLAYER_COMPUTER, PLAYER_HUMAN});
    ASSERT_EQ(bThinking, 1) << "red, the computer, thinks";
    Key(PlatKey::Backspace);
    EXPECT_EQ(bThinking, 0);
    EXPECT_EQ(iTypeOfPlayer[CELL_RED], PLAYER_HUMAN);
    SettleFor(std::chrono::milliseconds(2 * MOVE_PACE_MS));
    EXPECT_TRUE(Same(Now(), afterMove)) << TextOf(Now());
}

// Take back three moves, Ctrl+Y (and Ctrl+Shift+Z) replays them, one a key; a new move ends it.
TEST_F(History, TheMovesTakenBackAreReplayedUntilANewMove)
{
    std::vector<Board> boards = {Now()};
    Play(6, 0, 6, 1);   // red
    boards.push_back(Now());
    Play(6, 6, 5, 5);   // green
    boards.push_back(Now());
    Play(0, 6, 1, 5);   // red
    boards.push_back(Now());
    for (int i = 2; i >= 0; i--) {
        Key(PlatKey::Backspace);
        EXPECT_TRUE(Same(Now(), boards[static_cast<std::size_t>(i)])) << "taken back to " << i;
    }
    const PlatKey redoKeys[] = {PlatKey::CtrlY, PlatKey::CtrlShiftZ, PlatKey::CtrlY};
    for (std::size_t i = 1; i <= 3; i++) {
        Key(redoKeys[i - 1]);
        EXPECT_TRUE(Same(Now(), boards[i])) << "replayed to " << i;
        EXPECT_TRUE(ShownOnScreen(boards[i])) << i;
    }
    Key(PlatKey::CtrlY);
    EXPECT_TRUE(Same(Now(), boards[3])) << "nothing more";

    Key(PlatKey::Backspace, 2);
    ASSERT_TRUE(Same(Now(), boards[1]));
    Play(6, 6, 6, 5);   // green plays another move
    const Board other = Now();
    Key(PlatKey::CtrlY);
    EXPECT_TRUE(Same(Now(), other)) << "the moves taken back went with the new one";
}

// The person's move and the computer's reply go together and come back together: the same
// reply, not a new search.
TEST_F(History, RedoReplaysTheComputersReplyWithoutThinkingAgain)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    const Board start = Now();
    Play(6, 0, 6, 1);
    ASSERT_TRUE(WaitForTheComputer());
    const Board afterReply = Now();
    ASSERT_EQ(afterReply.iToMove, CELL_RED);
    Key(PlatKey::Backspace);
    EXPECT_TRUE(Same(Now(), start));
    const std::uint32_t ulSearches = iLastThread;
    Key(PlatKey::CtrlY);
    EXPECT_TRUE(Same(Now(), afterReply)) << TextOf(Now());
    EXPECT_EQ(iLastThread, ulSearches) << "no search";
    EXPECT_EQ(bThinking, 0);
}

struct EndCase {
    const char* pszName;
    const char* pszPosition;
    int iGreenPlayer;
    MoveCells redMove;   // red's move; the game ends with it or with the computer's reply
    PlatKey key;
};

void PrintTo(const EndCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

// Red grows into a1 and green's lone piece is stuck.
constexpr const char* kRedEnds = "rrrrrrg/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/...rrrr r";
// Red fills its last cell; any reply of green's, beyond the walls, leaves red stuck.
constexpr const char* kGreenEnds = "gg###rr/gg###rr/gg###rr/g.###rr/..###r. r";

const EndCase kEnds[] = {
    {"ThePersonsMoveBackspace", kRedEnds, PLAYER_HUMAN, {1, 0, 0, 0}, PlatKey::Backspace},
    {"ThePersonsMoveCtrlZ", kRedEnds, PLAYER_HUMAN, {1, 0, 0, 0}, PlatKey::CtrlZ},
    {"TheComputersMoveBackspace", kGreenEnds, PLAYER_COMPUTER, {0, 5, 0, 6}, PlatKey::Backspace},
    {"TheComputersMoveCtrlZ", kGreenEnds, PLAYER_COMPUTER, {0, 5, 0, 6}, PlatKey::CtrlZ},
};

class TakeBackDuringTheLastUnfolding : public History, public ::testing::WithParamInterface<EndCase> {};

// The end's box waits for the last move's unfolding; a take-back pressed meanwhile shows it
// first, with the finished game on the board, and takes the move back once it is closed.
TEST_P(TakeBackDuringTheLastUnfolding, AnnouncesTheEndFirst)
{
    const EndCase& c = GetParam();
    iTypeOfPlayer[CELL_GREEN] = c.iGreenPlayer;
    iMovePaceMs = MOVE_PACE_MS;   // moves unfold
    Position(c.pszPosition);
    const Board before = Now();
    PlatHoldTimers(true);         // the unfolding stays at its first frame
    const auto pWatch = std::make_shared<BoxWatch>();
    WatchBoxes(pWatch);
    Play(c.redMove.iFromRow, c.redMove.iFromCol, c.redMove.iToRow, c.redMove.iToCol);
    ASSERT_TRUE(SettleUntil([] { return bGameOver != 0; }));
    PlatProcessEvents();
    ASSERT_EQ(pWatch->cBoxes, 0) << "the last move still unfolds";

    Key(c.key);
    pWatch->bStop = true;
    EXPECT_EQ(pWatch->cBoxes, 1) << "the end was announced";
    EXPECT_TRUE(pWatch->bOverWhileUp) << "before the take-back";
    EXPECT_EQ(bGameOver, 0) << "then the move was taken back";
    EXPECT_TRUE(Same(Now(), before)) << TextOf(Now());
}

std::string EndCaseName(const ::testing::TestParamInfo<EndCase>& info)
{
    return info.param.pszName;
}

INSTANTIATE_TEST_SUITE_P(Cases, TakeBackDuringTheLastUnfolding, ::testing::ValuesIn(kEnds), EndCaseName);

// The computer's reply ends the game while the About box waits (a dialog the player opened
// after moving): the game-over box does not open over it, but once it is closed.
TEST_F(History, AGameThatEndsWhileADialogWaitsIsAnnouncedOnceItCloses)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    iMovePaceMs = MOVE_PACE_MS;   // the reply comes once the dialog is up
    Position(kGreenEnds);
    Play(0, 5, 0, 6);
    ASSERT_EQ(bThinking, 1);
    const auto pWatch = std::make_shared<BoxWatch>();
    bool bEndedUnderIt = false;
    RunWithDialogOpen(Dialog::About, [pWatch, &bEndedUnderIt] {
        pWatch->hwndKept = PlatActiveDialog();
        WatchBoxes(pWatch);
        SettleUntil([] { return bGameOver != 0; });
        SettleFor(std::chrono::seconds(1));
        bEndedUnderIt = bGameOver != 0;
        const HWND hwndAbout = pWatch->hwndKept;
        pWatch->hwndKept = NULLHANDLE;
        WinDismissDlg(hwndAbout, DID_OK);
    });
    ASSERT_TRUE(SettleUntil([pWatch] { return pWatch->cBoxes > 0; }));
    PlatProcessEvents();
    pWatch->bStop = true;
    EXPECT_TRUE(bEndedUnderIt) << "the game ended while the About box was up";
    EXPECT_EQ(pWatch->cOverTheKept, 0) << "the game-over box opened over the About box";
    EXPECT_EQ(pWatch->cBoxes, 1);
    EXPECT_TRUE(pWatch->bOverWhileUp);
}

// Computer against computer, paused: a new game starts unpaused and plays; taken back, the
// game left comes back paused as it was.
TEST_F(History, ANewGameStartsUnpausedAndTheGameLeftKeepsItsPause)
{
    iMovePaceMs = MOVE_PACE_MS;   // a move at a time
    SetGameOptions({1, 7, 7, BOARD_STANDARD, PLAYER_COMPUTER, PLAYER_COMPUTER});
    ASSERT_TRUE(SettleUntil([] { return MainBoard->iToMove == CELL_GREEN; })) << "the first move";
    Key(PlatKey::P);
    ASSERT_EQ(ComputersPaused(), 1);
    const Board paused = Now();
    Key(PlatKey::CtrlN);
    EXPECT_EQ(ComputersPaused(), 0);
    const Board start = LayOut(BOARD_STANDARD, 7, 7);
    EXPECT_TRUE(SettleUntil([&] { return !Same(Now(), start); })) << "the new game's computers play";
    Key(PlatKey::P);
    Key(PlatKey::Backspace);
    EXPECT_EQ(ComputersPaused(), 1);
    SettleFor(std::chrono::milliseconds(2 * MOVE_PACE_MS));
    EXPECT_TRUE(Same(Now(), paused)) << TextOf(Now());
}

// The Help menu's Help item shows its key at its right.
TEST_F(History, TheHelpItemShowsF1)
{
    QStringList texts;
    for (const QAction* pAction : plat::WidgetOf(hWndFrame)->findChildren<QAction*>())
        texts.append(pAction->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("&Help\tF1"))) << texts.join(QStringLiteral(" | ")).toStdString();
}

// The game brought back by take-back has its computer to move: redo goes on to the game after
// it all the same, while the computer thinks or waits out a pause, and after its move too.
TEST_F(History, RedoGoesOnFromAGameBroughtBackWithItsComputerToMove)
{
    iMovePaceMs = MOVE_PACE_MS;
    SetGameOptions({1, 7, 7, BOARD_STANDARD, PLAYER_COMPUTER, PLAYER_COMPUTER});
    Key(PlatKey::P);   // paused: the search waits before its install
    ASSERT_EQ(ComputersPaused(), 1);
    const Board paused = Now();
    SetGameOptions({1, 7, 7, BOARD_STANDARD, PLAYER_HUMAN, PLAYER_HUMAN});
    const Board start = Now();
    Play(6, 0, 6, 1);
    const Board played = Now();

    Key(PlatKey::Backspace);   // the move
    Key(PlatKey::Backspace);   // the game before, paused as it was
    ASSERT_EQ(iTypeOfPlayer[CELL_RED], PLAYER_COMPUTER);
    EXPECT_TRUE(Same(Now(), paused)) << TextOf(Now());
    EXPECT_EQ(ComputersPaused(), 1);
    Key(PlatKey::CtrlY);
    EXPECT_EQ(iTypeOfPlayer[CELL_RED], PLAYER_HUMAN) << "the game after it comes back";
    EXPECT_TRUE(Same(Now(), start)) << TextOf(Now());
    EXPECT_EQ(bThinking, 0) << "the paused game's search is retired";
    Key(PlatKey::CtrlY);
    EXPECT_TRUE(Same(Now(), played)) << TextOf(Now());
}

// A game left by Ctrl+N while its computer thought: taken back, the computer thinks again;
// Ctrl+Y brings the new game back, also once the computer's move has come.
TEST_F(History, RedoGoesOnFromAGameLeftWhileItsComputerThought)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    iMovePaceMs = MOVE_PACE_MS;
    Play(6, 0, 6, 1);
    ASSERT_EQ(bThinking, 1);
    const Board left = Now();
    Key(PlatKey::CtrlN);
    const Board start = Now();

    Key(PlatKey::Backspace);
    EXPECT_TRUE(Same(Now(), left)) << TextOf(Now());
    EXPECT_EQ(bThinking, 1) << "the computer thinks again";
    Key(PlatKey::CtrlY);
    EXPECT_TRUE(Same(Now(), start)) << "while it thinks: " << TextOf(Now());

    Key(PlatKey::Backspace);
    ASSERT_TRUE(WaitForTheComputer());
    const Board replied = Now();
    ASSERT_EQ(replied.iToMove, CELL_RED);
    Key(PlatKey::CtrlY);
    EXPECT_TRUE(Same(Now(), start)) << "once it has moved: " << TextOf(Now());
    Key(PlatKey::Backspace);
    EXPECT_TRUE(Same(Now(), replied)) << "its move kept: " << TextOf(Now());
}

// A redo within the game brought back that leaves its computer to move keeps the games after it.
TEST_F(History, ARedoThatLeavesTheComputerToMoveKeepsTheGamesAfter)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    iMovePaceMs = MOVE_PACE_MS;
    Play(6, 0, 6, 1);
    ASSERT_TRUE(WaitForTheComputer());
    const Board replied = Now();
    Play(0, 6, 1, 6);
    ASSERT_EQ(bThinking, 1);
    const Board left = Now();
    Key(PlatKey::CtrlN);
    const Board start = Now();

    Key(PlatKey::Backspace);   // the game left, its computer thinking again
    Key(PlatKey::Backspace);   // red's second move
    ASSERT_TRUE(Same(Now(), replied)) << TextOf(Now());
    Key(PlatKey::CtrlY);
    EXPECT_TRUE(Same(Now(), left)) << TextOf(Now());
    EXPECT_EQ(bThinking, 1);
    Key(PlatKey::CtrlY);
    EXPECT_TRUE(Same(Now(), start)) << TextOf(Now());
}

// All moves taken back, then Ctrl+N: Backspace brings the game back where it was left, at its
// start, and Ctrl+Y replays its moves.
TEST_F(History, ANewGameAfterEverythingWasTakenBackKeepsTheMovesTakenBack)
{
    std::vector<Board> boards = {Now()};
    Play(6, 0, 6, 1);
    boards.push_back(Now());
    Play(6, 6, 5, 5);
    boards.push_back(Now());
    Key(PlatKey::Backspace, 2);
    ASSERT_TRUE(Same(Now(), boards[0]));
    Key(PlatKey::CtrlN);
    Play(0, 6, 1, 5);   // the new game's own move
    Key(PlatKey::Backspace);
    Key(PlatKey::Backspace);   // the game left
    EXPECT_TRUE(Same(Now(), boards[0])) << TextOf(Now());
    Key(PlatKey::CtrlY);
    EXPECT_TRUE(Same(Now(), boards[1])) << TextOf(Now());
    Key(PlatKey::CtrlY);
    EXPECT_TRUE(Same(Now(), boards[2])) << TextOf(Now());
}

// The computer's reply is installed and its notice still waits when Backspace comes: the reply
// goes with the person's move, and the notice, come after it, shows and says nothing more.
TEST_F(History, ANoticeComingAfterItsMoveWasTakenBackTellsNothing)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    iMovePaceMs = MOVE_PACE_MS;
    ListenAsAReader();
    Play(6, 0, 6, 1);
    ASSERT_TRUE(WaitForTheComputer());
    const Board replied = Now();
    Play(0, 6, 1, 6);
    ASSERT_EQ(bThinking, 1);
    const std::vector<std::string> heard = TakeBackBeforeTheNotice();
    EXPECT_TRUE(Same(Now(), replied)) << TextOf(Now());
    ASSERT_EQ(heard.size(), 1u) << ::testing::PrintToString(heard);
    EXPECT_EQ(heard[0].rfind("Move taken back: ", 0), 0u) << heard[0];
    EXPECT_TRUE(ShownOnScreen(replied));
}

// The same where the reply turns back the piece the person's move turned: there the board
// taken back and the board with the reply agree, the screen does not, and the cell is painted
// again all the same.
//   row 2  g # # # #
//   row 1  . . # # #
//   row 0  . g . r .   red grows to c1 and turns b1; every green move lands beside b1
TEST_F(History, ANoticeComingAfterItsMoveWasTakenBackLeavesTheBoardTakenBackShown)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    iMovePaceMs = MOVE_PACE_MS;
    Position("#####/#####/g####/..###/.g.r. r");
    const Board start = Now();
    Play(0, 3, 0, 2);
    ASSERT_EQ(CellAt(MainBoard, 0, 1), CELL_RED);
    ASSERT_EQ(bThinking, 1);
    TakeBackBeforeTheNotice();
    EXPECT_TRUE(Same(Now(), start)) << TextOf(Now());
    EXPECT_TRUE(ShownOnScreen(start));
}

// The same into the game before: the computer's first move of a new game installed, Backspace
// brings the game before back, and the notice tells nothing of it.
TEST_F(History, ANoticeComingAfterItsGameWasTakenBackTellsNothing)
{
    iMovePaceMs = MOVE_PACE_MS;
    ListenAsAReader();
    Play(6, 0, 6, 1);
    const Board played = Now();
    SetGameOptions({1, 7, 7, BOARD_STANDARD, PLAYER_COMPUTER, PLAYER_HUMAN});
    ASSERT_EQ(bThinking, 1);
    const std::vector<std::string> heard = TakeBackBeforeTheNotice();
    EXPECT_TRUE(Same(Now(), played)) << TextOf(Now());
    ASSERT_EQ(heard.size(), 1u) << ::testing::PrintToString(heard);
    EXPECT_EQ(heard[0].rfind("Game taken back: ", 0), 0u) << heard[0];
    EXPECT_TRUE(ShownOnScreen(played));
}

// Across games, take-back and redo say which game is back, with its board, players, turn and
// counts; only a new game is told as new.
TEST_F(History, TakeBackAndRedoAcrossGamesSayWhichGameIsBack)
{
    ListenAsAReader();
    Play(6, 0, 6, 1);
    Heard();
    SetGameOptions({2, 5, 5, BOARD_STANDARD, PLAYER_HUMAN, PLAYER_HUMAN});
    const std::string sNew5 = "New game: Board, 5 by 5; red played by a person, green played by a person; red to move";
    EXPECT_EQ(Heard(), std::vector<std::string>{sNew5});
    Play(4, 0, 4, 1);
    Key(PlatKey::CtrlN);
    EXPECT_EQ(Heard().back(), sNew5);

    const std::string sBack5 = "Game taken back: Board, 5 by 5; red played by a person, green played by a person; "
                               "green to move; red 3 pieces, green 2 pieces";
    const std::string sBack7 = "Game taken back: Board, 7 by 7; red played by a person, green played by a person; "
                               "green to move; red 3 pieces, green 2 pieces";
    const std::string sAgain5 = "Game replayed: Board, 5 by 5; red played by a person, green played by a person; "
                                "red to move; red 2 pieces, green 2 pieces";
    struct Step {
        PlatKey key;
        std::string sHeard;
    };
    const Step steps[] = {
        {PlatKey::Backspace, sBack5},
        {PlatKey::Backspace, "Move taken back: red 2 pieces, green 2 pieces; red to move"},
        {PlatKey::Backspace, sBack7},
        {PlatKey::CtrlY, sAgain5},
        {PlatKey::CtrlY, "red grew to b5, no piece changed colour; red 3 pieces, green 2 pieces"},
        {PlatKey::CtrlY, sAgain5},
        {PlatKey::CtrlY, "Nothing to redo"},
    };
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(Heard(), std::vector<std::string>{step.sHeard});
    }
}

// A redo of a person's move with the computer's reply tells both, the person's first.
TEST_F(History, ARedoTellsThePersonsMoveAndTheReply)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    ListenAsAReader();
    Play(6, 0, 6, 1);
    ASSERT_TRUE(WaitForTheComputer());
    PlatProcessEvents();
    std::vector<std::string> heard = Heard();
    ASSERT_FALSE(heard.empty());
    const std::string sReply = heard.back();   // "green grew to ...; red 3 pieces, green 3 pieces"
    ASSERT_EQ(sReply.rfind("green ", 0), 0u) << sReply;
    Key(PlatKey::Backspace);
    Heard();
    Key(PlatKey::CtrlY);
    EXPECT_EQ(Heard(), std::vector<std::string>{"red grew to b7, no piece changed colour; then " + sReply});
}

}  // namespace
