// SPDX-License-Identifier: GPL-3.0-or-later
// What the board shows of a move beyond its cells: the move unfolding frame by frame (each
// frame as the whole window painted again would show it), what ends an unfolding, the pieces
// the last move turned, the end fill's cells, where a held piece may go, the keyboard's cursor
// and held piece, Escape during a drag, a release outside the windows, the hint, and the pause
// of computer against computer.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "app/Game.h"
#include "engine/Brain.h"
#include "engine/Rules.h"
#include "tests/support/EngineKit.h"
#include "tests/view/PieceCue.h"
#include "tests/view/ViewFixture.h"
#include "view/Unfold.h"

namespace {

// Cells of 50 by 40 pixels: a cell's centre lies 24 right of and 19 above its lower-left
// corner, and a whole piece has the radii 20 and 16.
constexpr int kRx = 20;
constexpr int kRy = 16;
// The frames of each half of the unfolding: the grow or the jump, then the turning.
constexpr int kHalf = UNFOLD_FRAMES / 2;

class UnfoldTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        iSearchDepth = 1;
        iMovePaceMs = MOVE_PACE_MS;   // moves unfold within the pace
        PlatHoldTimers(true);         // one frame a tick, sent by the test
        // The searches replace the record and the notices free it: one of the engine's own.
        pRecord = MakeCopyOfBoard(&board);
        MainBoard = pRecord;
    }

    void TearDown() override
    {
        PlatHoldTimers(false);
        SetComputersPaused(0);
        memory.Let();
        SettleUntil([this] { return memory.BoardsLive() == 1 && memory.ListsLive() == 0; });
        Board* pLast = MainBoard;
        ViewTest::TearDown();
        FreeBoard(pLast);
    }

    // Lays out a position on the current record, as a new game would leave it.
    static void Position(const char* pszPosition)
    {
        *MainBoard = BoardFromText(pszPosition);
        SizeBoard(349, 279);
        SizeBoard(350, 280);
        Settle();
    }

    static void Drag(int iFromRow, int iFromCol, int iToRow, int iToCol)
    {
        PressAt(iFromRow, iFromCol);
        ReleaseAt(iToRow, iToCol);
    }

    static void Tick(int cTicks = 1)
    {
        for (int i = 0; i < cTicks; i++)
            WinSendMsg(hBoardWndClient, WM_TIMER, TID_UNFOLD, 0);
        Settle();
    }

    // A pixel at the given fractions of the piece's radii from the cell's centre.
    static Rgb At(const PlatImage& image, int iRow, int iCol, double dx = 0, double dy = 0)
    {
        return image.At(iCol * 50 + 24 + static_cast<LONG>(std::lround(dx * kRx)),
                        iRow * 40 + 19 + static_cast<LONG>(std::lround(dy * kRy)));
    }

    static bool Is(const PlatImage& image, int iRow, int iCol, LONG lColour, double dx = 0, double dy = 0)
    {
        return SameRgb(At(image, iRow, iCol, dx, dy), Colour(lColour));
    }

    // The colour of the piece at the centre, the cell's own box where there is none.
    static char Seen(const PlatImage& image, int iRow, int iCol)
    {
        if (Is(image, iRow, iCol, CLR_RED))
            return 'r';
        if (Is(image, iRow, iCol, CLR_GREEN))
            return 'g';
        if (Is(image, iRow, iCol, CLR_DARKYELLOW))
            return '#';
        return Is(image, iRow, iCol, CLR_PALEGRAY) ? '.' : '?';
    }

    // The board at rest shows every cell as MainBoard holds it.
    static void ExpectAtRest(const char* pszWhat)
    {
        const PlatImage image = PlatGrabWindow(hBoardWndClient);
        const Board* pBoard = MainBoard;
        for (int iRow = 0; iRow < pBoard->iRows; iRow++) {
            for (int iCol = 0; iCol < pBoard->iCols; iCol++) {
                const int iCode = CellAt(pBoard, iRow, iCol);
                const char chWant = iCode == CELL_RED ? 'r' : iCode == CELL_GREEN ? 'g' : iCode == CELL_WALL ? '#' : '.';
                EXPECT_EQ(Seen(image, iRow, iCol), chWant) << pszWhat << ": cell " << iRow << ", " << iCol;
            }
        }
    }

    // Whether some pixel right of the cell's centre, between two fractions of the piece's
    // horizontal radius, is nearer to the colour than to the colour at the centre (rings
    // are drawn smooth, blended into what lies under them).
    static bool RingOf(const PlatImage& image, int iRow, int iCol, LONG lColour, double dFrom, double dTo)
    {
        const auto Distance = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
        const Rgb want = Colour(lColour);
        const Rgb under = At(image, iRow, iCol);
        for (LONG dx = std::lround(dFrom * kRx); dx <= std::lround(dTo * kRx); dx++) {
            const Rgb got = image.At(iCol * 50 + 24 + dx, iRow * 40 + 19);
            if (Distance(got, want) < Distance(got, under))
                return true;
        }
        return false;
    }

    // The thin blue ring inside a piece the last move turned.
    static bool TurnedMark(const PlatImage& image, int iRow, int iCol)
    {
        return RingOf(image, iRow, iCol, CLR_BLUE, 0.35, 0.5);
    }

    // The pale ring inside a piece that the end fill gave.
    static bool FilledMark(const PlatImage& image, int iRow, int iCol)
    {
        return RingOf(image, iRow, iCol, CLR_PALEGRAY, 0.6, 0.8);
    }

    // The blue frame of the last move, two pixels in from the cell's left edge.
    static bool MoveFrame(const PlatImage& image, int iRow, int iCol)
    {
        return SameRgb(image.At(iCol * 50 + 2, iRow * 40 + 20), Colour(CLR_BLUE));
    }

    // A grow target: a small disc of the mover's colour; a jump target: a ring of it, with
    // the cell's box at the centre.
    static int TargetSeen(const PlatImage& image, int iRow, int iCol, LONG lMover)
    {
        if (Is(image, iRow, iCol, lMover))
            return 1;
        if (Is(image, iRow, iCol, CLR_PALEGRAY) && RingOf(image, iRow, iCol, lMover, 0.42, 0.56))
            return 2;
        return 0;
    }

    // The hint's band of black and white dashes, six pixels in from the cell's left edge.
    static bool HintMark(const PlatImage& image, int iRow, int iCol)
    {
        bool bBlack = false, bWhite = false;
        for (LONG y = iRow * 40 + 8; y < iRow * 40 + 32; y++) {
            const Rgb rgb = image.At(iCol * 50 + 6, y);
            bBlack = bBlack || SameRgb(rgb, Colour(CLR_BLACK));
            bWhite = bWhite || SameRgb(rgb, Colour(CLR_WHITE));
        }
        return bBlack && bWhite;
    }

    // The yellow box of a held piece, in a corner that the piece does not reach.
    static bool HeldBox(const PlatImage& image, int iRow, int iCol)
    {
        return SameRgb(image.At(iCol * 50 + 7, iRow * 40 + 7), Colour(CLR_YELLOW));
    }

    // Black pixels of text between a panel's picture and its count (panels of 100 by 300).
    static int PausedPixels(int iColour)
    {
        const PlatImage image = PlatGrabWindow(iColour == CELL_RED ? hRedWndClient : hGreenWndClient);
        int c = 0;
        for (LONG y = 300 / 20 + 34; y < 300 / 20 + 70; y++)
            for (LONG x = 2; x < 98; x++)
                c += SameRgb(image.At(x, y), Colour(CLR_BLACK)) ? 1 : 0;
        return c;
    }

    Board* pRecord = nullptr;
    CountedMemory memory;
};

