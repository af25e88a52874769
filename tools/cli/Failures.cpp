// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cli/Failures.h"

#include "engine/Notation.h"
#include "engine/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

bool OutputTaken()
{
    // Whatever follows is lost as well; said once.
    static bool bRefused = false;
    if (!bRefused && !StandardOutputWritten("zymora-cli"))
        bRefused = true;
    return !bRefused;
}

int FinishOutput(int iStatus)
{
    if (OutputTaken())
        return iStatus;
    return iStatus == 0 ? 1 : iStatus;
}

int OutOfMemory()
{
    std::fflush(stdout);
    std::fputs("zymora-cli: out of memory\n", stderr);
    return 1;
}

namespace {

[[noreturn]] void EndOnUncaughtException()
{
    if (EndingForWantOfMemory())
        std::_Exit(OutOfMemory());
    std::fputs("zymora-cli: internal error: an exception was not handled\n", stderr);
    std::_Exit(1);
}

}  // namespace

void EndUncaughtExceptionsCleanly()
{
    std::set_terminate(EndOnUncaughtException);
}

namespace {

// Before the other static objects of the program, some of which allocate (CLI11's validators).
struct InstallFirst {
    InstallFirst() { EndUncaughtExceptionsCleanly(); }
} const installFirst __attribute__((init_priority(101)));

}  // namespace
