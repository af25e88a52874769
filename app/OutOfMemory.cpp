// SPDX-License-Identifier: GPL-3.0-or-later
// The game's end when memory runs out where no code of ours can handle it: linked into the
// game (and into the test programs that run it with an operator new that fails), installed
// before anything else runs.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/OutOfMemory.h"

#include "app/Handles.h"
#include "dialogs/Ids.h"
#include "engine/Globals.h"
#include "engine/ProgramEnd.h"

namespace {

// Once, whichever end comes first: the error box's own allocations may fail too, and reach
// the start-up's new-handler.
void WriteOutOfMemoryLine()
{
    static std::atomic<bool> bWritten{false};
    if (bWritten.exchange(true))
        return;
    std::fflush(stdout);
    std::fputs("zymora: Memory Allocation Error (out of memory)\n", stderr);
}

// Memory ran out where no code of ours could handle it (an exception has nowhere to go): one
// line on standard error, the error box as well once the windows are up (if it can still be
// made), status 1. Anything else left unhandled is a fault of ours and aborts as usual.
[[noreturn]] void EndOnUncaughtException()
{
    static std::atomic<bool> bEnding{false};
    if (bEnding.exchange(true))
        std::_Exit(1);   // again, from the box or another thread: the line is out already
    if (!EndingForWantOfMemory())
        std::abort();
    WriteOutOfMemoryLine();
    if (hab != NULLHANDLE) {
        try {
            char szText[128];
            WinLoadString(NULLHANDLE, NULLHANDLE, IDS_NOMEMORY, sizeof szText, szText);
            ErrorMessage(szText);
        } catch (...) {
        }
    }
    std::_Exit(1);
}

void InstallTerminateHandler()
{
    std::set_terminate(EndOnUncaughtException);
}

// Before the libraries' static objects, some of which allocate (Qt's, CLI11's).
[[maybe_unused]] __attribute__((section(".preinit_array"), used)) void (*const pfnInstallFirst)() =
    InstallTerminateHandler;

}  // namespace

void EndAtStartUpForWantOfMemory()
{
    WriteOutOfMemoryLine();
    std::_Exit(1);
}
