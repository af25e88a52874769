// SPDX-License-Identifier: GPL-3.0-or-later
// Handles, sizes and places.
#include "Recorder.h"

// These tests create windows whose procedure logs into the Recorder, act on them through the Win
// calls, and compare the log or the queried geometry. Coordinates start at the lower left, for
// children and on the screen alike. Sent messages and size changes must be in the log when the
// call returns, while posted ones need PlatProcessEvents or a message loop first. Clearing the log
// between steps keeps messages from creation or destruction out of the counts.
TEST_F(LayerTest, SizeReachesTheProcedureBeforeSetWindowPosReturns)
{
    HWND hwndTop = TopLevel(10, 10, 300, 200);
    HWND hwnd = Child(hwndTop, 0, 0, 50, 40);
    struct Step { LONG cx, cy; };
    // Going to zero and back makes each step a real change of size, so exactly one WM_SIZE is due
    // each time.
    for (Step step : {Step{120, 90}, Step{0, 0}, Step{120, 90}}) {
        Recorder::The().log.clear();
        WinSetWindowPos(hwnd, HWND_TOP, 0, 0, step.cx, step.cy, SWP_SIZE);
        auto sizes = Recorder::The().Of(hwnd, WM_SIZE);
        ASSERT_EQ(sizes.size(), 1u) << step.cx << " by " << step.cy;
        EXPECT_EQ(SHORT1FROMMP(sizes[0].mp2), step.cx);
        EXPECT_EQ(SHORT2FROMMP(sizes[0].mp2), step.cy);
    }
    RECTL rcl{};
    WinQueryWindowRect(hwnd, &rcl);
    // The window's own rectangle starts at 0, 0, so its right and top edges equal the width and
    // height.
    EXPECT_EQ(rcl.xRight, 120);
    EXPECT_EQ(rcl.yTop, 90);
}

TEST_F(LayerTest, ChildKeepsItsDistanceFromTheBottomWhenTheParentGrows)
{
    HWND hwndTop = TopLevel(10, 10, 300, 200);
    HWND hwndParent = Child(hwndTop, 0, 0, 100, 80);
    HWND hwndChild = Child(hwndParent, 5, 7, 20, 10);
    // The parent grows from 80 to 150 high. The child's top edge is at 7 + 10 = 17 from the
    // bottom, so its gap to the parent's top goes from 63 to 133 while y stays 7.
    WinSetWindowPos(hwndParent, HWND_TOP, 0, 0, 100, 150, SWP_SIZE);
    SWP swp{};
    WinQueryWindowPos(hwndChild, &swp);
    EXPECT_EQ(swp.x, 5);
    EXPECT_EQ(swp.y, 7);
    // And the pixels agree: the child's lower-left corner is 7 above the parent's bottom.
    POINTL ptl{0, 0};
    WinMapWindowPoints(hwndChild, hwndParent, &ptl, 1);
    EXPECT_EQ(ptl.x, 5);
    EXPECT_EQ(ptl.y, 7);
}

TEST_F(LayerTest, PlacesAreBottomLeftOnTheScreenToo)
{
    HWND hwnd = TopLevel(30, 40, 100, 50);
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    EXPECT_EQ(swp.x, 30);
    EXPECT_EQ(swp.y, 40);
    POINTL ptl{0, 0};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &ptl, 1);
    EXPECT_EQ(ptl.x, 30);
    EXPECT_EQ(ptl.y, 40);
}

TEST_F(LayerTest, MessagesToADestroyedWindowAreDropped)
{
    HWND hwndTop = TopLevel(10, 10, 100, 100);
    HWND hwnd = Child(hwndTop, 0, 0, 10, 10);
    // Still in the queue when the window goes; the later post and send go to a handle that is
    // already dead.
    WinPostMsg(hwnd, WM_USER + 7, 1, 2);
    WinDestroyWindow(hwnd);
    EXPECT_FALSE(WinIsWindow(1, hwnd));
    // Drops what the destruction itself logged, which would otherwise fail the loop at the end.
    Recorder::The().log.clear();
    PlatProcessEvents();
    WinPostMsg(hwnd, WM_USER + 8, 0, 0);
    EXPECT_EQ(WinSendMsg(hwnd, WM_USER + 9, 0, 0), 0u);
    PlatProcessEvents();
    for (const Received& r : Recorder::The().log)
        EXPECT_NE(r.hwnd, hwnd) << "message " << r.msg;
}

TEST_F(LayerTest, DestroyingAWindowTakesItsChildrenParentFirst)
{
    HWND hwndTop = TopLevel(10, 10, 100, 100);
    HWND hwndChild = Child(hwndTop, 0, 0, 10, 10);
    WinDestroyWindow(hwndTop);
    windows.clear();
    auto& log = Recorder::The().log;
    // The log is in order of arrival, so its first WM_DESTROY shows which window was told first.
    auto first = std::find_if(log.begin(), log.end(), [](const Received& r) { return r.msg == WM_DESTROY; });
    ASSERT_NE(first, log.end());
    EXPECT_EQ(first->hwnd, hwndTop);
    EXPECT_EQ(Recorder::The().Of(hwndChild, WM_DESTROY).size(), 1u);
    EXPECT_FALSE(WinIsWindow(1, hwndChild));
}

TEST_F(LayerTest, SendCallsTheProcedureAtOnceAndReturnsItsResult)
{
    HWND hwnd = TopLevel(10, 10, 50, 50);
    Recorder::The().hooks[WM_USER + 1] = [](HWND, MPARAM mp1, MPARAM) { return mp1 * 2; };
    EXPECT_EQ(WinSendMsg(hwnd, WM_USER + 1, 21, 0), 42u);
}

TEST_F(LayerTest, CloseLeftToTheDefaultEndsTheMessageLoop)
{
    HWND hwnd = TopLevel(10, 10, 50, 50);
    WinPostMsg(hwnd, WM_USER + 3, 0, 0);
    WinPostMsg(hwnd, WM_CLOSE, 0, 0);
    QMSG qmsg{};
    int cDispatched = 0;
    // WinGetMsg returns false on WM_QUIT but still fills in qmsg, which is why the message can be
    // checked after the loop.
    while (WinGetMsg(1, &qmsg, NULLHANDLE, 0, 0)) {
        WinDispatchMsg(1, &qmsg);
        ++cDispatched;
    }
    EXPECT_EQ(qmsg.msg, WM_QUIT);
    EXPECT_EQ(Recorder::The().Of(hwnd, WM_USER + 3).size(), 1u);
    EXPECT_EQ(Recorder::The().Of(hwnd, WM_CLOSE).size(), 1u);
}
