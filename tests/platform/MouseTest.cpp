// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse: positions in the window under the pointer, never captured by a press.
#include <QCursor>
#include <QGuiApplication>

#include "Recorder.h"
#include "platform/windows/Window.h"

// Drives the mouse and the focus through the Plat helpers and checks which window hears of it, in
// what coordinates, and which pointer shape is shown. Positions are relative to the window named
// in the call and count from its lower-left corner. The Recorder log is shared by all windows, so
// the tests filter it by window and message, and clear it where earlier messages would count. The
// shape tests read the shape back by its resource id, 0 meaning none.
TEST_F(LayerTest, AHeldButtonDoesNotCaptureTheMouse)
{
    HWND hwndTop = TopLevel(100, 100, 200, 100);
    HWND hwndA = Child(hwndTop, 0, 0, 50, 50);
    HWND hwndB = Child(hwndTop, 60, 0, 50, 50);
    PlatProcessEvents();
    PlatMouseMove(hwndA, 10, 10);
    PlatMouseDown(hwndA, 10, 10);
    auto& log = Recorder::The().log;
    log.clear();
    PlatMouseMove(hwndB, 10, 20);
    PlatMouseMove(hwndB, 15, 12);
    PlatMouseUp(hwndB, 15, 12);

    EXPECT_TRUE(Recorder::The().Of(hwndA, WM_MOUSEMOVE).empty());
    EXPECT_TRUE(Recorder::The().Of(hwndA, WM_BUTTON1UP).empty());
    auto moves = Recorder::The().Of(hwndB, WM_MOUSEMOVE);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(X(moves.back().mp1), 15);
    EXPECT_EQ(Y(moves.back().mp1), 12);
    auto ups = Recorder::The().Of(hwndB, WM_BUTTON1UP);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(X(ups[0].mp1), 15);
    EXPECT_EQ(Y(ups[0].mp1), 12);
}

TEST_F(LayerTest, MovesAreTrackedWithoutAButtonAndCountedFromTheBottom)
{
    HWND hwndTop = TopLevel(100, 100, 200, 100);
    HWND hwnd = Child(hwndTop, 20, 30, 50, 40);
    PlatMouseMove(hwnd, 0, 0);
    PlatMouseMove(hwnd, 49, 39);
    auto moves = Recorder::The().Of(hwnd, WM_MOUSEMOVE);
    // Further moves may be logged, so the test wants at least two and looks at the last. In a
    // window of 50 by 40, (49, 39) is the top right pixel.
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(X(moves.back().mp1), 49);
    EXPECT_EQ(Y(moves.back().mp1), 39);
    POINTL ptl{};
    WinQueryPointerPos(HWND_DESKTOP, &ptl);
    WinMapWindowPoints(HWND_DESKTOP, hwnd, &ptl, 1);
    EXPECT_EQ(ptl.x, 49);
    EXPECT_EQ(ptl.y, 39);
}

TEST_F(LayerTest, TheDefaultProcedureShowsTheArrowOnAMove)
{
    HWND hwnd = TopLevel(100, 100, 60, 60);
    // With no pointer set the id is 0, so the arrow seen afterwards can only come from the move.
    WinSetPointer(HWND_DESKTOP, NULLHANDLE);
    EXPECT_EQ(PlatShownPointerId(), 0u);
    PlatMouseMove(hwnd, 5, 5);
    EXPECT_EQ(PlatShownPointerId(), static_cast<ULONG>(SPTR_ARROW));
}

TEST_F(LayerTest, FocusMessagesSayWhetherTheFocusIsGainedOrLost)
{
    HWND hwndTop = TopLevel(100, 100, 200, 100);
    HWND hwndA = Child(hwndTop, 0, 0, 50, 50);
    HWND hwndB = Child(hwndTop, 60, 0, 50, 50);
    WinSetFocus(HWND_DESKTOP, hwndA);
    PlatProcessEvents();
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), hwndA);
    Recorder::The().log.clear();
    WinSetFocus(HWND_DESKTOP, hwndB);
    PlatProcessEvents();
    auto lost = Recorder::The().Of(hwndA, WM_SETFOCUS);
    auto gained = Recorder::The().Of(hwndB, WM_SETFOCUS);
    ASSERT_EQ(lost.size(), 1u);
    ASSERT_EQ(gained.size(), 1u);
    // The low value of mp2 tells the direction: zero for the window losing the focus, nonzero for
    // the one gaining it.
    EXPECT_EQ(lost[0].mp2, 0u);
    EXPECT_NE(gained[0].mp2, 0u);
}

TEST_F(LayerTest, ALoadedPointerIsShownAtOnceWithItsHotSpotCountedFromTheBottom)
{
    constexpr ULONG kBulb = 10006;   // hot spot (16, 16) of a 32 by 32 picture
    HWND hwnd = TopLevel(100, 100, 60, 60);
    PlatMouseMove(hwnd, 5, 5);
    HPOINTER hptr = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, kBulb);
    ASSERT_NE(hptr, NULLHANDLE);
    WinSetPointer(HWND_DESKTOP, hptr);
    EXPECT_EQ(PlatShownPointerId(), kBulb);
    EXPECT_EQ(PlatPointerIdAt(105, 105), kBulb);
    const QCursor cursor = plat::WidgetOf(hwnd)->cursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    // Qt counts the hot spot from the top: row 16 from the bottom of 32 rows is 32 - 1 - 16 = 15.
    EXPECT_EQ(cursor.hotSpot(), QPoint(16, 15));
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    EXPECT_EQ(plat::WidgetOf(hwnd)->cursor().shape(), Qt::ArrowCursor);
    WinDestroyPointer(hptr);
}

// A shape set while the mouse is about one window is that window's alone: its neighbours,
// and the window it stands in, keep showing the arrow; nothing is shown outside our windows.
TEST_F(LayerTest, AShapeBelongsToTheWindowTheMouseIsAbout)
{
    constexpr ULONG kX = 10001;
    HWND hwndTop = TopLevel(100, 100, 200, 100);
    HWND hwndA = Child(hwndTop, 0, 0, 50, 50);
    Child(hwndTop, 60, 0, 50, 50);
    HPOINTER hptr = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, kX);
    PlatMouseMove(hwndA, 10, 10);
    WinSetPointer(HWND_DESKTOP, hptr);
    PlatSetPointerPos(0, 0);
    WinSetPointer(HWND_DESKTOP, hptr);   // the pointer has left; the shape stays with A

    // On the desktop A covers 100 to 149 both ways and its neighbour starts at x 160, so 110 falls
    // in A and 170 in the neighbour. The point (250, 170) is inside the parent but above and
    // beside both children.
    EXPECT_EQ(PlatPointerIdAt(110, 110), kX) << "over A";
    EXPECT_EQ(PlatPointerIdAt(170, 110), static_cast<ULONG>(SPTR_ARROW)) << "over its neighbour";
    EXPECT_EQ(PlatPointerIdAt(250, 170), static_cast<ULONG>(SPTR_ARROW)) << "over the window it stands in";
    EXPECT_EQ(PlatPointerIdAt(600, 600), 0u) << "outside every window";
    WinDestroyPointer(hptr);
}
