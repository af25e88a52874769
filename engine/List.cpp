// A growable stack of board pointers, grown ten items at a time.
#include "engine/List.h"

#include <cstdint>
#include <cstring>

#include "engine/Globals.h"
#include "engine/Seams.h"

namespace {

constexpr int LIST_STEP = 10;

__extension__ typedef unsigned __int128 Wide;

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

// Every position draws its partner from the whole list: not a uniform shuffle, and the
// computer's choice among equal moves depends on exactly this sequence of draws.
void ScrambleList(List* pList)
{
    const int n = pList->iCount;
    if (n < 1)
        return;
    // The remainder by n without a division: exact for every draw below 2^32 (Lemire's fastmod).
    const std::uint64_t uInverse = UINT64_MAX / static_cast<std::uint32_t>(n) + 1;
    for (int i = n - 1; i >= 0; i--) {
        const std::uint64_t uFraction = uInverse * static_cast<std::uint32_t>(DrawRandom());
        const auto j = static_cast<int>((static_cast<Wide>(uFraction) * static_cast<std::uint32_t>(n)) >> 64);
        if (j != i) {
            Board* pSwap = pList->ppItems[i];
            pList->ppItems[i] = pList->ppItems[j];
            pList->ppItems[j] = pSwap;
        }
    }
}

void JoinLists(List* pFirst, List* pSecond)
{
    while (Board* pItem = GetListItem(pSecond))
        AddItemToList(pFirst, pItem);
}
