// SPDX-License-Identifier: GPL-3.0-or-later
// Threads: the entry runs at once on a new, detached thread with a generous stack.
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/Platform.h"
#include "platform/Testing.h"

namespace {

// The search recurses and the error path shows a message box; sanitizers need more still.
constexpr std::size_t kMinStack = 8u << 20;

struct Start {
    PFNTHREAD pfn;
    ULONG param;
};

void* ThreadMain(void* pv)
{
    std::unique_ptr<Start> pStart(static_cast<Start*>(pv));
    pStart->pfn(pStart->param);
    return nullptr;
}

std::atomic<TID> g_tidNext{2};   // 1 is the interface thread
std::atomic<ULONG> g_cFailuresToCome{0};

bool FailThisOne()
{
    ULONG c = g_cFailuresToCome.load();
    while (c > 0 && !g_cFailuresToCome.compare_exchange_weak(c, c - 1)) {
    }
    return c > 0;
}

}  // namespace

void PlatFailThreadCreations(ULONG cFailures)
{
    g_cFailuresToCome = cFailures;
}

ULONG DosCreateThread(TID* ptid, PFNTHREAD pfn, ULONG param, ULONG, ULONG cbStack)
{
    constexpr ULONG kErrorInvalidParameter = 87, kErrorNoThreads = 164;
    if (!pfn)
        return kErrorInvalidParameter;
    if (FailThisOne())
        return kErrorNoThreads;
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return kErrorNoThreads;
    pthread_attr_setstacksize(&attr, std::max<std::size_t>(cbStack, kMinStack));
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    auto pStart = std::make_unique<Start>(Start{pfn, param});
    pthread_t thread{};
    int rc = pthread_create(&thread, &attr, ThreadMain, pStart.get());
    pthread_attr_destroy(&attr);
    if (rc != 0)
        return kErrorNoThreads;
    pStart.release();
    if (ptid)
        *ptid = g_tidNext++;
    return 0;
}