//   row 3  . . . g . . .
//   row 2  . g . r . . .
//   row 0  r . . . . . g
constexpr const char* kOpening = "......./......./......./...g.../.g.r.../......./r.....g r";

TEST_F(UnfoldTest, AGrowAppearsThenTheTurnedPiecesTurnOver)
{
    Position(kOpening);
    Drag(2, 3, 2, 2);   // turns (2, 1) and (3, 3)
    ASSERT_EQ(CellAt(MainBoard, 2, 2), CELL_RED) << "the game's state changes at once";
    ASSERT_EQ(MainBoard->iToMove, CELL_GREEN);
    PlatImage image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(Is(image, 2, 2, CLR_RED)) << "the new piece starts small";
    EXPECT_TRUE(Is(image, 2, 2, CLR_PALEGRAY, 0.7, 0));
    EXPECT_EQ(Seen(image, 2, 1), 'g') << "turned pieces wait for the new one";
    EXPECT_EQ(Seen(image, 3, 3), 'g');
    Tick(kHalf - 1);
    image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(Is(image, 2, 2, CLR_RED, 0.7, 0)) << "grown";
    EXPECT_EQ(Seen(image, 2, 1), 'g');
    Tick(1);
    image = PlatGrabWindow(hBoardWndClient);
    EXPECT_EQ(Seen(image, 2, 1), 'g') << "turning over: the old colour narrows";
    EXPECT_TRUE(Is(image, 2, 1, CLR_PALEGRAY, 0.8, 0));
    Tick(kHalf / 2);
    image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(Is(image, 2, 1, CLR_RED)) << "and the new one widens";
    EXPECT_TRUE(Is(image, 3, 3, CLR_RED));
    EXPECT_TRUE(Is(image, 2, 1, CLR_PALEGRAY, 0.8, 0));
    Tick(kHalf / 2);
    ExpectAtRest("after the last frame");
    image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(TurnedMark(image, 2, 1));
    EXPECT_TRUE(TurnedMark(image, 3, 3));
    EXPECT_FALSE(TurnedMark(image, 2, 2)) << "the new piece was not turned";
    EXPECT_FALSE(TurnedMark(image, 2, 3));
    EXPECT_TRUE(MoveFrame(image, 2, 2));
}

