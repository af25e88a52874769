// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog, driven through its controls: what OK changes, when a new game starts,
// and that Cancel and Escape change nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "DialogsFixture.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "engine/Rules.h"
#include "tests/support/EngineKit.h"
#include "tests/support/GameSetup.h"

namespace {

// Starts each test from a game one move old and then works the options dialog inside the callback
// given to RunDialog. The callbacks check controls while the window exists and end by closing it;
// the effect on the game is checked after RunDialog returns. SetUp records the board's bytes, its
// address and the last search number. ExpectSameGame compares against all three, while
// ExpectFreshGame looks for an opening position of a given size. Settings and board are globals,
// so the tests depend on SetUp for their starting values.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpGame({});
        iSearchDepth = 2;
        StartNewGame();
        // A game under way, so that a new game shows: red has grown a piece.
        MakeMove(MainBoard, 0, 6, 1, 5);
        // Set directly and only after StartNewGame and the move, so green is a computer player
        // here without a search having been started for it.
        iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
        // Taken last, so that the copy includes red's move.
        std::memcpy(&before, static_cast<Board*>(MainBoard), sizeof before);
        pBoardBefore = MainBoard;
        iLaunchesBefore = iLastThread;
    }

    // Rows come first, then columns. The count of 4 tells a fresh board from the one SetUp leaves,
    // which has the four corners and red's grown piece, 5 in all.
    static void ExpectFreshGame(int iRows, int iCols)
    {
        const Board* p = MainBoard;
        EXPECT_EQ(p->iRows, iRows);
        EXPECT_EQ(p->iCols, iCols);
        EXPECT_EQ(p->iToMove, CELL_RED);
        EXPECT_EQ(CellAt(p, 0, iCols - 1), CELL_RED);
        EXPECT_EQ(CellAt(p, iRows - 1, 0), CELL_RED);
        EXPECT_EQ(CellAt(p, 0, 0), CELL_GREEN);
        EXPECT_EQ(CellAt(p, iRows - 1, iCols - 1), CELL_GREEN);
        EXPECT_EQ(CountCells(p, CELL_RED) + CountCells(p, CELL_GREEN), 4);
    }

    void ExpectSameGame() const
    {
        // The address shows a board replaced by an identical one, the bytes show a change made in
        // place, and the search number shows a launch that has not yet touched the board.
        EXPECT_EQ(static_cast<Board*>(MainBoard), pBoardBefore);
        EXPECT_EQ(std::memcmp(static_cast<Board*>(MainBoard), &before, sizeof before), 0);
        EXPECT_EQ(iLastThread, iLaunchesBefore);
    }

    Board before{};
    Board* pBoardBefore = nullptr;
    std::uint32_t iLaunchesBefore = 0;
};

TEST_F(OptionsTest, ShowsTheCurrentSettings)
{
    iSearchDepth = 3;
    iBoardType = BOARD_ARENA;
    // Written straight into the board, with no new game, since the dialog only has to read them. 6
    // and 8 differ so that swapped height and width would show.
    MainBoard->iRows = 6;
    MainBoard->iCols = 8;
    iTypeOfPlayer[CELL_RED] = PLAYER_COMPUTER;
    iTypeOfPlayer[CELL_GREEN] = PLAYER_HUMAN;
    RunDialog(OptionsDlgProc, IDD_OPTIONS, [](HWND hwndDlg) {
        EXPECT_TRUE(Checked(hwndDlg, IDC_PAINFUL));
        EXPECT_FALSE(Checked(hwndDlg, IDC_NORMAL));
        EXPECT_EQ(SpinValue(hwndDlg, IDC_HEIGHT), 6);
        EXPECT_EQ(SpinValue(hwndDlg, IDC_WIDTH), 8);
        EXPECT_TRUE(Checked(hwndDlg, IDC_ARENA));
        EXPECT_FALSE(Checked(hwndDlg, IDC_STANDARD));
        EXPECT_TRUE(Checked(hwndDlg, IDC_REDCOMPUTER));
        EXPECT_TRUE(Checked(hwndDlg, IDC_GREENHUMAN));
        Click(hwndDlg, DID_CANCEL);
    });
}

