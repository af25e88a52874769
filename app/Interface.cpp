// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the message loop and take-down, and the window handles they fill in.
#include "app/Interface.h"
#include "dialogs/Catalogue.h"
#include "dialogs/Ids.h"
#include "dialogs/Resources.h"
#include "platform/Language.h"
#include "view/View.h"

// Builds the windows, runs the message loop and takes everything down again, keeping the handles
// in globals that the other files use. Order matters: the main frame comes first because the board
// and both panels are children of its client, and the final sizing comes after them because it
// triggers the layout that places and shows them. Take-down retires the searches before any window
// goes.
HAB hab = NULLHANDLE;
char szTitle[64] = "";
HWND hWndFrame = NULLHANDLE, hWndClient = NULLHANDLE;
HWND hBoardWndFrame = NULLHANDLE, hBoardWndClient = NULLHANDLE;
HWND hRedWndFrame = NULLHANDLE, hRedWndClient = NULLHANDLE;
HWND hGreenWndFrame = NULLHANDLE, hGreenWndClient = NULLHANDLE;
HPOINTER hXPointer = NULLHANDLE, hHandPointer = NULLHANDLE, hGrabPointer = NULLHANDLE, hSinglePointer = NULLHANDLE,
         hDoublePointer = NULLHANDLE, hBulbPointer = NULLHANDLE;

namespace {

HMQ hmq = NULLHANDLE;

// Needs hWndClient to be set already. The frame is created without WS_VISIBLE and stays hidden
// until the client's layout shows it.
HWND CreateChildFrame(PCSZ pszClass, HWND* phwndClient)
{
    ULONG flCreate = FCF_BORDER | FCF_NOBYTEALIGN;
    return WinCreateStdWindow(hWndClient, 0, &flCreate, pszClass, nullptr, 0, NULLHANDLE, 0, phwndClient);
}

}  // namespace

void OpenInterface()
{
    PlatSetResources(&ProgramResources());
    plat::SetPlayerLanguage(CatalogueLanguage());   // the help file and Qt's texts follow the catalogue
    WinLoadString(NULLHANDLE, NULLHANDLE, IDS_TITLE, sizeof szTitle, szTitle);
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, "CLIENT", ClientWndProc, CS_SIZEREDRAW, 0);

    ULONG flCreate = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON |
                     FCF_TASKLIST | FCF_ICON;
    hWndFrame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flCreate, "CLIENT", szTitle, 0, NULLHANDLE,
                                   ID_MAINWND, &hWndClient);
    // Below this the panels have no room for their picture beside the count, nor the largest
    // board for cells that show their marks.
    WinSetMinimumClientSize(hWndFrame, MIN_CLIENT_CX, MIN_CLIENT_CY);

    WinRegisterClass(hab, "BOARD", BoardWndProc, CS_SIZEREDRAW, 0);
    hBoardWndFrame = CreateChildFrame("BOARD", &hBoardWndClient);
    // A search launched by the first game, while the main frame was made, announces its
    // move from here on.
    SetNoticeWindow(hBoardWndClient);

    WinRegisterClass(hab, "RED_GREEN", StatusWndProc, CS_SIZEREDRAW, 0);
    hRedWndFrame = CreateChildFrame("RED_GREEN", &hRedWndClient);
    hGreenWndFrame = CreateChildFrame("RED_GREEN", &hGreenWndClient);

    const LONG cxScreen = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    WinSetWindowPos(hWndFrame, HWND_TOP, cxScreen / 6, cyScreen / 6, (2 * cxScreen) / 3, (2 * cyScreen) / 3,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);

    LoadPointers();
}

void LoadPointers()
{
    hXPointer = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, IDP_X);
    hHandPointer = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, IDP_HAND);
    hGrabPointer = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, IDP_GRAB);
    hDoublePointer = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, IDP_DOUBLE);
    hSinglePointer = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, IDP_SINGLE);
    hBulbPointer = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, IDP_BULB);
}

void RunMessageLoop()
{
    QMSG qmsg{};
    // WinGetMsg returns false on WM_QUIT, which ends the loop and lets the take-down begin.
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(hab, &qmsg);
}

void CloseInterface()
{
    // A search still running finishes on its own and only frees what it made: nothing of it
    // reaches the windows that go now.
    RetireAllSearches();
    SetNoticeWindow(NULLHANDLE);

    WinDestroyPointer(hXPointer);
    WinDestroyPointer(hHandPointer);
    WinDestroyPointer(hGrabPointer);
    WinDestroyPointer(hSinglePointer);
    WinDestroyPointer(hDoublePointer);
    WinDestroyPointer(hBulbPointer);
    hXPointer = hHandPointer = hGrabPointer = hSinglePointer = hDoublePointer = hBulbPointer = NULLHANDLE;

    WinDestroyWindow(hBoardWndFrame);
    // The panels go with the main frame, as descendants of it, so their handles are only cleared
    // below.
    WinDestroyWindow(hWndFrame);
    hBoardWndFrame = hBoardWndClient = NULLHANDLE;
    hWndFrame = hWndClient = hRedWndFrame = hRedWndClient = hGreenWndFrame = hGreenWndClient = NULLHANDLE;

    // The queue outlives the windows that use it and goes before the anchor block it was created
    // with.
    WinDestroyMsgQueue(hmq);
    hmq = NULLHANDLE;
    WinTerminate(hab);
    // The out-of-memory handler shows its error box only while hab is set, so clearing it limits a
    // later failure to standard error.
    hab = NULLHANDLE;
}

void CenterWindow(HWND hwnd)
{
    const LONG cxScreen = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    RECTL rcl{};
    // The rectangle is relative to the window itself, so xRight and yTop are its width and height.
    // A 400 by 300 window on a 1920 by 1080 screen moves to 760, 390; the zero sizes are ignored
    // without SWP_SIZE.
    WinQueryWindowRect(hwnd, &rcl);
    WinSetWindowPos(hwnd, HWND_TOP, (cxScreen - rcl.xRight) / 2, (cyScreen - rcl.yTop) / 2, 0, 0, SWP_MOVE);
}