TEST_F(UnfoldTest, AJumpTravelsFromItsCellToItsTarget)
{
    Position(kOpening);
    Drag(0, 0, 2, 0);   // beside (2, 1)
    PlatImage image = PlatGrabWindow(hBoardWndClient);
    // In frame f the piece has come (f + 1) / (kHalf + 1) of the 80 pixels from (0, 0) to (2, 0).
    const auto Travelled = [](int iFrame) { return static_cast<LONG>(80 * (iFrame + 1) / (kHalf + 1)); };
    EXPECT_TRUE(SameRgb(image.At(24, 19 + Travelled(0)), Colour(CLR_RED))) << "setting off";
    EXPECT_FALSE(SameRgb(image.At(24, 19 + Travelled(2)), Colour(CLR_RED)));
    EXPECT_EQ(Seen(image, 2, 0), '.') << "not yet landed";
    Tick(2);
    image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(SameRgb(image.At(24, 19 + Travelled(2)), Colour(CLR_RED))) << "on its way";
    EXPECT_EQ(Seen(image, 0, 0), '.') << "the piece has left";
    EXPECT_EQ(Seen(image, 2, 0), '.');
    Tick(kHalf - 2);
    image = PlatGrabWindow(hBoardWndClient);
    EXPECT_EQ(Seen(image, 2, 0), 'r') << "landed";
    EXPECT_EQ(Seen(image, 0, 0), '.');
    Tick(kHalf);
    ExpectAtRest("after the jump");
    image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(TurnedMark(image, 2, 1));
    EXPECT_TRUE(MoveFrame(image, 0, 0)) << "the cell it left";
    EXPECT_TRUE(MoveFrame(image, 2, 0));
}

// The cells each paint of the board may change, seen by a procedure put in front of the
// board's own.
using CellSet = std::set<std::pair<int, int>>;
std::vector<CellSet> paintedCells;
PFNWP pfnBoardProc = nullptr;

MRESULT PaintWatchProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_PAINT) {
        const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
        CellSet cells;
        for (int iRow = 0; iRow < MainBoard->iRows; iRow++) {
            for (int iCol = 0; iCol < MainBoard->iCols; iCol++) {
                const RECTL rcl = CellRect(iRow, iCol);
                if (GpiRectVisible(hps, &rcl) != RVIS_INVISIBLE)
                    cells.insert({iRow, iCol});
            }
        }
        WinEndPaint(hps);
        paintedCells.push_back(cells);
    }
    return pfnBoardProc(hwnd, msg, mp1, mp2);
}

// What the paints since the last call changed, all together.
CellSet Repainted()
{
    PlatProcessEvents();
    CellSet all;
    for (const CellSet& cells : paintedCells)
        all.insert(cells.begin(), cells.end());
    paintedCells.clear();
    return all;
}

// A frame repaints the cells that change in it and no other: the growing piece, then the
// turning ones; a jump the cells its piece passes over; at rest the cells its marks take.
TEST_F(UnfoldTest, EachFrameRepaintsOnlyTheCellsThatChange)
{
    Position(kOpening);
    pfnBoardProc = PlatSubclassWindow(hBoardWndClient, PaintWatchProc);
    Drag(2, 3, 2, 2);   // turns (2, 1) and (3, 3)
    Repainted();
    for (int iFrame = 1; iFrame < UNFOLD_FRAMES - 1; iFrame++) {
        Tick();
        const CellSet want = iFrame < kHalf ? CellSet{{2, 2}} : iFrame == kHalf ? CellSet{{2, 2}, {2, 1}, {3, 3}}
                                                                                : CellSet{{2, 1}, {3, 3}};
        EXPECT_EQ(Repainted(), want) << "frame " << iFrame;
    }
    Tick();
    EXPECT_EQ(Repainted(), (CellSet{{2, 2}, {2, 1}, {3, 3}})) << "at rest, with the marks";
    Tick();
    EXPECT_EQ(Repainted(), CellSet{}) << "nothing once at rest";


    Drag(0, 6, 2, 6);   // green's jump turns nothing
    Repainted();
    const CellSet path = {{0, 6}, {1, 6}, {2, 6}};
    for (int iFrame = 1; iFrame <= kHalf; iFrame++) {
        Tick();
        const CellSet cells = Repainted();
        EXPECT_FALSE(cells.empty()) << "frame " << iFrame;
        EXPECT_TRUE(std::includes(path.begin(), path.end(), cells.begin(), cells.end())) << "frame " << iFrame;
    }
    ExpectAtRest("landed, with nothing to turn");
    PlatSubclassWindow(hBoardWndClient, pfnBoardProc);
}

TEST_F(UnfoldTest, TheViewsOwnTimerRunsTheFrames)
{
    Position(kOpening);
    PlatHoldTimers(false);
    Drag(2, 3, 2, 2);
    ASSERT_FALSE(TurnedMark(PlatGrabWindow(hBoardWndClient), 2, 1)) << "not at rest at once";
    // At rest: the turned piece whole again, and its ring (a narrowed piece's outline can
    // pass for one).
    ASSERT_TRUE(SettleUntil([] {
        const PlatImage image = PlatGrabWindow(hBoardWndClient);
        return TurnedMark(image, 2, 1) && Is(image, 2, 1, CLR_RED, 0.7, 0);
    }));
    ExpectAtRest("once the timer has run");
}

