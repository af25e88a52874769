// Helpers of the engine tests: boards from text, a scripted random source, counted memory.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "engine/Globals.h"

// "r...g/...../ r" as in zymora-cli; fails the test on a malformed text.
Board BoardFromText(const std::string& sText);
std::string TextOf(const Board& board);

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
class CountedMemory {
public:
    CountedMemory();
    ~CountedMemory();
    CountedMemory(const CountedMemory&) = delete;
    CountedMemory& operator=(const CountedMemory&) = delete;
    long BoardsMade() const;
    long BoardsLive() const;   // made minus released
    long ListsLive() const;    // records and item arrays made minus released
};

// Lays out MainBoard for a board type and size in a record owned by the test.
Board LayOut(int iType, int iRows, int iCols);