TEST_F(OptionsTest, SpinButtonsOfferOnly5To9)
{
    RunDialog(OptionsDlgProc, IDD_OPTIONS, [](HWND hwndDlg) {
        // Both sizes start at 7, so five steps would lead to 12 and 2; the values must stop at 9
        // and 5. Going round within 5 to 9 would bring five steps back to 7, which the checks also
        // catch.
        WinSendDlgItemMsg(hwndDlg, IDC_HEIGHT, SPBM_SPINUP, MPFROMLONG(5), 0);
        WinSendDlgItemMsg(hwndDlg, IDC_WIDTH, SPBM_SPINDOWN, MPFROMLONG(5), 0);
        EXPECT_EQ(SpinValue(hwndDlg, IDC_HEIGHT), 9);
        EXPECT_EQ(SpinValue(hwndDlg, IDC_WIDTH), 5);
        Click(hwndDlg, DID_OK);
    });
    ExpectFreshGame(9, 5);
}

TEST_F(OptionsTest, DifficultyAloneKeepsTheGame)
{
    RunDialog(OptionsDlgProc, IDD_OPTIONS, [](HWND hwndDlg) {
        Click(hwndDlg, IDC_EASY);
        Click(hwndDlg, DID_OK);
    });
    // Easy is depth 1, down from the 2 of SetUp: the setting takes effect while the board stays.
    EXPECT_EQ(iSearchDepth, 1);
    ExpectSameGame();
}

TEST_F(OptionsTest, HeightSevenToNineGivesNineRowsBySevenColumns)
{
    RunDialog(OptionsDlgProc, IDD_OPTIONS, [](HWND hwndDlg) {
        WinSendDlgItemMsg(hwndDlg, IDC_HEIGHT, SPBM_SPINUP, MPFROMLONG(2), 0);
        Click(hwndDlg, DID_OK);
    });
    ExpectFreshGame(9, 7);
}

TEST_F(OptionsTest, SameBoardTypeStartsNothing)
{
    RunDialog(OptionsDlgProc, IDD_OPTIONS, [](HWND hwndDlg) {
        // Standard is already the board type, so this click chooses what was chosen before.
        Click(hwndDlg, IDC_STANDARD);
        Click(hwndDlg, DID_OK);
    });
    ExpectSameGame();
}

TEST_F(OptionsTest, NewBoardTypeStartsANewGameOfThatType)
{
    RunDialog(OptionsDlgProc, IDD_OPTIONS, [](HWND hwndDlg) {
        Click(hwndDlg, IDC_COURTYARD);
        Click(hwndDlg, DID_OK);
    });
    EXPECT_EQ(iBoardType, BOARD_COURTYARD);
    ExpectFreshGame(7, 7);
    // The size is still 7 by 7, so the wall is what tells this board from a standard one.
    EXPECT_EQ(CellAt(MainBoard, 1, 1), CELL_WALL);
}

TEST_F(OptionsTest, PlayerChangeAfterTheEndStartsANewGame)
{
    // Only the flag is set; the board still holds the five pieces from SetUp, so a fresh game has
    // to reset both.
    bGameOver = 1;
    RunDialog(OptionsDlgProc, IDD_OPTIONS, [](HWND hwndDlg) {
        Click(hwndDlg, IDC_GREENHUMAN);
        Click(hwndDlg, DID_OK);
    });
    EXPECT_EQ(iTypeOfPlayer[CELL_GREEN], PLAYER_HUMAN);
    EXPECT_EQ(bGameOver, 0);
    ExpectFreshGame(7, 7);
}

