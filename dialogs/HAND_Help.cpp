// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: a notebook whose pages come from the profile HELP.INI, read from the
// current folder when there is one there, else from the installed copy. Built on the first
// Help command, brought back by later ones, built afresh (and the file read again) after it
// has been closed.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "app/Handles.h"
#include "base/Utf8.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"

HWND hWndHelp = 0;
HWND hWndHelpFrame = 0;
HWND hWndNotebook = 0;

namespace {

// The pages a help window takes: each is a window, and a file of hundreds of thousands of
// tiny pages would hold up the interface for seconds. IDS_HELP_MORE_TEXT names the figure.
constexpr int MAX_HELP_PAGES = 5000;

// What a page keeps of its file's values, in characters with the terminator: longer ones are
// cut, between two characters.
constexpr std::size_t CCH_TITLE = 64;
constexpr std::size_t CCH_BODY = 8192;
constexpr std::size_t CCH_TYPE = 4;

constexpr ULONG FCF_HELPFRAME = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON |
                                FCF_SHELLPOSITION | FCF_ICON;   // 0x443B

// Makes the page's window, hands it to the notebook and fills it. The body replaces the
// selection of the new, empty field, so it becomes its whole text, shown from the top.
void AttachPage(ULONG ulPage, PCSZ pszTab, PCSZ pszBody)
{
    const HWND hwndPage = WinCreateWindow(hWndNotebook, WC_MLE, nullptr,
                                          MLS_WORDWRAP | MLS_VSCROLL | MLS_READONLY | MLS_DISABLEUNDO, 0, 0, 50,
                                          50, hWndNotebook, HWND_TOP, 0, nullptr, nullptr);
    WinSendMsg(hWndNotebook, BKM_SETPAGEWINDOWHWND, ulPage, hwndPage);
    WinSendMsg(hWndNotebook, BKM_SETTABTEXT, ulPage, MPFROMP(pszTab));
    WinSendMsg(hwndPage, MLM_SETBACKCOLOR, MPFROMLONG(CLR_WHITE), 0);
    WinSendMsg(hwndPage, MLM_SETSEL, 0, MPFROMLONG(9999));
    WinSendMsg(hwndPage, MLM_INSERT, MPFROMP(pszBody), 0);
    WinSendMsg(hwndPage, MLM_SETSEL, 0, 0);   // the caret at the start, where reading begins
    WinSendMsg(hwndPage, MLM_SETFIRSTCHAR, 0, 0);
}

ULONG InsertPage(ULONG ulStyle)
{
    return static_cast<ULONG>(
        WinSendMsg(hWndNotebook, BKM_INSERTPAGE, 0, MPFROM2SHORT(static_cast<USHORT>(ulStyle), BKA_LAST)));
}

// The topic that ends a file with more pages than the window takes, saying so.
void AddMorePage()
{
    char szTab[64];
    char szText[256];
    WinLoadString(hab, NULLHANDLE, IDS_HELP_MORE_TAB, sizeof szTab, szTab);
    WinLoadString(hab, NULLHANDLE, IDS_HELP_MORE_TEXT, sizeof szText, szText);
    AttachPage(InsertPage(BKA_MAJOR | BKA_AUTOPAGESIZE), szTab, szText);
}

// The value of a page's key, its first cchMax - 1 characters, into a buffer that holds them.
void QueryValue(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszDefault, char* pchBuffer, std::size_t cbBuffer,
                std::size_t cchMax)
{
    PrfQueryProfileString(hini, pszApp, pszKey, pszDefault, pchBuffer, static_cast<ULONG>(cbBuffer));
    KeepCharacters(pchBuffer, cchMax - 1);
}

}  // namespace

void OpenHelpWindow()
{
    // A help window that went without its WM_CLOSE (taken down with the desktop) is gone too.
    if (hWndHelp != 0 && !WinIsWindow(hab, hWndHelp))
        hWndHelp = 0;

    if (hWndHelp == 0) {
        WinRegisterClass(hab, "HELP", HelpWndProc, 0, 0);
        ULONG flCreate = FCF_HELPFRAME;
        hWndNotebook = 0;
        char szHelpTitle[64];
        WinLoadString(hab, NULLHANDLE, IDS_HELPTITLE, sizeof szHelpTitle, szHelpTitle);
        hWndHelpFrame = WinCreateStdWindow(HWND_DESKTOP, FS_SHELLPOSITION, &flCreate, "HELP", szHelpTitle, 0,
                                           NULLHANDLE, ID_HELPWND, &hWndHelp);
        WinSendMsg(hWndHelp, UM_BUILDHELP, 0, 0);
        WinSetWindowPos(hWndHelpFrame, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE);
    } else {
        // Minimised or maximised, it comes back as it was; the file is not read again.
        WinSetWindowPos(hWndHelpFrame, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE | SWP_ACTIVATE | SWP_SHOW);
    }
}

