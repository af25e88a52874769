#include "tools/cli/Failures.h"

#include "engine/Notation.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>

std::string Printable(std::string_view sText)
{
    const std::string sQuoted = QuotedText(sText);   // the notation's escaping, without its quotes
    return sQuoted.substr(1, sQuoted.size() - 2);
}

int FinishOutput(int iStatus)
{
    // A failed write leaves its errno behind, and nothing after it touches errno: an
    // output already refused keeps it through this flush, which has nothing left to write.
    std::cout.flush();
    const bool bFlushed = std::fflush(stdout) == 0;
    const int iError = errno;
    if (bFlushed && !std::ferror(stdout) && std::cout.good())
        return iStatus;
    // Whatever follows is lost as well; say it once, here.
    std::fprintf(stderr, "zymora-cli: cannot write to standard output: %s\n",
                 iError ? std::strerror(iError) : "write error");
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
    try {
        if (std::current_exception())
            std::rethrow_exception(std::current_exception());
    } catch (const std::bad_alloc&) {
        std::_Exit(OutOfMemory());
    } catch (...) {
    }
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
