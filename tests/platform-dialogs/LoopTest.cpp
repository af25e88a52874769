// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog's nested loop goes on dispatching the thread's posted messages: a message posted
// from another thread to another window while the dialog is up is handled, in order.
#include <thread>
#include <vector>

#include "Harness.h"

namespace {

using namespace harness;

constexpr ULONG UM_ARRIVED = WM_USER + 7;
constexpr LONG kMessages = 50;

const DlgItemDef kItems[] = {
    {WC_BUTTON, DID_OK, 10, 5, 40, 15, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, "OK", 0},
};
const DlgTemplateDef kDialog = {IDD_TEST, "Loop", 100, 40, DLG_FRAME, FCF_TITLEBAR, kItems, 1};

std::vector<LONG> g_arrived;

MRESULT TargetWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg != UM_ARRIVED)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    g_arrived.push_back(LONGFROMMP(mp1));
    if (LONGFROMMP(mp1) == kMessages)
        WinDismissDlg(PlatActiveDialog(), 5);
    return 0;
}

// Gives up after many turns of the loop rather than hanging when nothing arrives.
void GiveUpLater(int cTurns)
{
    PlatRunSoon([cTurns] {
        if (PlatActiveDialog() == NULLHANDLE)
            return;
        if (cTurns == 0)
            WinDismissDlg(PlatActiveDialog(), 0xDEAD);
        else
            GiveUpLater(cTurns - 1);
    });
}

TEST(DialogLoop, DispatchesMessagesPostedFromAnotherThread)
{
    ASSERT_TRUE(WinRegisterClass(1, "H2BTARGET", TargetWndProc, 0, 0));
    const HWND hwndTarget = WinCreateWindow(HWND_DESKTOP, "H2BTARGET", "", 0, 0, 0, 10, 10, NULLHANDLE, HWND_TOP, 0,
                                            nullptr, nullptr);
    ASSERT_NE(hwndTarget, NULLHANDLE);
    const TestDialogs dialogs(&kDialog, 1);
    g_arrived.clear();
    PlatRunSoon([hwndTarget] {
        ASSERT_NE(PlatActiveDialog(), NULLHANDLE);
        std::thread poster([hwndTarget] {
            for (LONG l = 1; l <= kMessages; ++l)
                WinPostMsg(hwndTarget, UM_ARRIVED, MPFROMLONG(l), 0);
        });
        poster.join();
        GiveUpLater(10000);
    });
    const ULONG ulResult = WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, TestDlgProc, NULLHANDLE, IDD_TEST, nullptr);
    PlatProcessEvents();
    WinDestroyWindow(hwndTarget);

    EXPECT_EQ(ulResult, 5u);
    std::vector<LONG> expected;
    for (LONG l = 1; l <= kMessages; ++l)
        expected.push_back(l);
    EXPECT_EQ(g_arrived, expected);
}

}  // namespace
