// SPDX-License-Identifier: GPL-3.0-or-later
// Window timers, the left button's state after a release anywhere, and a frame's minimum size.
#include <chrono>
#include <functional>

#include "Recorder.h"

namespace {

// Timers run against the real clock here: a test starts one, pumps PlatProcessEvents and counts
// the WM_TIMER entries in the Recorder. SettleUntil pumps until its condition holds and returns
// false after 20 seconds, so a timer that does not tick fails the test instead of hanging it.
// Where silence is expected, the tests pump for a fixed 30 or 50 milliseconds. The last two tests
// drive the mouse and a frame's size through the same layer.
bool SettleUntil(const std::function<bool()>& fnDone)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fnDone()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        PlatProcessEvents();
    }
    return true;
}

// The timer's id travels in mp1, so ticks of the window's other timers are left out.
std::size_t TicksOf(HWND hwnd, ULONG idTimer)
{
    std::size_t c = 0;
    for (const Received& r : Recorder::The().Of(hwnd, WM_TIMER))
        c += r.mp1 == idTimer ? 1 : 0;
    return c;
}

}  // namespace

TEST_F(LayerTest, ATimerTicksWithItsIdUntilItIsStopped)
{
    HWND hwnd = TopLevel(10, 10, 100, 100);
    ASSERT_EQ(WinStartTimer(1, hwnd, 7, 5), 7u);
    ASSERT_TRUE(SettleUntil([hwnd] { return TicksOf(hwnd, 7) >= 3; }));
    EXPECT_TRUE(WinStopTimer(1, hwnd, 7));
    // Taken after the stop, so it does not matter how many ticks beyond three came in before it.
    const std::size_t cTicks = TicksOf(hwnd, 7);
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    while (std::chrono::steady_clock::now() < tEnd)
        PlatProcessEvents();
    EXPECT_EQ(TicksOf(hwnd, 7), cTicks) << "no tick after the stop";
    EXPECT_FALSE(WinStopTimer(1, hwnd, 7)) << "stopped already";
    EXPECT_EQ(WinStartTimer(1, NULLHANDLE, 1, 5), 0u);
}

TEST_F(LayerTest, ATimerStoppedInItsOwnTickAndOneOfAWindowGoneSendNothingMore)
{
    HWND hwnd = TopLevel(10, 10, 100, 100);
    // The hook stops the timer while its own tick is being handled. At an interval of 1 ms, a
    // timer still running would tick again within the 30 ms pumped below.
    Recorder::The().hooks[WM_TIMER] = [](HWND h, MPARAM mp1, MPARAM) {
        WinStopTimer(1, h, static_cast<ULONG>(mp1));
        return MRESULT{0};
    };
    WinStartTimer(1, hwnd, 1, 1);
    ASSERT_TRUE(SettleUntil([hwnd] { return TicksOf(hwnd, 1) == 1; }));
    HWND hwndGone = TopLevel(10, 10, 100, 100);
    WinStartTimer(1, hwndGone, 2, 1);
    // No events are pumped between start and destruction, so not even a first tick may be logged
    // for this window.
    WinDestroyWindow(hwndGone);
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
    while (std::chrono::steady_clock::now() < tEnd)
        PlatProcessEvents();
    EXPECT_EQ(TicksOf(hwnd, 1), 1u);
    EXPECT_EQ(TicksOf(hwndGone, 2), 0u);
}

TEST_F(LayerTest, HeldTimersSendNothingOfTheirOwn)
{
    HWND hwnd = TopLevel(10, 10, 100, 100);
    PlatHoldTimers(true);
    WinStartTimer(1, hwnd, 3, 1);
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
    while (std::chrono::steady_clock::now() < tEnd)
        PlatProcessEvents();
    EXPECT_EQ(TicksOf(hwnd, 3), 0u);
    PlatHoldTimers(false);
    // Holding does not discard the timer: the one started during the hold ticks once the hold
    // ends.
    EXPECT_TRUE(SettleUntil([hwnd] { return TicksOf(hwnd, 3) >= 1; }));
    WinStopTimer(1, hwnd, 3);
}

TEST_F(LayerTest, TheButtonIsUpAfterAReleaseOverNoWindow)
{
    HWND hwnd = TopLevel(100, 100, 100, 100);
    PlatMouseMove(hwnd, 50, 50);
    PlatMouseDown(hwnd, 50, 50);
    // Bit 0x8000 of the key state is set while the button is down.
    EXPECT_NE(WinGetKeyState(HWND_DESKTOP, VK_BUTTON1) & 0x8000, 0);
    PlatMouseMove(hwnd, -60, 50);   // left of the window, over none of ours
    EXPECT_NE(WinGetKeyState(HWND_DESKTOP, VK_BUTTON1) & 0x8000, 0) << "still held";
    // The state has to clear although no window receives WM_BUTTON1UP, so it cannot depend on that
    // message being delivered.
    PlatMouseUp(hwnd, -60, 50);
    EXPECT_EQ(WinGetKeyState(HWND_DESKTOP, VK_BUTTON1) & 0x8000, 0);
    EXPECT_TRUE(Recorder::The().Of(hwnd, WM_BUTTON1UP).empty()) << "the release reached no window";
}

TEST_F(LayerTest, AFrameIsNeverSmallerThanItsMinimumClient)
{
    ULONG flCreate = FCF_TITLEBAR | FCF_MENU | FCF_SIZEBORDER;
    HWND hwndClient = NULLHANDLE;
    HWND hwndFrame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flCreate, "RECORD", "Small", 0, NULLHANDLE, 1,
                                        &hwndClient);
    windows.push_back(hwndFrame);
    ASSERT_TRUE(WinSetMinimumClientSize(hwndFrame, 200, 150));
    // Each size is below the minimum both ways, 120 being under 150 as well as 200. The client is
    // measured, since the minimum applies to it and not to the whole frame.
    for (const LONG c : {1L, 0L, 120L}) {
        WinSetWindowPos(hwndFrame, HWND_TOP, 10, 10, c, c, SWP_SIZE | SWP_MOVE | SWP_SHOW);
        PlatProcessEvents();
        RECTL rcl{};
        WinQueryWindowRect(hwndClient, &rcl);
        EXPECT_GE(rcl.xRight, 200) << c;
        EXPECT_GE(rcl.yTop, 150) << c;
    }
    WinSetWindowPos(hwndFrame, HWND_TOP, 10, 10, 400, 300, SWP_SIZE);
    PlatProcessEvents();
    RECTL rcl{};
    // Now the frame is measured, because 400 by 300 was asked for the frame itself.
    WinQueryWindowRect(hwndFrame, &rcl);
    EXPECT_EQ(rcl.xRight, 400) << "larger sizes as asked";
    EXPECT_FALSE(WinSetMinimumClientSize(hwndClient, 10, 10)) << "a frame's, not a client's";
}
