// SPDX-License-Identifier: GPL-3.0-or-later
// A growable stack of board pointers; it owns its array, not the boards.
// The programs search through FindBestMove (engine/Brain.h), on the bitboards of
// engine/Bitboard.h; this list, FindPossibleMoves, CalcStaticValue and SearchBestMove are kept
// as the plain form of the rules, which the tests and the reference search compare the fast
// search against.
#pragma once

#include <cstdint>

#include "engine/Board.h"

struct List {
    Board** ppItems;
    std::int32_t iSize;
    std::int32_t iCount;
};

// A new empty list with room for ten items; an exhausted allocation ends the program.
List* CreateList();
// Releases the list's array and record; the boards in it are not released.
void DestroyList(List* pList);
// Releases every board still in the list, then the list.
void CleanAndDestroyList(List* pList);
// Removes and returns the item added last, or null when the list is empty.
Board* GetListItem(List* pList);
// Pushes the item, growing the array by ten when it is full.
void AddItemToList(List* pList, Board* pItem);
// Shuffles the items in place with one draw of the random source per item.
void ScrambleList(List* pList);
// Moves every item of the second list onto the first in reverse order; empties the second
// list, which stays allocated.
void JoinLists(List* pFirst, List* pSecond);