TEST_F(UnfoldTest, WithoutAPaceAMoveShowsAtOnce)
{
    iMovePaceMs = 0;
    Position(kOpening);
    Drag(2, 3, 2, 2);
    ExpectAtRest("no pace");
    EXPECT_TRUE(TurnedMark(PlatGrabWindow(hBoardWndClient), 2, 1));
}

enum class Interruption { Press, Key, TakeBack, CommandOrDialog, NewGame };

class UnfoldInterrupted : public UnfoldTest, public ::testing::WithParamInterface<Interruption> {
protected:
    static void Interrupt(Interruption e)
    {
        switch (e) {
        case Interruption::Press: PressAt(5, 5); break;
        case Interruption::Key: Key(PlatKey::Left); break;
        case Interruption::TakeBack: Key(PlatKey::CtrlZ); break;
        case Interruption::CommandOrDialog: EndBoardShows(); break;
        case Interruption::NewGame:
            StartNewGame();
            SizeBoard(349, 279);   // as the new game's layout does
            SizeBoard(350, 280);
            break;
        }
        Settle();
    }
};

TEST_P(UnfoldInterrupted, EndsTheUnfoldingAtOnce)
{
    Position(kOpening);
    Drag(2, 3, 2, 2);
    Tick(2);
    Interrupt(GetParam());
    ExpectAtRest("interrupted");
    Tick(UNFOLD_FRAMES);   // a tick still under way changes nothing
    ExpectAtRest("and after");
}

std::string InterruptionName(const ::testing::TestParamInfo<Interruption>& info)
{
    static const char* const apszNames[] = {"Press", "Key", "TakeBack", "CommandOrDialog", "NewGame"};
    return apszNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Cases, UnfoldInterrupted,
                         ::testing::Values(Interruption::Press, Interruption::Key, Interruption::TakeBack,
                                           Interruption::CommandOrDialog, Interruption::NewGame),
                         InterruptionName);

// The pixels where the window as the frames left it differs from the window painted whole
// again, which the board then shows; the first of them in *pptlFirst.
int PixelsOffAWholeRepaint(POINTL* pptlFirst)
{
    const PlatImage shown = PlatGrabWindow(hBoardWndClient);
    WinInvalidateRect(hBoardWndClient, nullptr, FALSE);
    const PlatImage whole = PlatGrabWindow(hBoardWndClient);
    int c = 0;
    for (LONG y = 0; y < shown.cy; y++) {
        for (LONG x = 0; x < shown.cx; x++) {
            if (SameRgb(shown.At(x, y), whole.At(x, y)))
                continue;
            if (c++ == 0)
                *pptlFirst = {x, y};
        }
    }
    return c;
}

enum class Cut { None, Key, Press, TakeBack, CommandOrDialog, NextMove };

// A move painted a frame at a time, as the timer paints it, and cut short after cFrames ticks
// (or not at all); played, or played, taken back and replayed (nothing is held then, so that
// only the cells the move changes and marks are repainted for its first frame).
struct FrameCase {
    const char* pszName;
    MoveCells move;   // red's, from kOpening
    int cFrames;
    Cut cut;
    bool bReplayed = false;
};

