// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into a program instead of the library's operator new: with ZYMORA_FAIL_NEW_FROM=N
// in the environment, the Nth allocation through new and every one after it throw
// std::bad_alloc, as when memory runs out for good. With ZYMORA_FAIL_NEW_FROM=0 nothing
// fails and the number of allocations made is written to standard error at the end (also
// when SIGTERM ends the program, for a game that has no end of its own). A test program can
// also arm the failure itself (tests/support/FailingNew.h).
#include "tests/support/FailingNew.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <signal.h>
#include <unistd.h>

namespace {

std::atomic<long> cCalls{0};
std::atomic<long> iArmedFrom{0};   // 0: not armed
std::atomic<long> iArmedOnce{0};   // 0: not armed
thread_local bool bExempt = false;

long FailFrom()
{
    static const long iFrom = [] {
        const char* pszFrom = std::getenv("ZYMORA_FAIL_NEW_FROM");
        return pszFrom ? std::atol(pszFrom) : -1;
    }();
    return iFrom;
}

void* Allocate(std::size_t cb, std::size_t cbAlign)
{
    if (!bExempt) {
        const long iCall = ++cCalls;
        const long iFrom = FailFrom();
        const long iArmed = iArmedFrom.load(std::memory_order_relaxed);
        if ((iFrom > 0 && iCall >= iFrom) || (iArmed > 0 && iCall >= iArmed) ||
            iCall == iArmedOnce.load(std::memory_order_relaxed)) {
            // As the standard operator new does when memory is out: the new-handler first.
            if (const std::new_handler pfnHandler = std::get_new_handler())
                pfnHandler();
            throw std::bad_alloc();
        }
    }
    if (cb == 0)
        cb = 1;
    void* p = cbAlign > alignof(std::max_align_t) ? std::aligned_alloc(cbAlign, (cb + cbAlign - 1) / cbAlign * cbAlign)
                                                   : std::malloc(cb);
    if (!p)
        throw std::bad_alloc();
    return p;
}

// Async-signal-safe: no stdio, no allocation.
void WriteCount()
{
    char szLine[40] = "allocations: ";
    char szDigits[24];
    int cDigits = 0;
    for (long iCount = cCalls.load(); cDigits == 0 || iCount > 0; iCount /= 10)
        szDigits[cDigits++] = static_cast<char>('0' + iCount % 10);
    std::size_t cch = 13;
    while (cDigits > 0)
        szLine[cch++] = szDigits[--cDigits];
    szLine[cch++] = '\n';
    [[maybe_unused]] const ssize_t cbWritten = write(STDERR_FILENO, szLine, cch);
}

void CountAndEnd(int)
{
    WriteCount();
    _exit(0);
}

__attribute__((constructor)) void CountOnTerm()
{
    if (FailFrom() == 0)
        signal(SIGTERM, CountAndEnd);
}

__attribute__((destructor)) void ReportCount()
{
    if (FailFrom() == 0)
        WriteCount();
}

}  // namespace

long NewCallsSoFar()
{
    return cCalls.load();
}

void FailNewFrom(long iAfterNow)
{
    iArmedFrom = cCalls.load() + iAfterNow;
}

void FailNewOnce(long iAfterNow)
{
    iArmedOnce = cCalls.load() + iAfterNow;
}

void ExemptThisThread()
{
    bExempt = true;
}

void* operator new(std::size_t cb) { return Allocate(cb, 0); }
void* operator new[](std::size_t cb) { return Allocate(cb, 0); }
void* operator new(std::size_t cb, std::align_val_t al) { return Allocate(cb, static_cast<std::size_t>(al)); }
void* operator new[](std::size_t cb, std::align_val_t al) { return Allocate(cb, static_cast<std::size_t>(al)); }

void* operator new(std::size_t cb, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(cb, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t cb, const std::nothrow_t& tag) noexcept { return operator new(cb, tag); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
