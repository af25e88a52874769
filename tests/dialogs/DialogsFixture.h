// SPDX-License-Identifier: GPL-3.0-or-later
// Running a modal dialog from a test: the test's code runs inside the dialog's own loop,
// drives its controls as a user would, and closes it.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "app/Interface.h"
#include "engine/Globals.h"
#include "platform/Testing.h"
#include "tests/support/RunModal.h"

// Runs template idDlg with pfnDlgProc; fnDrive gets the dialog while it is up.
inline ULONG RunDialog(PFNWP pfnDlgProc, ULONG idDlg, const std::function<void(HWND)>& fnDrive,
                       HWND hwndOwner = HWND_DESKTOP)
{
    HWND hwndSeen = NULLHANDLE;
    const ULONG ulResult = RunModal(pfnDlgProc, idDlg, fnDrive, hwndOwner, nullptr, &hwndSeen);
    EXPECT_NE(hwndSeen, NULLHANDLE) << "no dialog came up for " << idDlg;
    return ulResult;
}

inline void Click(HWND hwndDlg, ULONG id)
{
    WinSendDlgItemMsg(hwndDlg, id, BM_CLICK, 0, 0);
}

inline bool Checked(HWND hwndDlg, ULONG id)
{
    return WinSendDlgItemMsg(hwndDlg, id, BM_QUERYCHECK, 0, 0) != 0;
}

inline LONG SpinValue(HWND hwndDlg, ULONG id)
{
    LONG l = -1;
    WinSendDlgItemMsg(hwndDlg, id, SPBM_QUERYVALUE, MPFROMP(&l), 0);
    return l;
}
