// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's test kit: boards from the notation, a scripted random source, and memory
// through the engine's seam that is counted, held or made to fail.
#pragma once

#include <string>
#include <vector>

#include "engine/Globals.h"
#include "engine/Seams.h"

// A board in the notation ("r...g/...../...../...../g...r r"); fails the test on a malformed
// text. bFinished is as IsGameOver says.
Board BoardFromText(const std::string& sText);
std::string TextOf(const Board& board);

// The start layout of a board type and size, in a record of the caller's; MainBoard and
// iBoardType are left as they were.
Board LayOut(int iType, int iRows, int iCols);

// Replaces the shuffle's random draws for the life of the object: the scripted values in turn,
// then 0 for ever. Counts the draws.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<int> values = {});
    ~ScriptedRandom();
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;
    int Draws() const;
};

// Counts what the engine allocates and releases through its seam while the object lives.
// While held, an allocation on any thread but the one that made the object waits until
// Let() (or the end of the object): a search can be stopped at its first allocation.
class CountedMemory {
public:
    explicit CountedMemory(bool bHeld = false);
    ~CountedMemory();
    CountedMemory(const CountedMemory&) = delete;
    CountedMemory& operator=(const CountedMemory&) = delete;
    long BoardsMade() const;
    long BoardsLive() const;   // made minus released
    long ListsLive() const;    // records and item arrays made minus released
    void Hold();
    void Let();
};

// From now on every allocation of this kind fails (for death tests: the process ends).
void FailAllocationsOf(AllocKind eKind);

// Where a failure is wanted: on every thread, or only on threads other than the one that asks
// (the game's thinking threads, when the interface thread asks).
enum class FailingThreads { All, OthersOnly };

// As above, limited to the threads given.
void FailAllocationsOf(AllocKind eKind, FailingThreads eThreads);
