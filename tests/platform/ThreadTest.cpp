// SPDX-License-Identifier: GPL-3.0-or-later
// Other threads: posting in order, a message box shown for them on the interface thread.
#include <atomic>
#include <functional>
#include <string>

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>

#include "Recorder.h"

namespace {

// Both tests start a second thread with DosCreateThread and pump PlatProcessEvents on the test's
// own thread until an atomic flag says the other one is through. The thread functions take their
// window and hand back their result through the atomics at file level, so a test resets its flag
// before it starts the thread. Posted messages are read back from the Recorder; the message box is
// answered from inside the event loop.
std::atomic<HWND> g_hwndTarget{0};
std::atomic<bool> g_bPosterDone{false};
constexpr int kPosts = 500;

void PostMany(ULONG)
{
    for (int i = 0; i < kPosts; ++i)
        WinPostMsg(g_hwndTarget, WM_USER + 5, static_cast<MPARAM>(i), 0);
    // Set after the last post, which says nothing yet about delivery.
    g_bPosterDone = true;
}

std::atomic<ULONG> g_ulBoxResult{0};
std::atomic<bool> g_bBoxDone{false};

void ShowBox(ULONG)
{
    g_ulBoxResult = WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Out of memory", "APPLICATION ERROR", 0,
                                  MB_ENTER | MB_ICONHAND);
    // Stored after the result, so whoever sees true here also reads the finished result.
    g_bBoxDone = true;
}

}  // namespace

TEST_F(LayerTest, MessagesPostedFromAnotherThreadArriveInOrder)
{
    HWND hwnd = TopLevel(10, 10, 50, 50);
    g_hwndTarget = hwnd;
    g_bPosterDone = false;
    TID tid = 0;
    ASSERT_EQ(DosCreateThread(&tid, PostMany, 0, 0, 16384), 0u);
    // The flag alone would end the loop with messages still queued, so the arrivals are counted
    // too.
    while (!g_bPosterDone || Recorder::The().Of(hwnd, WM_USER + 5).size() < kPosts)
        PlatProcessEvents();
    auto got = Recorder::The().Of(hwnd, WM_USER + 5);
    ASSERT_EQ(got.size(), static_cast<std::size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i)
        ASSERT_EQ(got[i].mp1, static_cast<MPARAM>(i));
}

TEST_F(LayerTest, AMessageBoxFromAnotherThreadIsShownHereAndTheCallerWaits)
{
    g_bBoxDone = false;
    std::string text;
    bool bCallerWaited = false;
    // Runs inside the box's own loop on this thread: the box is up and the caller still waits.
    std::function<void()> answer = [&] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!pBox) {
            // No box is up yet, so the function queues itself again; it is captured by reference
            // and has to outlive those calls.
            PlatRunSoon(answer);
            return;
        }
        text = pBox->text().toStdString();
        // Read before the click, because the click is what lets the caller go on.
        bCallerWaited = !g_bBoxDone;
        pBox->buttons().front()->click();
    };
    PlatRunSoon(answer);
    TID tid = 0;
    ASSERT_EQ(DosCreateThread(&tid, ShowBox, 0, 0, 16384), 0u);
    while (!g_bBoxDone)
        PlatProcessEvents();
    EXPECT_EQ(text, "Out of memory");
    EXPECT_TRUE(bCallerWaited);
    EXPECT_EQ(g_ulBoxResult, MBID_ENTER);
}
