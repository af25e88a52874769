// SPDX-License-Identifier: GPL-3.0-or-later
// An exhausted allocation names its module and ends the program with status 1.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Brain.h"
#include "engine/List.h"
#include "engine/Rules.h"
#include "tests/support/EngineKit.h"

namespace {

using AllocationDeathTest = testing::Test;

TEST_F(AllocationDeathTest, InitGlobals)
{
    // EXPECT_EXIT runs the block in a child process and matches the pattern against its stderr.
    // Making allocations fail inside the block therefore leaves this process alone, and a block
    // that returns without exiting fails the test.
    EXPECT_EXIT(
        {
            FailAllocationsOf(AllocKind::Board);
            InitGlobals();
        },
        testing::ExitedWithCode(1), "^Memory Allocation Error in module GLOBALS\n$");
}

TEST_F(AllocationDeathTest, MakeCopyOfBoard)
{
    // Laid out before the block, while boards can still be allocated.
    const Board board = LayOut(BOARD_STANDARD, 7, 7);
    EXPECT_EXIT(
        {
            FailAllocationsOf(AllocKind::Board);
            MakeCopyOfBoard(&board);
        },
        testing::ExitedWithCode(1), "^Memory Allocation Error in Module RULES\n$");
}

TEST_F(AllocationDeathTest, CreateListRecord)
{
    EXPECT_EXIT(
        {
            FailAllocationsOf(AllocKind::ListRecord);
            CreateList();
        },
        testing::ExitedWithCode(1), "^Memory Allocation Error in module List!\n$");
}

TEST_F(AllocationDeathTest, CreateListItems)
{
    // CreateList makes two allocations, the record and its items. Here the record succeeds and the
    // second one fails, with the same message.
    EXPECT_EXIT(
        {
            FailAllocationsOf(AllocKind::ListItems);
            CreateList();
        },
        testing::ExitedWithCode(1), "^Memory Allocation Error in module List!\n$");
}

TEST_F(AllocationDeathTest, GrowingAList)
{
    static Board aItems[10];
    List* pList = CreateList();
    // Ten items go in while allocation works, so that the eleventh, in the block, is the one that
    // needs more room. The count must follow the list's starting capacity.
    for (Board& item : aItems)
        AddItemToList(pList, &item);
    EXPECT_EXIT(
        {
            FailAllocationsOf(AllocKind::ListItems);
            AddItemToList(pList, &aItems[0]);
        },
        testing::ExitedWithCode(1), "^Memory Allocation Error in module List!\n$");
    // The eleventh add happened in the child, so this list still holds ten items.
    DestroyList(pList);
}

TEST_F(AllocationDeathTest, DuringASearch)
{
    const Board board = LayOut(BOARD_STANDARD, 7, 7);
    iSearchDepth = 2;
    // The message is the one from MakeCopyOfBoard, so the failure deep in a search ends the
    // program there instead of returning a move.
    EXPECT_EXIT(
        {
            FailAllocationsOf(AllocKind::Board);
            FindBestMove(&board);
        },
        testing::ExitedWithCode(1), "^Memory Allocation Error in Module RULES\n$");
}

}  // namespace
