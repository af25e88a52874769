// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as start-up makes it: its place on the screen, the layout of the board and
// the panels inside the client, the painted surround, and CenterWindow.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "app/Interface.h"
#include "dialogs/Ids.h"
#include "dialogs/Resources.h"
#include "engine/Globals.h"
#include "platform/Testing.h"

namespace {

// Opens the real interface or one bare window, moves or resizes it, and compares the positions and
// pixels that result with figures worked out by hand. The game fixture builds the globals, then
// the windows, and its tests work on the shared MainBoard and the global window handles. Sizing
// the client or sending the new-game command lays the children out before the call returns, so
// positions are read straight afterwards. Positions are read through a helper whose check is
// non-fatal, because gtest's fatal ones need a void function.
SWP PosOf(HWND hwnd)
{
    SWP swp{};
    EXPECT_TRUE(WinQueryWindowPos(hwnd, &swp));
    return swp;
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGlobals();
        OpenInterface();
        PlatProcessEvents();
    }

    void TearDown() override
    {
        // The windows go first: their layout reads MainBoard, so the board must outlive them.
        CloseInterface();
        FreeBoard(MainBoard);
        MainBoard = nullptr;
    }

    // With SWP_SIZE alone the zero position and HWND_TOP have no effect; the client stays where
    // the frame put it.
    static void SizeClient(LONG cx, LONG cy)
    {
        WinSetWindowPos(hWndClient, HWND_TOP, 0, 0, cx, cy, SWP_SIZE);
    }
};

using StartUp = MainWindow;

// Offsets are a sixth of the screen and sizes two thirds, both cut to whole pixels: 1024 / 6 gives
// 170 and 2 * 1024 / 3 gives 682. A screen of another size needs its own row in the table.
TEST_F(StartUp, PlacesTheMainWindowAtASixthWithTwoThirdsOfTheScreen)
{
    struct Case { LONG cxScreen, cyScreen, x, y, cx, cy; };
    const Case cases[] = {{1024, 768, 170, 128, 682, 512}, {640, 480, 106, 80, 426, 320}};
    const LONG cxScreen = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    const Case* pCase = nullptr;
    for (const Case& c : cases)
        if (c.cxScreen == cxScreen && c.cyScreen == cyScreen)
            pCase = &c;
    // Must be fatal, as pCase is dereferenced below.
    ASSERT_NE(pCase, nullptr) << "screen " << cxScreen << "x" << cyScreen << " has no case";

    const SWP swp = PosOf(hWndFrame);
    EXPECT_EQ(swp.x, pCase->x);
    EXPECT_EQ(swp.y, pCase->y);
    EXPECT_EQ(swp.cx, pCase->cx);
    EXPECT_EQ(swp.cy, pCase->cy);
    EXPECT_TRUE(WinIsWindowVisible(hWndFrame));
    for (HWND hwnd : {hBoardWndFrame, hRedWndFrame, hGreenWndFrame})
        EXPECT_TRUE(WinIsWindowVisible(hwnd)) << "the first layout shows every child frame";
    char szText[64] = "";
    WinQueryWindowText(hWndFrame, sizeof szText, szText);
    EXPECT_STREQ(szText, "Zymora");
    EXPECT_EQ(iSearchDepth, 2);
}

// Filled by position, so the order of the fields matters: rows come before columns, the client's
// width before its height. The name becomes part of the test's name, so it must be unique and made
// of letters and digits.
struct LayoutCase {
    const char* pszName;
    LONG cxClient, cyClient;
    int iRows, iCols;
    SWP board, red, green;   // only x, y, cx, cy are compared
};

void PrintTo(const LayoutCase& c, std::ostream* pos)
{
    *pos << c.cxClient << "x" << c.cyClient << " client, " << c.iRows << " by " << c.iCols;
}

SWP At(LONG x, LONG y, LONG cx, LONG cy)
{
    SWP swp{};
    swp.x = x;
    swp.y = y;
    swp.cx = cx;
    swp.cy = cy;
    return swp;
}

class Layout : public MainWindow, public ::testing::WithParamInterface<LayoutCase> {};

void ExpectAt(HWND hwnd, const SWP& want, const char* pszWhat)
{
    const SWP swp = PosOf(hwnd);
    EXPECT_EQ(swp.x, want.x) << pszWhat;
    EXPECT_EQ(swp.y, want.y) << pszWhat;
    EXPECT_EQ(swp.cx, want.cx) << pszWhat;
    EXPECT_EQ(swp.cy, want.cy) << pszWhat;
}

