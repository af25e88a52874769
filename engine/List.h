// A growable stack of board pointers; it owns its array, not the boards.
#pragma once

#include <cstdint>

#include "engine/Globals.h"

struct List {
    Board** ppItems;
    std::int32_t iSize;
    std::int32_t iCount;
};

List* CreateList();
void DestroyList(List* pList);
void CleanAndDestroyList(List* pList);
Board* GetListItem(List* pList);
void AddItemToList(List* pList, Board* pItem);
void ScrambleList(List* pList);
void JoinLists(List* pFirst, List* pSecond);
