// SPDX-License-Identifier: GPL-3.0-or-later
// The board window and both panels inside a plain top-level frame, as start-up lays them out,
// on a board record owned by the test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/Interface.h"
#include "dialogs/Ids.h"
#include "engine/Globals.h"
#include "platform/Testing.h"
#include "tests/support/EngineKit.h"
#include "tests/support/GameSetup.h"
#include "tests/support/Settle.h"
#include "view/View.h"

inline MRESULT TestClientWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_ERASEBACKGROUND)
        return 1;
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

inline bool SameRgb(Rgb a, Rgb b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

inline Rgb Colour(LONG lIndex)
{
    return RgbFromColourIndex(lIndex);
}

// Closes every dialog that opens, counting them and keeping the last one's first line of
// text, until told to stop; held by the queued calls themselves, so that it outlives the test
// that started it.
struct DialogWatch {
    int cDialogs = 0;
    HWND hwndLast = NULLHANDLE;
    std::string sLastHeadline;
    bool bStop = false;
};

inline void WatchDialogs(const std::shared_ptr<DialogWatch>& pWatch)
{
    PlatRunSoon([pWatch] {
        if (pWatch->bStop)
            return;
        const HWND hwnd = PlatActiveDialog();
        if (hwnd != NULLHANDLE && hwnd != pWatch->hwndLast) {
            pWatch->cDialogs++;
            pWatch->hwndLast = hwnd;
            char sz[128] = "";
            WinQueryWindowText(WinWindowFromID(hwnd, 0xFFFFFFFF), sizeof sz, sz);
            pWatch->sLastHeadline = sz;
            WinDismissDlg(hwnd, 1);
        }
        WatchDialogs(pWatch);
    });
}

class ViewTest : public ::testing::Test {
protected:
    static constexpr LONG kBoardX = 200;
    static constexpr LONG kBoardY = 100;

    static void SetUpTestSuite()
    {
        static bool bRegistered = false;
        if (!bRegistered) {
            bRegistered = true;
            WinRegisterClass(hab, "TESTCLIENT", TestClientWndProc, CS_SIZEREDRAW, 0);
            WinRegisterClass(hab, "BOARD", BoardWndProc, CS_SIZEREDRAW, 0);
            WinRegisterClass(hab, "RED_GREEN", StatusWndProc, CS_SIZEREDRAW, 0);
            LoadPointers();
        }
    }

    void SetUp() override
    {
        MainBoard = &board;
        SetUpGame({});
        // Each test is a game of its own (and its end is announced once), on the test's cells,
        // with no earlier test's game for take-back to bring back.
        StartNewGame();
        ForgetOtherGames();
        board = BoardFromText("......./......./......./......./......./......./....... r");
        bGameOver = 0;
        bThinking = 0;

        ULONG flMain = FCF_TITLEBAR;
        hWndFrame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flMain, "TESTCLIENT", "View test", 0, NULLHANDLE, 0,
                                       &hWndClient);
        WinSetWindowPos(hWndFrame, HWND_TOP, 0, 0, 800, 500, SWP_SIZE | SWP_MOVE | SWP_SHOW);
        ULONG flChild = FCF_BORDER | FCF_NOBYTEALIGN;
        hBoardWndFrame = WinCreateStdWindow(hWndClient, 0, &flChild, "BOARD", nullptr, 0, NULLHANDLE, 0, &hBoardWndClient);
        SetNoticeWindow(hBoardWndClient);
        flChild = FCF_BORDER | FCF_NOBYTEALIGN;
        hRedWndFrame = WinCreateStdWindow(hWndClient, 0, &flChild, "RED_GREEN", nullptr, 0, NULLHANDLE, 0, &hRedWndClient);
        flChild = FCF_BORDER | FCF_NOBYTEALIGN;
        hGreenWndFrame = WinCreateStdWindow(hWndClient, 0, &flChild, "RED_GREEN", nullptr, 0, NULLHANDLE, 0,
                                            &hGreenWndClient);
        SizeBoard(350, 280);
        SizePanels(100, 300);
        Settle();
        // The board window's move entry state outlives a window: a handled release off the
        // board clears whatever an earlier test left pressed.
        WinSendMsg(hBoardWndClient, WM_BUTTON1UP, MPFROM2SHORT(0xFFFF, 0xFFFF), 0);
    }

    // A key pressed on the board cTimes.
    static void Key(PlatKey key, int cTimes = 1)
    {
        for (int i = 0; i < cTimes; i++)
            PlatKeyPress(hBoardWndClient, key);
    }

    // The keyboard cursor to the bottom-left corner, then up and right.
    static void CursorTo(int iRow, int iCol)
    {
        Key(PlatKey::Down, 9);
        Key(PlatKey::Left, 9);
        Key(PlatKey::Up, iRow);
        Key(PlatKey::Right, iCol);
    }

    void TearDown() override
    {
        Settle();
        SetNoticeWindow(NULLHANDLE);
        WinDestroyWindow(hBoardWndFrame);
        WinDestroyWindow(hWndFrame);
        hBoardWndFrame = hBoardWndClient = hRedWndFrame = hRedWndClient = hGreenWndFrame = hGreenWndClient = NULLHANDLE;
        hWndFrame = hWndClient = NULLHANDLE;
        Settle();
        MainBoard = nullptr;
    }

    // The board window itself gets cx by cy; its frame's border takes one pixel each side.
    static void SizeBoard(LONG cx, LONG cy)
    {
        WinSetWindowPos(hBoardWndFrame, HWND_TOP, kBoardX, kBoardY, cx + 2, cy + 2, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    }

    static void SizePanels(LONG cx, LONG cy)
    {
        WinSetWindowPos(hRedWndFrame, HWND_TOP, 20, 20, cx + 2, cy + 2, SWP_SIZE | SWP_MOVE | SWP_SHOW);
        WinSetWindowPos(hGreenWndFrame, HWND_TOP, 600, 20, cx + 2, cy + 2, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    }

    static void Settle() { PlatProcessEvents(); }

    // Centre of a cell in board-window coordinates.
    static POINTL CellCentre(int iRow, int iCol)
    {
        return {iCol * iCellXSize + iCellXSize / 2, iRow * iCellYSize + iCellYSize / 2};
    }

    static void MoveTo(int iRow, int iCol)
    {
        const POINTL ptl = CellCentre(iRow, iCol);
        PlatMouseMove(hBoardWndClient, ptl.x, ptl.y);
        Settle();
    }

    static void PressAt(int iRow, int iCol)
    {
        const POINTL ptl = CellCentre(iRow, iCol);
        PlatMouseMove(hBoardWndClient, ptl.x, ptl.y);
        PlatMouseDown(hBoardWndClient, ptl.x, ptl.y);
        Settle();
    }

    static void ReleaseAt(int iRow, int iCol)
    {
        const POINTL ptl = CellCentre(iRow, iCol);
        PlatMouseMove(hBoardWndClient, ptl.x, ptl.y);
        PlatMouseUp(hBoardWndClient, ptl.x, ptl.y);
        Settle();
    }

    Board board{};
};