void PrintTo(const FrameCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

const FrameCase kFrameCases[] = {
    {"AJumpThatTurnsNothing", {0, 0, 0, 2}, UNFOLD_FRAMES, Cut::None},
    {"ADiagonalJumpThatTurnsNothing", {2, 3, 4, 5}, UNFOLD_FRAMES, Cut::None},
    {"AJumpThatTurnsAPiece", {0, 0, 2, 0}, UNFOLD_FRAMES, Cut::None},
    {"AGrow", {2, 3, 2, 2}, UNFOLD_FRAMES, Cut::None},
    {"AJumpCutAtItsFirstFrameByAKey", {2, 3, 4, 5}, 0, Cut::Key},
    {"AJumpCutAtItsSecondFrameByAKey", {2, 3, 4, 5}, 1, Cut::Key},
    {"AJumpCutAtItsThirdFrameByAKey", {2, 3, 4, 5}, 2, Cut::Key},
    {"AJumpCutByAPress", {2, 3, 4, 5}, 1, Cut::Press},
    {"AJumpCutByATakeBack", {2, 3, 4, 5}, 1, Cut::TakeBack},
    {"AJumpCutByACommand", {2, 3, 4, 5}, 1, Cut::CommandOrDialog},
    {"AJumpCutByTheComputersReply", {2, 3, 4, 5}, 1, Cut::NextMove},
    {"AJumpReplayed", {0, 0, 2, 0}, UNFOLD_FRAMES, Cut::None, true},
};

class PaintedFrameByFrame : public UnfoldTest, public ::testing::WithParamInterface<FrameCase> {};

// Each frame repaints only what changes; still, every frame and the board after the unfolding,
// whole or cut short, look as the window painted whole would.
TEST_P(PaintedFrameByFrame, LooksAsTheWholeWindowPaintedAgain)
{
    const FrameCase& c = GetParam();
    if (c.cut == Cut::NextMove)
        iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    Position(kOpening);
    Drag(c.move.iFromRow, c.move.iFromCol, c.move.iToRow, c.move.iToCol);
    const auto ExpectWhole = [](const std::string& when) {
        POINTL ptl{-1, -1};
        EXPECT_EQ(PixelsOffAWholeRepaint(&ptl), 0) << when << ", first at " << ptl.x << ", " << ptl.y;
    };
    // Each frame as its tick paints it, then the next tick.
    const auto ExpectFramesWhole = [&](int cFrames, const char* pszWhat) {
        for (int iFrame = 0; iFrame < cFrames; iFrame++) {
            ExpectWhole(pszWhat + std::string(" frame ") + std::to_string(iFrame));
            Tick();
        }
    };
    if (c.bReplayed) {
        Tick(UNFOLD_FRAMES);
        Key(PlatKey::CtrlZ);
        ExpectWhole("taken back");
        Key(PlatKey::CtrlY);
    }
    ExpectFramesWhole(std::min(c.cFrames, UNFOLD_FRAMES), "the move's");
    switch (c.cut) {
    case Cut::None: break;
    case Cut::Key: Key(PlatKey::Left); break;
    case Cut::Press: PressAt(5, 5); break;
    case Cut::TakeBack: Key(PlatKey::CtrlZ); break;
    case Cut::CommandOrDialog: EndBoardShows(); break;
    case Cut::NextMove: ASSERT_TRUE(SettleUntil([] { return MainBoard->iToMove == CELL_RED && !bThinking; })); break;
    }
    Settle();
    ExpectFramesWhole(UNFOLD_FRAMES, "afterwards (the reply's, or at rest)");
    ExpectWhole("at rest");
}

std::string FrameCaseName(const ::testing::TestParamInfo<FrameCase>& info)
{
    return info.param.pszName;
}

INSTANTIATE_TEST_SUITE_P(Cases, PaintedFrameByFrame, ::testing::ValuesIn(kFrameCases), FrameCaseName);

TEST_F(UnfoldTest, TakeBackRestoresTheBoardAndTheEarlierMarks)
{
    Position(kOpening);
    Drag(2, 3, 2, 2);
    Tick(UNFOLD_FRAMES);
    Key(PlatKey::CtrlZ);
    ExpectAtRest("taken back");
    const PlatImage image = PlatGrabWindow(hBoardWndClient);
    EXPECT_EQ(Seen(image, 2, 1), 'g');
    EXPECT_FALSE(TurnedMark(image, 2, 1)) << "no move left to mark";
    EXPECT_FALSE(MoveFrame(image, 2, 2));
}

TEST_F(UnfoldTest, ClosingTheWindowDuringAnUnfoldingLeavesNothingRunning)
{
    Position(kOpening);
    Drag(2, 3, 2, 2);
    WinDestroyWindow(hBoardWndFrame);
    hBoardWndFrame = hBoardWndClient = NULLHANDLE;
    PlatHoldTimers(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * UNFOLD_TICK_MS));
    Settle();   // no tick reaches a window that is gone
    SUCCEED();
}

TEST_F(UnfoldTest, TheComputersMoveUnfoldsAndItsTurnedPiecesAreMarked)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    Position(kOpening);
    Drag(2, 3, 2, 2);
    Tick(UNFOLD_FRAMES);
    const Board afterRed = *MainBoard;
    ASSERT_TRUE(SettleUntil([] { return MainBoard->iToMove == CELL_RED && !bThinking; }));
    const Board afterGreen = *MainBoard;
    // Some frame before the last shows a board between the two.
    PlatImage image = PlatGrabWindow(hBoardWndClient);
    int cBetween = 0;
    for (int iRow = 0; iRow < 7; iRow++)
        for (int iCol = 0; iCol < 7; iCol++)
            cBetween += Seen(image, iRow, iCol) != (CellAt(&afterGreen, iRow, iCol) == CELL_GREEN ? 'g' : CellAt(&afterGreen, iRow, iCol) == CELL_RED ? 'r' : '.') ? 1 : 0;
    EXPECT_GT(cBetween, 0) << "the first frame is not yet the board at rest";
    Tick(UNFOLD_FRAMES);
    ExpectAtRest("after the computer's move");
    image = PlatGrabWindow(hBoardWndClient);
    for (int iRow = 0; iRow < 7; iRow++) {
        for (int iCol = 0; iCol < 7; iCol++) {
            const bool bTurned = CellAt(&afterRed, iRow, iCol) == CELL_RED && CellAt(&afterGreen, iRow, iCol) == CELL_GREEN;
            EXPECT_EQ(TurnedMark(image, iRow, iCol), bTurned) << iRow << ", " << iCol;
        }
    }
}