TEST_P(Layout, PlacesTheBoardAndThePanels)
{
    const LayoutCase& c = GetParam();
    // Set before the resize, because the layout it sets off reads the rows and columns.
    MainBoard->iRows = c.iRows;
    MainBoard->iCols = c.iCols;
    SizeClient(c.cxClient, c.cyClient);
    ExpectAt(hBoardWndFrame, c.board, "board");
    ExpectAt(hRedWndFrame, c.red, "red panel");
    ExpectAt(hGreenWndFrame, c.green, "green panel");
}

// The first case by hand: 0.6 of 641 gives 384, 384 / 7 gives cells of 54, and 7 * 54 plus 2 for
// the frame is 380, centred at (641 - 380) / 2 = 130. With nine columns the cells shrink to 42, so
// five rows are 212 high. A panel takes 0.15 of the width, 96, and 0.95 of the height, 411. An
// empty client leaves just the board's frame of 2, centred at -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    ::testing::Values(
        LayoutCase{"SevenBySeven", 641, 433, 7, 7, At(130, 26, 380, 380), At(16, 10, 96, 411), At(528, 10, 96, 411)},
        LayoutCase{"FiveRowsNineColumns", 641, 433, 5, 9, At(130, 110, 380, 212), At(16, 10, 96, 411),
                   At(528, 10, 96, 411)},
        LayoutCase{"Empty", 0, 0, 7, 7, At(-1, -1, 2, 2), At(0, 0, 0, 0), At(0, 0, 0, 0)},
        LayoutCase{"TooSmallForACell", 10, 10, 7, 7, At(4, 4, 2, 2), At(0, 0, 1, 9), At(8, 0, 1, 9)},
        // Products that are whole numbers stay whole: 500 * 0.6 is 300, 600 * 0.15 is 90.
        LayoutCase{"WholeBoardArea", 500, 500, 5, 5, At(99, 99, 302, 302), At(12, 12, 75, 475),
                   At(412, 12, 75, 475)},
        LayoutCase{"WholePanelWidth", 600, 500, 7, 7, At(120, 70, 359, 359), At(15, 12, 90, 475),
                   At(495, 12, 90, 475)}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.pszName); });

// At this client size the 7 by 7 board lies at (130, 26), 380 each way, so the surround starts 8
// pixels before it. Each corner is probed on the black outline, one pixel inside it and one pixel
// outside. Rows count from the bottom, so (516, 412) is the top right corner.
TEST_F(MainWindow, PaintsTheSurroundAroundTheBoard)
{
    SizeClient(641, 433);
    const PlatImage image = PlatGrabWindow(hWndClient);
    const Rgb black = RgbFromColourIndex(CLR_BLACK);
    const Rgb cyan = RgbFromColourIndex(CLR_DARKCYAN);
    const Rgb grey = RgbFromColourIndex(CLR_PALEGRAY);
    auto same = [](Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    // The surround runs from (122, 18) to (517, 413), its right and top edges outside.
    EXPECT_TRUE(same(image.At(122, 18), black));
    EXPECT_TRUE(same(image.At(516, 412), black));
    EXPECT_TRUE(same(image.At(123, 19), cyan));
    EXPECT_TRUE(same(image.At(515, 411), cyan));
    EXPECT_TRUE(same(image.At(121, 18), grey));
    EXPECT_TRUE(same(image.At(517, 413), grey));
    EXPECT_TRUE(same(image.At(300, 5), grey));
}

TEST_F(MainWindow, NewGameCommandStartsAgainAndLaysOutForTheNewSize)
{
    // A wall in the corner marks the old position; it must be gone once the command has set up the
    // new one.
    SetCellAt(MainBoard, 0, 0, CELL_WALL);
    MainBoard->iRows = 5;
    MainBoard->iCols = 9;
    const SWP before = PosOf(hWndClient);
    EXPECT_EQ(WinSendMsg(hWndClient, WM_COMMAND, MPFROMSHORT(IDM_NEWGAME), 0), 0u);
    EXPECT_NE(CellAt(MainBoard, 0, 0), CELL_WALL);
    EXPECT_EQ(MainBoard->iToMove, CELL_RED);
    const SWP after = PosOf(hWndClient);
    EXPECT_EQ(after.cx, before.cx);
    EXPECT_EQ(after.cy, before.cy);
    const SWP board = PosOf(hBoardWndFrame);
    // Cross-multiplied to avoid knowing the cell size: less the frame, cells of 42 would give 378
    // * 5 and 210 * 9, both 1890.
    EXPECT_EQ((board.cx - 2) * 5, (board.cy - 2) * 9) << "square cells, 9 across and 5 up";
}

// Made as small as it goes, for the largest board: the client keeps its minimum, the board
// its frame around square cells, and the side to move's panel its count above the face.
TEST_F(MainWindow, AtItsSmallestEverythingStillDrawsAsAtTheOpeningSize)
{
    MainBoard->iRows = 9;
    MainBoard->iCols = 9;
    WinSendMsg(hWndClient, WM_COMMAND, MPFROMSHORT(IDM_NEWGAME), 0);
    // Asks for one pixel each way; the frame must stop at the size that leaves the client its
    // minimum.
    WinSetWindowPos(hWndFrame, HWND_TOP, 0, 0, 1, 1, SWP_SIZE);
    PlatProcessEvents();
    const SWP client = PosOf(hWndClient);
    EXPECT_EQ(client.cx, MIN_CLIENT_CX);
    EXPECT_EQ(client.cy, MIN_CLIENT_CY);
    const SWP board = PosOf(hBoardWndFrame);
    EXPECT_EQ(board.cx, board.cy);
    EXPECT_GE((board.cx - 2) / 9, 16) << "cells big enough for their marks";
    EXPECT_GE(board.x, 0);
    EXPECT_LE(board.x + board.cx, client.cx);
    const SWP red = PosOf(hRedWndFrame);
    EXPECT_LE(red.x + red.cx, board.x) << "the panel beside the board";
    // The count's black digits all lie above the face's top row; read on green's panel,
    // laid out as red's but with no face (red is to move).
    const PlatImage image = PlatGrabWindow(hGreenWndClient);
    const LONG yFaceTop = image.cy / 20 + 32;
    // Counted because the loop's own check would also pass on a panel with no black pixel at all.
    int cDigitPixels = 0;
    // Leaves out the outermost pixel on each side, so that black in the panel's edge is not taken
    // for a digit.
    for (LONG y = 1; y < image.cy - 1; y++) {
        for (LONG x = 1; x < image.cx - 1; x++) {
            const Rgb p = image.At(x, y);
            if (p.r == 0 && p.g == 0 && p.b == 0) {
                cDigitPixels += y > yFaceTop ? 1 : 0;
                EXPECT_GT(y, yFaceTop) << "a digit at " << x << ", " << y;
            }
        }
    }
    EXPECT_GT(cDigitPixels, 0) << "the count is drawn";
}

TEST_F(MainWindow, UnknownCommandIsAnsweredWithNothing)
{
    const SWP before = PosOf(hBoardWndFrame);
    EXPECT_EQ(WinSendMsg(hWndClient, WM_COMMAND, MPFROMSHORT(4242), 0), 0u);
    const SWP after = PosOf(hBoardWndFrame);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.cx, before.cx);
}

