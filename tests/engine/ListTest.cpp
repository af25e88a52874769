// SPDX-License-Identifier: GPL-3.0-or-later
// The board list: a stack that grows by ten, joins and shuffles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/List.h"
#include "engine/Rules.h"
#include "tests/support/EngineKit.h"

namespace {

// Distinct fake items; the list never looks inside them.
Board aItems[32];

// Copies the item pointers from the bottom of the stack to the top and leaves the list as it was.
// The last element is the one GetListItem would return next.
std::vector<Board*> Contents(const List* pList)
{
    return std::vector<Board*>(pList->ppItems, pList->ppItems + pList->iCount);
}

// Pushes the numbered items in the order given, so the last one ends on top. The caller destroys
// the list.
List* ListOf(std::initializer_list<int> items)
{
    List* pList = CreateList();
    for (const int i : items)
        AddItemToList(pList, &aItems[i]);
    return pList;
}

TEST(List, GrowsByTenItems)
{
    List* pList = CreateList();
    EXPECT_EQ(pList->iSize, 10);
    EXPECT_EQ(pList->iCount, 0);
    // Twenty-one items are the fewest that force two enlargements: the 11th item takes the size
    // from 10 to 20, the 21st from 20 to 30. A list that is exactly full does not grow yet.
    for (int i = 0; i < 21; i++) {
        AddItemToList(pList, &aItems[i]);
        EXPECT_EQ(pList->iSize, i < 10 ? 10 : i < 20 ? 20 : 30) << "after " << i + 1 << " items";
    }
    EXPECT_EQ(pList->iCount, 21);
    // The pointers stored before each enlargement must have been carried over in order.
    for (int i = 0; i < 21; i++)
        EXPECT_EQ(pList->ppItems[i], &aItems[i]);
    DestroyList(pList);
}

TEST(List, PopsInReverseOrderThenNull)
{
    List* pList = ListOf({0, 1, 2});
    EXPECT_EQ(GetListItem(pList), &aItems[2]);
    EXPECT_EQ(GetListItem(pList), &aItems[1]);
    EXPECT_EQ(GetListItem(pList), &aItems[0]);
    // Popping an empty list gives null and leaves the count at zero instead of going below it.
    // Loops that drain a list rely on this to stop.
    EXPECT_EQ(GetListItem(pList), nullptr);
    EXPECT_EQ(pList->iCount, 0);
    DestroyList(pList);
}

TEST(List, JoinPutsTheSecondOnTopReversed)
{
    List* pFirst = ListOf({2, 3, 4});   // C, D, E
    List* pSecond = ListOf({0, 1});     // A, B
    // Items are popped from the second list and pushed on the first: B goes over first, then A,
    // which ends on top.
    JoinLists(pFirst, pSecond);
    EXPECT_EQ(Contents(pFirst), (std::vector<Board*>{&aItems[2], &aItems[3], &aItems[4], &aItems[1], &aItems[0]}));
    EXPECT_EQ(pSecond->iCount, 0);
    EXPECT_EQ(GetListItem(pFirst), &aItems[0]);
    DestroyList(pFirst);
    // Joining empties the second list but does not release it, so both need destroying.
    DestroyList(pSecond);
}

// A shuffle with its random draws laid down: the starting order, the order expected from bottom to
// top, and how many draws it must take. With no draws given, each draw is zero.
struct ScrambleCase {
    std::vector<int> draws;
    std::vector<int> items;
    std::vector<int> expected;
    int iDraws;
};

void PrintTo(const ScrambleCase& tc, std::ostream* pOut)
{
    *pOut << tc.items.size() << " items";
}

// Names go by position, so this array must keep the order and number of the cases listed below.
std::string ScrambleName(const testing::TestParamInfo<ScrambleCase>& caseInfo)
{
    const char* const apszNames[] = {"WorkedExample", "AlwaysZero", "Empty", "OneItem"};
    return apszNames[caseInfo.index];
}

class Scramble : public testing::TestWithParam<ScrambleCase> {};

TEST_P(Scramble, Orders)
{
    const auto& tc = GetParam();
    // The script has to be in place before the shuffle draws from it.
    ScriptedRandom random(tc.draws);
    List* pList = CreateList();
    for (const int i : tc.items)
        AddItemToList(pList, &aItems[i]);
    ScrambleList(pList);
    std::vector<Board*> expected;
    for (const int i : tc.expected)
        expected.push_back(&aItems[i]);
    EXPECT_EQ(Contents(pList), expected);
    EXPECT_EQ(random.Draws(), tc.iDraws);
    DestroyList(pList);
}

// One draw is taken per item, even for a single item that cannot move. A draw may exceed the
// number of items, as 4 and 6 do with three, and still selects a valid place.
INSTANTIATE_TEST_SUITE_P(List, Scramble,
                         testing::Values(ScrambleCase{{4, 6, 2}, {0, 1, 2}, {1, 0, 2}, 3},        // A,B,C -> B,A,C
                                         ScrambleCase{{}, {0, 1, 2, 3}, {1, 2, 3, 0}, 4},         // always 0
                                         ScrambleCase{{}, {}, {}, 0},                             // no draw
                                         ScrambleCase{{5}, {7}, {7}, 1}),                         // one draw, unchanged
                         ScrambleName);

TEST(List, DestroyReleasesNoBoardCleanReleasesAll)
{
    CountedMemory memory;
    const Board start = LayOut(BOARD_STANDARD, 7, 7);
    List* pKept = CreateList();
    List* pCleaned = CreateList();
    // Twelve boards a list, so that both have grown past their first ten places before they are
    // released.
    for (int i = 0; i < 12; i++) {
        AddItemToList(pKept, MakeCopyOfBoard(&start));
        AddItemToList(pCleaned, MakeCopyOfBoard(&start));
    }
    // The pointers are saved first, because the list's own array is gone after DestroyList while
    // the boards live on.
    std::vector<Board*> kept = Contents(pKept);
    DestroyList(pKept);
    EXPECT_EQ(memory.BoardsLive(), 24);
    CleanAndDestroyList(pCleaned);
    // Of the 24 boards, the 12 in the cleaned list are gone; the other 12 are still the test's to
    // free.
    EXPECT_EQ(memory.BoardsLive(), 12);
    EXPECT_EQ(memory.ListsLive(), 0);
    for (Board* pBoard : kept)
        FreeBoard(pBoard);
}

}  // namespace