// Green, the computer, is thinking about its reply when the person makes green a person.
// The gate keeps the search from installing before OK, whatever its speed.
TEST_F(OptionsTest, GreenToPersonWhileThinkingRetiresTheSearch)
{
    iSearchDepth = 1;
    // Has to exist before LaunchThinking, so that the search meets the closed gate.
    CountedMemory memory(true);
    LaunchThinking();
    const std::uint32_t iSearch = iLastThread;
    ASSERT_EQ(bThinking, 1);

    RunDialog(OptionsDlgProc, IDD_OPTIONS, [](HWND hwndDlg) {
        Click(hwndDlg, IDC_GREENHUMAN);
        Click(hwndDlg, DID_OK);
    });
    EXPECT_EQ(bThinking, 0);
    // Compared as a search number, not as a yes or no: a value of iSearch or more covers this
    // search.
    EXPECT_GE(bThreadDie, iSearch);
    EXPECT_EQ(iLastThread, iSearch);   // red, a person, moves first: nothing new is launched
    const Board* pNewGame = MainBoard;
    Board fresh{};
    // Copied before the gate opens, so that anything the retired search writes afterwards differs
    // from it.
    std::memcpy(&fresh, pNewGame, sizeof fresh);
    memory.Let();

    // Let the retired search finish and throw its move away.
    for (int i = 0; i < 50; i++) {
        // 50 waits of 20 ms give the search about a second, with events handled after each so that
        // a late result gets its chance to arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        PlatProcessEvents();
        ASSERT_EQ(static_cast<Board*>(MainBoard), pNewGame);
    }
    // The loop compared only the address; this catches a move made on the new board itself.
    EXPECT_EQ(std::memcmp(static_cast<Board*>(MainBoard), &fresh, sizeof fresh), 0);
    EXPECT_EQ(bThinking, 0);
    ExpectFreshGame(7, 7);
}

enum class Closer { CancelButton, EscapeKey };

// OptionsTest is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class OptionsCancelTest : public OptionsTest, public ::testing::WithParamInterface<Closer> {};

TEST_P(OptionsCancelTest, AfterMovingEveryControlChangesNothing)
{
    const Closer closer = GetParam();
    RunDialog(OptionsDlgProc, IDD_OPTIONS, [closer](HWND hwndDlg) {
        // Each control leaves its starting value, for example depth 2 to 3, height 7 to 8 and
        // width 7 to 6, so a setting applied before OK would show below.
        Click(hwndDlg, IDC_PAINFUL);
        WinSendDlgItemMsg(hwndDlg, IDC_HEIGHT, SPBM_SPINUP, MPFROMLONG(1), 0);
        WinSendDlgItemMsg(hwndDlg, IDC_WIDTH, SPBM_SPINDOWN, MPFROMLONG(1), 0);
        Click(hwndDlg, IDC_PASTURES);
        Click(hwndDlg, IDC_REDCOMPUTER);
        Click(hwndDlg, IDC_GREENHUMAN);
        if (closer == Closer::CancelButton)
            Click(hwndDlg, DID_CANCEL);
        else
            PlatKeyPress(hwndDlg, PlatKey::Escape);
    });
    EXPECT_EQ(iSearchDepth, 2);
    EXPECT_EQ(iBoardType, BOARD_STANDARD);
    EXPECT_EQ(iTypeOfPlayer[CELL_RED], PLAYER_HUMAN);
    EXPECT_EQ(iTypeOfPlayer[CELL_GREEN], PLAYER_COMPUTER);
    ExpectSameGame();
}

INSTANTIATE_TEST_SUITE_P(Closers, OptionsCancelTest, ::testing::Values(Closer::CancelButton, Closer::EscapeKey),
                         [](const ::testing::TestParamInfo<Closer>& paramInfo) {
                             // Becomes part of the test's name, where googletest accepts only
                             // letters, digits and underscores.
                             return paramInfo.param == Closer::CancelButton ? "CancelButton" : "EscapeKey";
                         });

}  // namespace