TEST_F(UnfoldTest, TheEndFillsCellsAreMarkedOnceTheGameIsOver)
{
    // Red grows into a1; green's lone piece then cannot move, and b1 and c1 go to red.
    Position("rrrrrrg/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/...rrrr r");
    const auto pWatch = std::make_shared<DialogWatch>();
    Drag(1, 0, 0, 0);
    ASSERT_EQ(bGameOver, 1);
    EXPECT_EQ(CountCells(MainBoard, CELL_RED), 48) << "the counts are the filled board's";
    Settle();
    EXPECT_EQ(PlatActiveDialog(), NULLHANDLE) << "the end is announced once the move has unfolded";
    Tick(kHalf - 1);
    PlatImage image = PlatGrabWindow(hBoardWndClient);
    EXPECT_EQ(Seen(image, 0, 1), '.') << "the fill comes with the board at rest";
    WatchDialogs(pWatch);
    Tick(kHalf + 1);
    ASSERT_TRUE(SettleUntil([&] { return pWatch->cDialogs == 1; }));
    pWatch->bStop = true;
    ExpectAtRest("the end");
    image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(FilledMark(image, 0, 1));
    EXPECT_TRUE(FilledMark(image, 0, 2));
    EXPECT_FALSE(FilledMark(image, 0, 0)) << "played, not filled";
    EXPECT_FALSE(FilledMark(image, 3, 3));
}

TEST_F(UnfoldTest, AMenuCommandTellsAnUnfoldingEndBeforeItsOwnDialog)
{
    Position("rrrrrrg/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/...rrrr r");
    Drag(1, 0, 0, 0);
    ASSERT_EQ(bGameOver, 1);
    Settle();
    ASSERT_EQ(PlatActiveDialog(), NULLHANDLE) << "still unfolding";
    const auto pWatch = std::make_shared<DialogWatch>();
    WatchDialogs(pWatch);
    EndBoardShows();   // what a menu command does before its dialog opens
    EXPECT_EQ(pWatch->cDialogs, 1) << "the game-over box came and went before the command goes on";
    Settle();
    EXPECT_EQ(pWatch->cDialogs, 1) << "once";
    pWatch->bStop = true;
}

// Red's piece at (2, 3): the empty cells at most two away are its targets.
TEST_F(UnfoldTest, AHeldPieceShowsWhereItMayGo)
{
    Position(kOpening);
    for (const bool bKeyboard : {false, true}) {
        if (bKeyboard) {
            CursorTo(2, 3);
            Key(PlatKey::Space);
        } else {
            PressAt(2, 3);
        }
        const PlatImage image = PlatGrabWindow(hBoardWndClient);
        EXPECT_TRUE(HeldBox(image, 2, 3)) << bKeyboard;
        for (int iRow = 0; iRow < 7; iRow++) {
            for (int iCol = 0; iCol < 7; iCol++) {
                if (CellAt(MainBoard, iRow, iCol) != CELL_EMPTY)
                    continue;
                // Exactly the legal targets, each by its kind; every other empty cell as it was.
                const int iWant = IsMove(MainBoard, 2, 3, iRow, iCol);
                EXPECT_EQ(TargetSeen(image, iRow, iCol, CLR_RED), iWant)
                    << (bKeyboard ? "keyboard " : "mouse ") << iRow << ", " << iCol;
                if (iWant == 0) {
                    EXPECT_EQ(Seen(image, iRow, iCol), '.') << iRow << ", " << iCol;
                }
            }
        }
        if (bKeyboard) {
            Key(PlatKey::Escape);
        } else {
            // Let go where it was taken up: no move.
            ReleaseAt(2, 3);
        }
        const PlatImage after = PlatGrabWindow(hBoardWndClient);
        EXPECT_FALSE(HeldBox(after, 2, 3));
        EXPECT_EQ(Seen(after, 2, 2), '.') << "the targets go with the piece";
        EXPECT_EQ(Seen(after, 0, 3), '.');
    }
}

// A held piece and a piece on its way carry their side's cue as a piece at rest does.
TEST_F(UnfoldTest, HeldAndTravellingPiecesCarryTheirSidesCue)
{
    Position(kOpening);
    const auto CueAt = [](const PlatImage& image, LONG x, LONG y) { return CueOf(image, POINTL{x, y}, kRx, kRy); };
    const PlatImage rest = PlatGrabWindow(hBoardWndClient);
    const CueMarks red = CueAt(rest, 3 * 50 + 24, 2 * 40 + 19);
    const CueMarks green = CueAt(rest, 3 * 50 + 24, 3 * 40 + 19);
    ASSERT_LE(CueLikeness(red, green), 0.5);

    PressAt(2, 3);
    EXPECT_GE(CueLikeness(CueAt(PlatGrabWindow(hBoardWndClient), 3 * 50 + 24, 2 * 40 + 19), red), 0.95) << "held";
    ReleaseAt(2, 3);

    Drag(0, 0, 2, 0);
    // The first frame's part of the way from (0, 0) to (2, 0), two cells of 40 pixels up.
    const LONG lUp = 2 * 40 / (UNFOLD_FRAMES / 2 + 1);
    EXPECT_GE(CueLikeness(CueAt(PlatGrabWindow(hBoardWndClient), 24, 19 + lUp), red), 0.95) << "on its way";
}