// A bare standard window without the game's interface, so that no board layout or minimum size of
// the main window has a part in the result.
class Centre : public ::testing::Test {
protected:
    // Answering 1 to WM_ERASEBACKGROUND has the system fill the background, so the class needs no
    // painting of its own.
    static MRESULT PlainWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
    {
        return msg == WM_ERASEBACKGROUND ? 1 : WinDefWindowProc(hwnd, msg, mp1, mp2);
    }

    void SetUp() override
    {
        PlatSetResources(&ProgramResources());
        hab = WinInitialize(0);
        // The class must be registered before the frame is created, which names it for its client.
        WinRegisterClass(hab, "PLAIN", PlainWndProc, 0, 0);
        ULONG flCreate = 0;
        hwndFrame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flCreate, "PLAIN", "", 0, NULLHANDLE, 0, &hwndClient);
    }

    void TearDown() override
    {
        // Destroying the frame takes its client along; both must go before the anchor block is
        // terminated.
        WinDestroyWindow(hwndFrame);
        WinTerminate(hab);
        hab = NULLHANDLE;
    }

    HWND hwndFrame = NULLHANDLE;
    HWND hwndClient = NULLHANDLE;
};

// Windows larger than the screen show the rounding: (1024 - 1101) / 2 is -38.5 and must give -38,
// where rounding down would give -39. Likewise (768 - 769) / 2 must give 0, not -1.
TEST_F(Centre, MovesTheWindowOnlyTruncatingTowardZero)
{
    // The expected positions hold for this screen size alone.
    ASSERT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 1024);
    ASSERT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), 768);
    struct Case { LONG cx, cy, x, y; };
    for (const Case& c : {Case{300, 200, 362, 284}, Case{1101, 200, -38, 284}, Case{1024, 769, 0, 0}}) {
        // Starts off centre at (5, 7), which none of the cases expects, so a call that moved
        // nothing would fail.
        WinSetWindowPos(hwndFrame, HWND_TOP, 5, 7, c.cx, c.cy, SWP_SIZE | SWP_MOVE | SWP_SHOW);
        CenterWindow(hwndFrame);
        const SWP swp = PosOf(hwndFrame);
        EXPECT_EQ(swp.x, c.x) << c.cx << "x" << c.cy;
        EXPECT_EQ(swp.y, c.y) << c.cx << "x" << c.cy;
        EXPECT_EQ(swp.cx, c.cx);
        EXPECT_EQ(swp.cy, c.cy);
    }
}

}  // namespace
