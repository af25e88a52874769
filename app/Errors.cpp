// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one error box.
#include "platform/Platform.h"
#include "engine/Globals.h"

unsigned long ErrorMessage(const char* pszText)
{
    return WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, pszText, "APPLICATION ERROR", 0, MB_ENTER | MB_ICONHAND);
}
