// SPDX-License-Identifier: GPL-3.0-or-later
// Running a modal dialog from a test: fnDrive runs inside the dialog's own loop with the
// dialog, drives it as a user would and closes it. A dialog that fnDrive leaves open is a
// failure, and is dismissed with 0xDEAD so that the test goes on.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/Testing.h"

// Returns WinDlgBox's result; *phwndSeen (when given) receives the dialog that came up, or
// NULLHANDLE when none did.
inline ULONG RunModal(PFNWP pfnDlgProc, ULONG idDlg, const std::function<void(HWND)>& fnDrive, HWND hwndOwner,
                      void* pCreateParams, HWND* phwndSeen = nullptr)
{
    HWND hwndSeen = NULLHANDLE;
    PlatRunSoon([&] {
        hwndSeen = PlatActiveDialog();
        if (hwndSeen == NULLHANDLE)
            return;
        fnDrive(hwndSeen);
        PlatRunSoon([hwndSeen] {
            if (PlatActiveDialog() == hwndSeen) {
                ADD_FAILURE() << "the dialog stayed open";
                WinDismissDlg(hwndSeen, 0xDEAD);
            }
        });
    });
    const ULONG ulResult = WinDlgBox(HWND_DESKTOP, hwndOwner, pfnDlgProc, NULLHANDLE, idDlg, pCreateParams);
    PlatProcessEvents();
    if (phwndSeen)
        *phwndSeen = hwndSeen;
    return ulResult;
}
