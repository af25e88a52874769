// SPDX-License-Identifier: GPL-3.0-or-later
// A growable stack of board pointers, grown ten items at a time.
#include "engine/List.h"

#include <cstdint>
#include <cstring>

#include "engine/Globals.h"
#include "engine/Scramble.h"
#include "engine/Seams.h"

namespace {

// Keeps board pointers in a separately allocated array, with the live items at indexes 0 to iCount
// - 1 and iCount never above iSize. Pushing and popping both work at the iCount end. Emptying and
// joining lists pop until they get null, so a null item must not be stored: it would end those
// loops early.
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

void DestroyList(List* pList)
{
    // The array goes first, because its address is read from the record.
    EngineRelease(AllocKind::ListItems, pList->ppItems);
    EngineRelease(AllocKind::ListRecord, pList);
}

void CleanAndDestroyList(List* pList)
{
    while (Board* pBoard = GetListItem(pList))
        FreeBoard(pBoard);
    DestroyList(pList);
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
    // With ten items in ten slots, the eleventh push allocates twenty, copies ten pointers and
    // then releases the old array.
    if (pList->iSize <= pList->iCount) {
        // Resized through the allocation seam: a new array, the old contents, the old array released.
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
    // Passes the count, not the capacity, since slots past iCount hold no live item.
    ScrambleItems(pList->ppItems, pList->iCount);
}

void JoinLists(List* pFirst, List* pSecond)
{
    // Joining [b, c] onto [a] gives [a, c, b], so b is popped next. The lists must be distinct:
    // one list popped and pushed in turn would never run empty.
    while (Board* pItem = GetListItem(pSecond))
        AddItemToList(pFirst, pItem);
}