MRESULT HelpWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_SIZE:
        // Sizes come while the frame is made, before this window has its notebook.
        if (hWndNotebook != 0 && WinQueryWindow(hWndNotebook, QW_PARENT) == hwnd)
            WinSetWindowPos(hWndNotebook, HWND_TOP, 0, 0, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2),
                            SWP_SIZE | SWP_MOVE | SWP_SHOW);
        return 0;
    case WM_PAINT:
        WinEndPaint(WinBeginPaint(hwnd, NULLHANDLE, nullptr));   // the notebook covers it all
        return 0;
    case WM_ERASEBACKGROUND:
        return 1;
    case WM_CLOSE:
        WinDestroyWindow(hWndHelpFrame);
        hWndHelp = 0;
        hWndNotebook = 0;
        return 0;
    case WM_CHAR:
        // Escape closes the window as its close button does.
        if ((SHORT1FROMMP(mp1) & KC_VIRTUALKEY) && SHORT2FROMMP(mp2) == VK_ESC) {
            WinSendMsg(hwnd, WM_CLOSE, 0, 0);
            return 1;
        }
        return 0;
    case UM_BUILDHELP:
        CreateNotebook();
        CenterWindow(hWndHelpFrame);
        return 0;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

void CreateNotebook()
{
    hWndNotebook = WinCreateWindow(hWndHelp, WC_NOTEBOOK, nullptr, BKS_SPIRALBIND | BKS_ROUNDEDTABS, 0, 0, 200, 200,
                                   hWndHelp, HWND_TOP, 0, nullptr, nullptr);
    WinSendMsg(hWndNotebook, BKM_SETDIMENSIONS, MPFROM2SHORT(CX_MAJORTAB, CY_MAJORTAB), BKA_MAJORTAB);
    WinSendMsg(hWndNotebook, BKM_SETDIMENSIONS, MPFROM2SHORT(CX_MINORTAB, CY_MINORTAB), BKA_MINORTAB);
    FillPages();
    if (WinSendMsg(hWndNotebook, BKM_QUERYPAGECOUNT, 0, BKA_END) == 0)
        AddErrorPage();
    // The client follows the frame, and its WM_SIZE shows the notebook over all of it.
    WinSetWindowPos(hWndHelpFrame, HWND_TOP, 0, 0, 500, 350, SWP_SIZE);
    // Room for every topic's tab, the page-turn arrows and a few lines of text.
    WinSetMinimumClientSize(hWndHelpFrame, HELP_MIN_CX, HELP_MIN_CY);
}

void FillPages()
{
    const HINI hini = PrfOpenProfile(hab, "HELP.INI");
    if (hini == NULLHANDLE)
        return;

    // The pages run from page1 to the first one without a title, or titled "**".
    for (int iPage = 1;; iPage++) {
        char szApp[24];
        std::snprintf(szApp, sizeof szApp, "page%i", iPage);

        char szTab[CCH_TITLE * UTF8_CHAR_BYTES];
        QueryValue(hini, szApp, "TITLE", "**", szTab, sizeof szTab, CCH_TITLE);
        if (std::strcmp(szTab, "**") == 0)
            break;
        if (iPage > MAX_HELP_PAGES) {
            AddMorePage();
            break;
        }
        static char szBody[CCH_BODY * UTF8_CHAR_BYTES];   // interface thread only
        QueryValue(hini, szApp, "DATA", "", szBody, sizeof szBody, CCH_BODY);
        char szType[CCH_TYPE * UTF8_CHAR_BYTES];
        QueryValue(hini, szApp, "TYPE", "", szType, sizeof szType, CCH_TYPE);

        // Any type at all gives a major tab; its content means nothing.
        const ULONG ulPage = InsertPage((szType[0] != '\0' ? BKA_MAJOR : BKA_MINOR) | BKA_AUTOPAGESIZE);
        AttachPage(ulPage, szTab, szBody);
    }
    PrfCloseProfile(hini);
}

void AddErrorPage()
{
    const ULONG ulPage = InsertPage(BKA_MAJOR | BKA_AUTOPAGESIZE);
    char szTab[64], szBody[256];
    WinLoadString(hab, NULLHANDLE, IDS_HELPERRORTAB, sizeof szTab, szTab);
    WinLoadString(hab, NULLHANDLE, IDS_HELPERROR, sizeof szBody, szBody);
    AttachPage(ulPage, szTab, szBody);
}
