// SPDX-License-Identifier: GPL-3.0-or-later
// The board list as first written, so that the yardstick stays the same however the engine's
// own list is tuned.
#include <cstring>

#include "engine/Seams.h"
#include "tests/reference/ReferenceSearch.h"

namespace reference {

namespace {

// A list is a growing stack of board pointers: items are added at the end and taken from the end,
// so the last one in is the first one out. It owns its record and its item array but not the
// boards, which stay with the caller. Memory comes and goes through the engine's allocation seam,
// and a failed allocation is reported to FailAllocation.
constexpr int LIST_STEP = 10;

Board** AllocateItems(int iSize)
{
    void* pMemory = EngineAllocate(AllocKind::ListItems, sizeof(Board*) * static_cast<std::size_t>(iSize));
    if (!pMemory)
        FailAllocation("Memory Allocation Error in module List!");
    return static_cast<Board**>(pMemory);
}

}  // namespace

List* CreateList()
{
    auto* pList = static_cast<List*>(EngineAllocate(AllocKind::ListRecord, sizeof(List)));
    if (!pList)
        FailAllocation("Memory Allocation Error in module List!");
    pList->ppItems = AllocateItems(LIST_STEP);
    pList->iSize = LIST_STEP;
    pList->iCount = 0;
    return pList;
}

// Boards still in the list are not freed, so the caller has to take them out first.
void DestroyList(List* pList)
{
    EngineRelease(AllocKind::ListItems, pList->ppItems);
    EngineRelease(AllocKind::ListRecord, pList);
}

Board* GetListItem(List* pList)
{
    if (pList->iCount < 1)
        return nullptr;
    pList->iCount--;
    return pList->ppItems[pList->iCount];
}

void AddItemToList(List* pList, Board* pItem)
{
    // Full when the count reaches the size: the eleventh item moves the ten before it into an
    // array of 20.
    if (pList->iSize <= pList->iCount) {
        Board** ppGrown = AllocateItems(pList->iSize + LIST_STEP);
        std::memcpy(ppGrown, pList->ppItems, sizeof(Board*) * static_cast<std::size_t>(pList->iCount));
        EngineRelease(AllocKind::ListItems, pList->ppItems);
        pList->ppItems = ppGrown;
        pList->iSize += LIST_STEP;
    }
    pList->ppItems[pList->iCount] = pItem;
    pList->iCount++;
}

void ScrambleList(List* pList)
{
    const int n = pList->iCount;
    for (int i = n - 1; i >= 0; i--) {
        // Drawn from the whole list at each position, so n items take exactly n draws. Another
        // range or number of draws would change the order a given sequence produces.
        const int j = DrawRandom() % n;
        if (j != i) {
            Board* pSwap = pList->ppItems[i];
            pList->ppItems[i] = pList->ppItems[j];
            pList->ppItems[j] = pSwap;
        }
    }
}

// Moving from end to end reverses the second list: a joined with b, c becomes a, c, b. The second
// list is left empty but not destroyed.
void JoinLists(List* pFirst, List* pSecond)
{
    while (Board* pItem = reference::GetListItem(pSecond))
        reference::AddItemToList(pFirst, pItem);
}

}  // namespace reference
