// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ProgramEnd.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>

bool StandardOutputWritten(const char* pszProgram)
{
    // A failed write leaves its errno behind, and nothing after it touches errno: an
    // output already refused keeps it through this flush, which has nothing left to write.
    std::cout.flush();
    const bool bFlushed = std::fflush(stdout) == 0;
    const int iError = errno;
    if (bFlushed && !std::ferror(stdout) && std::cout.good())
        return true;
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", pszProgram,
                 iError ? std::strerror(iError) : "write error");
    return false;
}

bool EndingForWantOfMemory()
{
    try {
        if (std::current_exception())
            std::rethrow_exception(std::current_exception());
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
    }
    return false;
}

std::string UnexpectedArguments(const std::vector<std::string>& args)
{
    std::string sText = args.size() == 1 ? "The following argument was not expected:"
                                         : "The following arguments were not expected:";
    for (const std::string& sArg : args)
        sText += " " + sArg;
    return sText;
}
