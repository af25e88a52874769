// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog of the game held open while a test does something else: for the cases that must
// behave the same with a modal loop running.
#pragma once

#include <functional>
#include <utility>

#include "app/Handles.h"
#include "dialogs/Ids.h"
#include "platform/Testing.h"

enum class Dialog { None, About, Options };

// Runs fn from the interface thread's loop as soon as a dialog is active.
inline void WhenDialogActive(std::function<void()> fn)
{
    if (PlatActiveDialog() == NULLHANDLE)
        PlatRunSoon([fn = std::move(fn)]() mutable { WhenDialogActive(std::move(fn)); });
    else
        fn();
}

// Asks the main window for the dialog, then runs fn from the loop once it is up (soon, for
// Dialog::None). The caller runs the loop.
inline void RunWithDialogOpen(Dialog eDialog, std::function<void()> fn)
{
    if (eDialog == Dialog::None) {
        PlatRunSoon(std::move(fn));
        return;
    }
    WinPostMsg(hWndClient, WM_COMMAND, MPFROMSHORT(eDialog == Dialog::About ? IDM_ABOUT : IDM_OPTIONS), 0);
    WhenDialogActive(std::move(fn));
}
