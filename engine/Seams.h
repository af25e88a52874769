// SPDX-License-Identifier: GPL-3.0-or-later
// The two places through which the engine reaches the outside world besides ErrorMessage:
// memory for boards and lists, and the random draws of the shuffle. Tests and tools replace
// them (a failing allocator, a counting allocator, a generator that always answers 0).
// Replace them only while no search runs.
#pragma once

#include <cstddef>

enum class AllocKind { Board, ListRecord, ListItems };

using AllocateFn = void* (*)(AllocKind eKind, std::size_t cbSize);   // null means exhausted
using ReleaseFn = void (*)(AllocKind eKind, void* pMemory);
using RandomFn = int (*)();                                           // never negative

// Null restores the defaults: malloc/free, and std::rand.
void SetAllocator(AllocateFn pfnAllocate, ReleaseFn pfnRelease);
void SetRandomSource(RandomFn pfnRandom);

void* EngineAllocate(AllocKind eKind, std::size_t cbSize);
void EngineRelease(AllocKind eKind, void* pMemory);
int DrawRandom();

// Shows the text with ErrorMessage and ends the program with status 1.
[[noreturn]] void FailAllocation(const char* pszText);
