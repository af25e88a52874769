// SPDX-License-Identifier: GPL-3.0-or-later
// A message box opened while one of the queue's own events is handled keeps receiving the
// queue: a message posted from the interface thread or another thread while the box is up is
// handled inside the box's loop, whichever loop delivered the event that opened it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "Harness.h"

namespace {

constexpr ULONG UM_OPEN = WM_USER + 11, UM_STEP = WM_USER + 12, UM_DISMISS = WM_USER + 13;

enum class Poster { SameThread, OtherThread };
enum class Loop { ProcessEvents, GetMsg, QtLoop, RunSoon };

Poster g_poster = Poster::SameThread;
int g_cDismissed = 0;
bool g_bBoxWasUp = false;

// Waits up to 10 s for the box to go; a box that nothing reaches ends the run, not hangs it.
class Watchdog {
public:
    Watchdog()
        : m_thread([this] {
              std::unique_lock lock(m_mutex);
              if (!m_cv.wait_for(lock, std::chrono::seconds(10), [this] { return m_bDone; })) {
                  std::fprintf(stderr, "FAILED: the message posted while the box was up never arrived\n");
                  std::fflush(nullptr);
                  std::_Exit(1);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_bDone = true;
        }
        m_cv.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bDone = false;
    std::thread m_thread;
};

void PostWhileTheBoxIsUp(HWND hwnd)
{
    if (g_poster == Poster::SameThread) {
        WinPostMsg(hwnd, UM_STEP, 0, 0);   // its handler runs in the box's loop and posts again
        return;
    }
    std::thread([hwnd] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        WinPostMsg(hwnd, UM_DISMISS, 0, 0);
    }).detach();
}

void OpenTheBox(HWND hwnd)
{
    PostWhileTheBoxIsUp(hwnd);
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Over", "Box", 0, MB_ENTER);
}

MRESULT BoxOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case UM_OPEN:
        OpenTheBox(hwnd);
        return 0;
    case UM_STEP:
        WinPostMsg(hwnd, UM_DISMISS, 0, 0);
        return 0;
    case UM_DISMISS:
        g_bBoxWasUp = PlatDismissMessageBox(nullptr);
        ++g_cDismissed;
        return 0;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

void RunMainLoopUntilQuit()
{
    WinPostMsg(NULLHANDLE, WM_QUIT, 0, 0);   // taken only once the box has closed
    QMSG qmsg{};
    while (WinGetMsg(0, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(0, &qmsg);
}

void DeliverOpen(Loop loop, HWND hwnd)
{
    switch (loop) {
    case Loop::ProcessEvents:
        WinPostMsg(hwnd, UM_OPEN, 0, 0);
        PlatProcessEvents();
        break;
    case Loop::GetMsg:
        WinPostMsg(hwnd, UM_OPEN, 0, 0);
        RunMainLoopUntilQuit();
        break;
    case Loop::QtLoop:
        WinPostMsg(hwnd, UM_OPEN, 0, 0);
        QApplication::processEvents();
        break;
    case Loop::RunSoon:   // as an error box from another thread is shown
        PlatRunSoon([hwnd] { OpenTheBox(hwnd); });
        RunMainLoopUntilQuit();
        break;
    }
}

class NestedLoop : public ::testing::TestWithParam<std::tuple<Loop, Poster>> {};

TEST_P(NestedLoop, AMessagePostedWhileTheBoxIsUpReachesIt)
{
    ASSERT_TRUE(WinRegisterClass(1, "H2BBOXOWNER", BoxOwnerProc, 0, 0));
    const HWND hwnd = WinCreateWindow(HWND_DESKTOP, "H2BBOXOWNER", "", 0, 0, 0, 10, 10, NULLHANDLE, HWND_TOP, 0,
                                      nullptr, nullptr);
    ASSERT_NE(hwnd, NULLHANDLE);
    g_poster = std::get<1>(GetParam());
    g_cDismissed = 0;
    g_bBoxWasUp = false;
    {
        const Watchdog watchdog;
        DeliverOpen(std::get<0>(GetParam()), hwnd);
    }
    PlatProcessEvents();
    WinDestroyWindow(hwnd);
    EXPECT_EQ(g_cDismissed, 1);
    EXPECT_TRUE(g_bBoxWasUp);
}

INSTANTIATE_TEST_SUITE_P(Loops, NestedLoop,
                         ::testing::Combine(::testing::Values(Loop::ProcessEvents, Loop::GetMsg, Loop::QtLoop,
                                                              Loop::RunSoon),
                                            ::testing::Values(Poster::SameThread, Poster::OtherThread)));

}  // namespace