TEST_F(UnfoldTest, TheCursorAndAHeldPieceLookDifferentAndLeaveTheDiscWhole)
{
    Position(kOpening);
    CursorTo(2, 3);
    Key(PlatKey::Space);
    Key(PlatKey::Left);   // carrying: the source and the cursor apart
    const PlatImage image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(HeldBox(image, 2, 3));
    EXPECT_FALSE(HeldBox(image, 2, 2));
    EXPECT_TRUE(SameRgb(image.At(2 * 50 + 2, 2 * 40 + 5), Colour(CLR_WHITE))) << "the cursor's corner";
    EXPECT_FALSE(SameRgb(image.At(3 * 50 + 2, 2 * 40 + 5), Colour(CLR_WHITE)));
    // Across the held piece's disc, the piece's colour all the way.
    for (int i = -18; i <= 18; i++)
        EXPECT_TRUE(SameRgb(image.At(3 * 50 + 24 + i, 2 * 40 + 19), Colour(CLR_RED))) << i;
    // The mouse is used again: the cursor goes, the piece is put down.
    PressAt(5, 5);
    ReleaseAt(5, 5);
    const PlatImage after = PlatGrabWindow(hBoardWndClient);
    EXPECT_FALSE(SameRgb(after.At(2 * 50 + 2, 2 * 40 + 5), Colour(CLR_WHITE)));
    EXPECT_FALSE(HeldBox(after, 2, 3));
}

TEST_F(UnfoldTest, EscapeLetsGoOfAMouseDrag)
{
    Position(kOpening);
    PressAt(2, 3);
    MoveTo(2, 2);
    ASSERT_EQ(PlatShownPointerId(), IDP_DOUBLE);
    Key(PlatKey::Escape);
    EXPECT_EQ(PlatShownPointerId(), IDP_X) << "nothing held over an empty cell";
    EXPECT_FALSE(HeldBox(PlatGrabWindow(hBoardWndClient), 2, 3));
    ReleaseAt(2, 2);
    EXPECT_EQ(CellAt(MainBoard, 2, 2), CELL_EMPTY) << "the release plays nothing";
    EXPECT_EQ(MainBoard->iToMove, CELL_RED);
}

TEST_F(UnfoldTest, AReleaseOutsideTheWindowsEndsThePress)
{
    Position(kOpening);
    PressAt(2, 3);
    // Left of the main window, which starts at the screen's left edge.
    PlatMouseMove(hBoardWndClient, -kBoardX - 40, 50);
    PlatMouseUp(hBoardWndClient, -kBoardX - 40, 50);
    MoveTo(2, 2);
    EXPECT_EQ(PlatShownPointerId(), IDP_X) << "no drop preview with nothing held";
    EXPECT_FALSE(HeldBox(PlatGrabWindow(hBoardWndClient), 2, 3));
    ReleaseAt(2, 2);
    EXPECT_EQ(CellAt(MainBoard, 2, 2), CELL_EMPTY);
}

