// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Seams.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "engine/Globals.h"

namespace {

void* AllocateFromHeap(AllocKind, std::size_t cbSize)
{
    return std::malloc(cbSize);
}

void ReleaseToHeap(AllocKind, void* pMemory)
{
    std::free(pMemory);
}

int RandomFromLibrary()
{
    return std::rand();
}

// Atomic only so that searches on several threads may read them while none is replaced.
std::atomic<AllocateFn> pfnCurrentAllocate{AllocateFromHeap};
std::atomic<ReleaseFn> pfnCurrentRelease{ReleaseToHeap};
std::atomic<RandomFn> pfnCurrentRandom{RandomFromLibrary};

}  // namespace

void SetAllocator(AllocateFn pfnAllocate, ReleaseFn pfnRelease)
{
    pfnCurrentAllocate.store(pfnAllocate ? pfnAllocate : AllocateFromHeap);
    pfnCurrentRelease.store(pfnRelease ? pfnRelease : ReleaseToHeap);
}

void SetRandomSource(RandomFn pfnRandom)
{
    pfnCurrentRandom.store(pfnRandom ? pfnRandom : RandomFromLibrary);
}

void* EngineAllocate(AllocKind eKind, std::size_t cbSize)
{
    return pfnCurrentAllocate.load(std::memory_order_relaxed)(eKind, cbSize);
}

void EngineRelease(AllocKind eKind, void* pMemory)
{
    if (pMemory)
        pfnCurrentRelease.load(std::memory_order_relaxed)(eKind, pMemory);
}

int DrawRandom()
{
    return pfnCurrentRandom.load(std::memory_order_relaxed)();
}

void FailAllocation(const char* pszText)
{
    ErrorMessage(pszText);
    // This can run on a thinking thread while the interface thread goes on; running the
    // static destructors under it could turn status 1 into a crash, so only flush and go.
    std::fflush(nullptr);
    std::_Exit(1);
}
