// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is sent about a table window of cells: the focus as it moves, a change
// of the cell already focused, nothing while its window is not the active one and the focus
// cell when the window is active again; announcements as notifications shown at once; the
// roles and names of the table and of the frame around it.
#include <cstdio>
#include <string>
#include <vector>

#include "Recorder.h"

namespace {

using Events = std::vector<std::string>;

// A 2 by 3 table: "r0c1" is row 0 (the top), column 1.
MRESULT TableWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_QUERYACCNAME: {
        std::snprintf(static_cast<char*>(PVOIDFROMMP(mp1)), mp2, "%s", "Grid");
        return 4;
    }
    case WM_QUERYACCTABLE: return MPFROM2SHORT(2, 3);
    case WM_QUERYACCCELL: {
        auto* pCell = static_cast<ACCCELL*>(PVOIDFROMMP(mp1));
        const std::string name = "r" + std::to_string(pCell->iRow) + "c" + std::to_string(pCell->iCol);
        std::snprintf(pCell->szName, sizeof pCell->szName, "%s", name.c_str());
        pCell->rcl = RECTL{pCell->iCol * 10, (1 - pCell->iRow) * 10, pCell->iCol * 10 + 10, (2 - pCell->iRow) * 10};
        return 1;
    }
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

class AccessibleTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        WinRegisterClass(1, "ACCTABLE", TableWndProc, 0, 0);
        ULONG flMain = FCF_TITLEBAR;
        HWND hwndClient = NULLHANDLE;
        hwndTop = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flMain, "RECORD", "Main", 0, NULLHANDLE, 0, &hwndClient);
        windows.push_back(hwndTop);
        WinSetWindowPos(hwndTop, HWND_TOP, 10, 10, 300, 200, SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
        ULONG flChild = FCF_BORDER | FCF_NOBYTEALIGN;
        hwndTableFrame = WinCreateStdWindow(hwndClient, WS_VISIBLE, &flChild, "ACCTABLE",
                                            nullptr, 0, NULLHANDLE, 0, &hwndTable);
        WinSetWindowPos(hwndTableFrame, HWND_TOP, 10, 10, 32, 22, SWP_SIZE | SWP_MOVE | SWP_SHOW);
        PlatAccRecordEvents(true);
        ActivateAndSettle(hwndTop);
    }
    void TearDown() override
    {
        PlatAccRecordEvents(false);
        LayerTest::TearDown();
    }
    static void ActivateAndSettle(HWND hwnd)
    {
        WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_ACTIVATE | SWP_ZORDER);
        PlatProcessEvents();
        PlatAccEvents();
    }

    HWND hwndTop = NULLHANDLE;
    HWND hwndTableFrame = NULLHANDLE;
    HWND hwndTable = NULLHANDLE;
};

TEST_F(AccessibleTest, TheFocusMovesAsFocusAndTheSameCellAgainAsANameChange)
{
    const struct {
        LONG iRow, iCol;
        Events sent;
    } steps[] = {
        {0, 1, {"focus r0c1"}},
        {0, 1, {"name r0c1"}},   // a piece taken up or put down: the same cell, a new name
        {1, 2, {"focus r1c2"}},
        {2, 0, {}},              // outside the table: refused, nothing sent
    };
    for (const auto& step : steps) {
        EXPECT_EQ(WinAccFocusCell(hwndTable, step.iRow, step.iCol), step.sent.empty() ? FALSE : TRUE);
        EXPECT_EQ(PlatAccEvents(), step.sent) << step.iRow << ", " << step.iCol;
    }
    EXPECT_EQ(PlatAccFocusedChild(hwndTable), "r1c2");
}

TEST_F(AccessibleTest, AnInactiveWindowHasNoFocusCellUntilItIsActiveAgain)
{
    WinAccFocusCell(hwndTable, 1, 1);
    PlatAccEvents();
    const HWND hwndOther = TopLevel(400, 10, 100, 100);
    ActivateAndSettle(hwndOther);
    ASSERT_EQ(WinAccFocusCell(hwndTable, 0, 2), TRUE);
    EXPECT_EQ(PlatAccEvents(), Events{}) << "no reader's focus moves in a window without the keyboard";
    EXPECT_EQ(PlatAccFocusedChild(hwndTable), "");
    WinSetWindowPos(hwndTop, HWND_TOP, 0, 0, 0, 0, SWP_ACTIVATE | SWP_ZORDER);
    const Events sent = PlatAccEvents();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "focus r0c2") << "the window active again: the reader's focus comes back to the cell";
    EXPECT_EQ(PlatAccFocusedChild(hwndTable), "r0c2");
}

TEST_F(AccessibleTest, AnAnnouncementIsANotificationShownAtOnceEachTime)
{
    ASSERT_EQ(WinAccAnnounce(hwndTable, "red grew to b6"), TRUE);
    ASSERT_EQ(WinAccAnnounce(hwndTable, "red grew to b6"), TRUE);
    EXPECT_EQ(PlatAccEvents(), (Events{"show red grew to b6", "show red grew to b6"})) << "said again when asked again";
    EXPECT_EQ(PlatAccAnnouncements(hwndTable), (Events{"red grew to b6", "red grew to b6"}));
    EXPECT_EQ(WinAccAnnounce(NULLHANDLE, "nobody"), FALSE);
}

TEST_F(AccessibleTest, ATableIsACanvasAndItsFrameAPlainContainer)
{
    EXPECT_EQ(PlatAccRoleAndName(hwndTable), "canvas Grid");
    EXPECT_EQ(PlatAccRoleAndName(hwndTableFrame), "client ") << "the table says what it is, once";
}

}  // namespace