// After red's grow to (2, 2), green's hint: its piece and its target carry the hint's own
// mark, red's move keeps its frame and its turned pieces their rings.
TEST_F(UnfoldTest, TheHintMarksThePieceAndItsTargetBesideTheLastMove)
{
    iSearchDepth = 2;
    Position(kOpening);
    Drag(2, 3, 2, 2);
    Tick(UNFOLD_FRAMES);
    const Board before = *MainBoard;
    // The first-ply values the search compares: the hint is one of the best.
    int iBest = -1000000;
    std::vector<std::pair<Board, int>> weighed;
    Board* pChosen = FindBestMoveObserved(MainBoard, [&](const Board* p, int iValue) { weighed.emplace_back(*p, iValue); });
    FreeBoard(pChosen);
    for (const auto& [successor, iValue] : weighed)
        iBest = std::max(iBest, iValue);
    std::set<std::pair<int, int>> bestTargets;
    for (const auto& [successor, iValue] : weighed) {
        MoveCells move{};
        if (iValue == iBest && MoveBetween(before, successor, &move) != 0)
            bestTargets.insert({move.iToRow, move.iToCol});
    }
    ASSERT_FALSE(bestTargets.empty());

    Key(PlatKey::H);
    EXPECT_EQ(0, std::memcmp(before.Cells, MainBoard->Cells, sizeof before.Cells)) << "nothing played";
    EXPECT_EQ(MainBoard->iToMove, CELL_GREEN);
    PlatImage image = PlatGrabWindow(hBoardWndClient);
    std::vector<std::pair<int, int>> hinted;
    for (int iRow = 0; iRow < 7; iRow++)
        for (int iCol = 0; iCol < 7; iCol++)
            if (HintMark(image, iRow, iCol))
                hinted.emplace_back(iRow, iCol);
    ASSERT_EQ(hinted.size(), 2u) << "the piece and its target";
    const auto [from, to] = CellAt(MainBoard, hinted[0].first, hinted[0].second) == CELL_EMPTY
                                ? std::pair{hinted[1], hinted[0]}
                                : std::pair{hinted[0], hinted[1]};
    EXPECT_EQ(CellAt(MainBoard, from.first, from.second), CELL_GREEN);
    EXPECT_EQ(bestTargets.count(to), 1u) << "hinted " << to.first << ", " << to.second;
    EXPECT_NE(IsMove(MainBoard, from.first, from.second, to.first, to.second), 0) << "the piece makes the move";
    EXPECT_TRUE(MoveFrame(image, 2, 2)) << "the last move keeps its frame";
    EXPECT_TRUE(TurnedMark(image, 2, 1)) << "and its turned pieces their rings";
    EXPECT_FALSE(MoveFrame(image, to.first, to.second)) << "the hint is not framed as a move";
    EXPECT_EQ(TargetSeen(image, to.first, to.second, CLR_GREEN), 0) << "nor marked as a held piece's target";
    const std::string target = CellName(to.first, to.second);
    EXPECT_EQ(PlatAccAnnounced(hBoardWndClient),
              IsMove(MainBoard, from.first, from.second, to.first, to.second) == 1
                  ? "Hint: green can grow to " + target
                  : "Hint: green can jump from " + CellName(from.first, from.second) + " to " + target);
    // With ZYMORA_SHOT_DIR set the window is saved there as hint.png, to be looked at.
    if (const char* pszDir = std::getenv("ZYMORA_SHOT_DIR")) {
        EXPECT_TRUE(PlatSaveWindowPng(hWndFrame, (std::string(pszDir) + "/hint.png").c_str()));
    }

    Key(PlatKey::Left);
    image = PlatGrabWindow(hBoardWndClient);
    for (int iRow = 0; iRow < 7; iRow++)
        for (int iCol = 0; iCol < 7; iCol++)
            EXPECT_FALSE(HintMark(image, iRow, iCol)) << "cleared: " << iRow << ", " << iCol;
    EXPECT_TRUE(MoveFrame(image, 2, 2));
}

TEST_F(UnfoldTest, NoHintWhileTheComputerThinksOrAfterTheEnd)
{
    Position("rrrrrrg/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/...rrrr r");
    bGameOver = 1;
    Key(PlatKey::H);
    const PlatImage image = PlatGrabWindow(hBoardWndClient);
    EXPECT_FALSE(MoveFrame(image, 0, 0));
    EXPECT_FALSE(MoveFrame(image, 0, 1));
    for (int iCol = 0; iCol < 7; iCol++)
        EXPECT_FALSE(HintMark(image, 0, iCol)) << iCol;
    bGameOver = 0;
}

TEST_F(UnfoldTest, ComputerAgainstComputerPausesStepsAndResumes)
{
    iMovePaceMs = 0;
    iTypeOfPlayer[CELL_RED] = PLAYER_COMPUTER;
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    Position(kOpening);
    // The computers may end the game once resumed: its announcement is closed at once.
    const auto pWatch = std::make_shared<DialogWatch>();
    WatchDialogs(pWatch);
    Key(PlatKey::P);
    ASSERT_EQ(ComputersPaused(), 1);
    LaunchThinking();
    const int iToMove = MainBoard->iToMove;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Settle();
    EXPECT_EQ(MainBoard->iToMove, iToMove) << "the search waits";
    EXPECT_EQ(bThinking, 1) << "and is kept";
    EXPECT_GT(PausedPixels(iToMove), 0) << "the panel of the side to move says it is paused";
    EXPECT_EQ(PausedPixels(Opponent(iToMove)), 0);
    Key(PlatKey::S);
    ASSERT_TRUE(SettleUntil([&] { return MainBoard->iToMove != iToMove; })) << "one step";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Settle();
    EXPECT_EQ(MainBoard->iToMove, Opponent(iToMove)) << "only one";
    const Board stepped = *MainBoard;
    Key(PlatKey::P);
    EXPECT_EQ(ComputersPaused(), 0);
    ASSERT_TRUE(SettleUntil([&] { return std::memcmp(MainBoard->Cells, stepped.Cells, sizeof stepped.Cells) != 0; }))
        << "resumed";
    EXPECT_EQ(PausedPixels(CELL_RED) + PausedPixels(CELL_GREEN), 0);
    iTypeOfPlayer[CELL_RED] = PLAYER_HUMAN;
    RetireAllSearches();
    Settle();
    pWatch->bStop = true;
}

TEST_F(UnfoldTest, OnlyComputerAgainstComputerPauses)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    Position(kOpening);
    Key(PlatKey::P);
    EXPECT_EQ(ComputersPaused(), 0);
}

}  // namespace
