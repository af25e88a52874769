/*
 * Turns position text into boards and back through ParsePosition and FormatPosition, and plugs
 * test functions into the engine's seams for random draws and memory. The seams take plain
 * functions, so the script and the counters live at file level; the objects only reset and install
 * them, so two of one kind alive together would share their state.
 */
#include "tests/engine/Support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/Seams.h"
#include "tools/cli/Position.h"

unsigned long ErrorMessage(const char* pszText)
{
    std::fprintf(stderr, "%s\n", pszText);
    return 0;
}

Board BoardFromText(const std::string& sText)
{
    std::string sError;
    const auto board = ParsePosition(sText, sError);
    EXPECT_TRUE(board) << sText << ": " << sError;
    // A failed EXPECT_TRUE does not stop the test, so malformed text still yields a
    // value-initialized board.
    return board.value_or(Board{});
}

std::string TextOf(const Board& board)
{
    return FormatPosition(board);
}

namespace {

std::vector<int> scriptedValues;
std::size_t iNextValue = 0;
std::atomic<int> iDraws{0};

int DrawScripted()
{
    iDraws++;
    // A script of {3, 1} gives 3, 1, 0, 0; iDraws counts the zeros too.
    return iNextValue < scriptedValues.size() ? scriptedValues[iNextValue++] : 0;
}

std::atomic<long> iBoardsMade{0};
std::atomic<long> iBoardsReleased{0};
std::atomic<long> iListsMade{0};
std::atomic<long> iListsReleased{0};

void* CountedAllocate(AllocKind eKind, std::size_t cbSize)
{
    (eKind == AllocKind::Board ? iBoardsMade : iListsMade)++;
    return std::malloc(cbSize);
}

void CountedRelease(AllocKind eKind, void* pMemory)
{
    (eKind == AllocKind::Board ? iBoardsReleased : iListsReleased)++;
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

CountedMemory::CountedMemory()
{
    iBoardsMade = iBoardsReleased = iListsMade = iListsReleased = 0;
    SetAllocator(CountedAllocate, CountedRelease);
}

CountedMemory::~CountedMemory()
{
    SetAllocator(nullptr, nullptr);
}

long CountedMemory::BoardsMade() const
{
    return iBoardsMade;
}

long CountedMemory::BoardsLive() const
{
    // A block made before the object but released during its life pushes this below zero.
    return iBoardsMade - iBoardsReleased;
}

long CountedMemory::ListsLive() const
{
    return iListsMade - iListsReleased;
}

Board LayOut(int iType, int iRows, int iCols)
{
    Board board{};
    board.iRows = iRows;
    board.iCols = iCols;
    // InitMainBoard works through the globals, so they point at the local record only during the
    // call; left that way, MainBoard would dangle after the return.
    Board* pSaved = MainBoard;
    const int iSavedType = iBoardType;
    MainBoard = &board;
    iBoardType = iType;
    InitMainBoard();
    MainBoard = pSaved;
    iBoardType = iSavedType;
    return board;
}
