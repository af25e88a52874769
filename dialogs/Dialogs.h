// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog procedures, the game-over announcement and the help window.
#pragma once

#include "platform/Platform.h"

MRESULT OptionsDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT AboutDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT GameOverDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// What the about box and the game-over dialogs do alike: centre on the screen at the start,
// close with 1 on OK and on the cancel command that Escape gives.
MRESULT OkBoxDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
void AnnounceGameOver(HWND hwndOwner);

// The help window: built on the first Help command, brought back by later ones. Its notebook's
// tabs have fixed sizes in pixels: a topic's (major) tab and a page's (minor) tab.
inline constexpr SHORT CX_MAJORTAB = 120, CY_MAJORTAB = 30;
inline constexpr SHORT CX_MINORTAB = 100, CY_MINORTAB = 30;
extern HWND hWndHelp;
extern HWND hWndHelpFrame;
extern HWND hWndNotebook;
MRESULT HelpWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
void OpenHelpWindow();   // the Help command of the main menu
// The help window's client is never smaller than this.
inline constexpr LONG HELP_MIN_CX = 400;
inline constexpr LONG HELP_MIN_CY = 290;
void CreateNotebook();
void FillPages();
void AddErrorPage();
