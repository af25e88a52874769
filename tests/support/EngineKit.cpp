// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/EngineKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/Notation.h"

// Turns notation into boards and back, lays out start positions, and swaps the engine's random
// source and allocator for test versions. The scripted values, counters, gate and failure settings
// are file-level state shared by all instances, so a second ScriptedRandom or CountedMemory alive
// at once would overwrite the first one's. Each installer sets its state before handing its
// functions to the engine, which may call the allocator from other threads.
Board BoardFromText(const std::string& sText)
{
    std::string sError;
    const auto board = ParsePosition(sText, sError);
    EXPECT_TRUE(board) << sText << ": " << sError;
    // EXPECT_TRUE lets the test run on, so a failed parse yields a zeroed board here.
    return board.value_or(Board{});
}

std::string TextOf(const Board& board)
{
    return FormatPosition(board);
}

Board LayOut(int iType, int iRows, int iCols)
{
    Board board{};
    board.iRows = iRows;
    board.iCols = iCols;
    Board* pSaved = MainBoard;
    const int iSavedType = iBoardType;
    // InitMainBoard works on the globals, so they describe the local board for the call and are
    // put back before it goes out of scope.
    MainBoard = &board;
    iBoardType = iType;
    InitMainBoard();
    MainBoard = pSaved;
    iBoardType = iSavedType;
    return board;
}

namespace {

std::vector<int> scriptedValues;
std::size_t iNextValue = 0;
std::atomic<int> iDraws{0};

int DrawScripted()
{
    iDraws++;
    // With values {3, 1}, four draws give 3, 1, 0, 0 and Draws() returns 4.
    return iNextValue < scriptedValues.size() ? scriptedValues[iNextValue++] : 0;
}

std::atomic<long> iBoardsMade{0};
std::atomic<long> iBoardsReleased{0};
std::atomic<long> iListsMade{0};
std::atomic<long> iListsReleased{0};

std::thread::id idOwner;
std::mutex gateMutex;
std::condition_variable gateOpened;
bool bGateOpen = true;

void SetGate(bool bOpen)
{
    {
        std::lock_guard lock(gateMutex);
        bGateOpen = bOpen;
    }
    gateOpened.notify_all();
}

void* CountedAllocate(AllocKind eKind, std::size_t cbSize)
{
    // The owner passes without waiting, since it would otherwise block before it could call Let().
    // A held allocation is counted after the gate opens, so BoardsMade() leaves it out until then.
    if (std::this_thread::get_id() != idOwner) {
        std::unique_lock lock(gateMutex);
        gateOpened.wait(lock, [] { return bGateOpen; });
    }
    (eKind == AllocKind::Board ? iBoardsMade : iListsMade)++;
    return std::malloc(cbSize);
}

void CountedRelease(AllocKind eKind, void* pMemory)
{
    (eKind == AllocKind::Board ? iBoardsReleased : iListsReleased)++;
    std::free(pMemory);
}

// Set while searches may run (the engine reads its seam without ordering): atomic.
std::atomic<AllocKind> eFailing{AllocKind::Board};
std::atomic<std::thread::id> idSpared;   // the thread that does not fail; default: none

void* FailOneKind(AllocKind eKind, std::size_t cbSize)
{
    const bool bFails = eKind == eFailing && std::this_thread::get_id() != idSpared;
    return bFails ? nullptr : std::malloc(cbSize);
}

void PlainRelease(AllocKind, void* pMemory)
{
    std::free(pMemory);
}

}  // namespace

ScriptedRandom::ScriptedRandom(std::vector<int> values)
{
    scriptedValues = std::move(values);
    iNextValue = 0;
    iDraws = 0;
    SetRandomSource(DrawScripted);
}

ScriptedRandom::~ScriptedRandom()
{
    SetRandomSource(nullptr);
}

int ScriptedRandom::Draws() const
{
    return iDraws;
}

CountedMemory::CountedMemory(bool bHeld)
{
    iBoardsMade = iBoardsReleased = iListsMade = iListsReleased = 0;
    idOwner = std::this_thread::get_id();
    SetGate(!bHeld);
    SetAllocator(CountedAllocate, CountedRelease);
}

CountedMemory::~CountedMemory()
{
    // Opens the gate first, so threads still waiting in CountedAllocate can go on.
    SetGate(true);
    SetAllocator(nullptr, nullptr);
}

long CountedMemory::BoardsMade() const
{
    return iBoardsMade;
}

long CountedMemory::BoardsLive() const
{
    return iBoardsMade - iBoardsReleased;
}

long CountedMemory::ListsLive() const
{
    return iListsMade - iListsReleased;
}

void CountedMemory::Hold()
{
    SetGate(false);
}

void CountedMemory::Let()
{
    SetGate(true);
}

void FailAllocationsOf(AllocKind eKind)
{
    FailAllocationsOf(eKind, FailingThreads::All);
}

void FailAllocationsOf(AllocKind eKind, FailingThreads eThreads)
{
    eFailing = eKind;
    // A default id equals no running thread's, so with All no thread is spared.
    idSpared = eThreads == FailingThreads::OthersOnly ? std::this_thread::get_id() : std::thread::id();
    SetAllocator(FailOneKind, PlainRelease);
}
