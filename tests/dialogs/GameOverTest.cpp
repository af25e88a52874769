// SPDX-License-Identifier: GPL-3.0-or-later
// The game-over announcement picks its dialog from the pieces on the finished board; the
// about box and the game-over dialogs close on OK and on Escape, centred on the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DialogsFixture.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "tests/support/EngineKit.h"

namespace {

// Runs the game-over announcement and the dialog procedures with their dialogs really open, and
// checks what they show and how they close. One suite points MainBoard at a board built from text,
// queues a callback that reads the dialog and clicks OK, then calls AnnounceGameOver and compares
// what the callback noted. The other suite hands a procedure and a template id to RunDialog with a
// script that works the open dialog, and expects the result 1.
std::string Text(HWND hwnd)
{
    char sz[128] = "";
    WinQueryWindowText(hwnd, sizeof sz, sz);
    return sz;
}

// The first control of every game-over template is its one line of text.
std::string Headline(HWND hwndDlg)
{
    return Text(WinWindowFromID(hwndDlg, 0xFFFFFFFF));
}

// Integer division drops an odd pixel: a dialog 301 wide on a screen 1024 wide belongs at x = 361,
// and one placed at 362 fails.
void ExpectCentredOnScreen(HWND hwndDlg)
{
    SWP swp{};
    WinQueryWindowPos(hwndDlg, &swp);
    EXPECT_EQ(swp.x, (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - swp.cx) / 2);
    EXPECT_EQ(swp.y, (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - swp.cy) / 2);
}

struct GameOverCase {
    const char* pszName;
    const char* pszBoard;
    const char* pszHeadline;
};

class GameOverTest : public ::testing::TestWithParam<GameOverCase> {
protected:
    // The test body leaves MainBoard pointing at this fixture's own board, so the earlier value
    // goes back before the fixture is destroyed.
    void TearDown() override { MainBoard = pSaved; }

    Board board{};
    Board* pSaved = MainBoard;
};

TEST_P(GameOverTest, AnnouncesTheSideWithMorePieces)
{
    board = BoardFromText(GetParam().pszBoard);
    // Set after the assignment above, which replaces the whole struct.
    board.bFinished = 1;
    MainBoard = &board;
    std::string sHeadline;
    std::string sTitle;
    // Queued before the announcement because the OK click in here is what ends the dialog; the
    // strings outside the lambda carry its texts to the checks that follow the call.
    PlatRunSoon([&] {
        const HWND hwndDlg = PlatActiveDialog();
        sHeadline = Headline(hwndDlg);
        sTitle = Text(hwndDlg);
        ExpectCentredOnScreen(hwndDlg);
        WinSendDlgItemMsg(hwndDlg, DID_OK, BM_CLICK, 0, 0);
    });
    AnnounceGameOver(HWND_DESKTOP);
    EXPECT_EQ(sHeadline, GetParam().pszHeadline);
    EXPECT_EQ(sTitle, "Game Over");
    EXPECT_EQ(std::memcmp(&board, static_cast<Board*>(MainBoard), sizeof board), 0);
}

// RedByOne holds three r and two g, GreenByOne five r and six g. The letter after the space is r
// in each case, so a headline that followed it instead of the counts would fail.
INSTANTIATE_TEST_SUITE_P(
    Boards, GameOverTest,
    ::testing::Values(
        GameOverCase{"Tie", "rrg../gg+r./#####/#####/##### r", "Tie Game!"},
        GameOverCase{"RedByOne", "rrg##/gr+##/#####/#####/##### r", "RED has Emerged Victorious!"},
        GameOverCase{"GreenByOne", "ggggg/rrrrg/r+.##/#####/##### r", "GREEN has Emerged Victorious!"},
        // Walls and marks are single bits above the colours: none of them is a piece.
        GameOverCase{"WallsAndMarksNeverCount", "#####/#####/#####/++++g/rr### r", "RED has Emerged Victorious!"},
        GameOverCase{"NoPiecesIsATie", "#####/#+++#/#####/#####/##### r", "Tie Game!"}),
    [](const ::testing::TestParamInfo<GameOverCase>& paramInfo) { return std::string(paramInfo.param.pszName); });

struct DialogCase {
    const char* pszName;
    PFNWP pfn;
    ULONG idDlg;
};

class DialogCloseTest : public ::testing::TestWithParam<DialogCase> {
protected:
};

TEST_P(DialogCloseTest, EscapeClosesItWithOne)
{
    EXPECT_EQ(RunDialog(GetParam().pfn, GetParam().idDlg,
                        [](HWND hwndDlg) {
                            ExpectCentredOnScreen(hwndDlg);
                            PlatKeyPress(hwndDlg, PlatKey::Escape);
                        }),
              1u);
}

TEST_P(DialogCloseTest, OtherCommandsAreIgnoredAndOkCloses)
{
    EXPECT_EQ(RunDialog(GetParam().pfn, GetParam().idDlg,
                        [](HWND hwndDlg) {
                            // The command belongs to the menu, not to these dialogs; the dialog
                            // must still be the active one once the message has been handled.
                            WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(IDM_NEWGAME), 0);
                            EXPECT_EQ(PlatActiveDialog(), hwndDlg);
                            WinSendDlgItemMsg(hwndDlg, DID_OK, BM_CLICK, 0, 0);
                        }),
              1u);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogCloseTest,
                         ::testing::Values(DialogCase{"About", AboutDlgProc, IDD_ABOUT},
                                           DialogCase{"RedWins", GameOverDlgProc, IDD_REDWINS},
                                           DialogCase{"GreenWins", GameOverDlgProc, IDD_GREENWINS},
                                           DialogCase{"TieGame", GameOverDlgProc, IDD_TIEGAME}),
                         [](const ::testing::TestParamInfo<DialogCase>& paramInfo) { return std::string(paramInfo.param.pszName); });

}  // namespace
