// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player's search as first written: every successor a full copy of the board made
// by the plain move rules, full-width negamax without pruning. The fast search in engine/ must
// give exactly its results; it is linked only into tests and benchmarks.
#pragma once

#include "engine/Brain.h"
#include "engine/List.h"

namespace reference {

// As the engine's functions of the same names, computed the plain way; the random draws go
// through the same seam, so scripted draws reach both searches alike.
void MakeMove(Board* pBoard, int iFromRow, int iFromCol, int iToRow, int iToCol);
int IsGameOver(Board* pBoard);
List* FindPossibleMoves(const Board* pBoard);
int CalcStaticValue(Board* pBoard);
int SearchBestMove(Board* pBoard, int iDepth);
Board* FindBestMoveObserved(const Board* pBoard, const MoveObserver& fnWeighed);

// The board list the plain search builds its successors in; its lists are the engine's
// records, through the same allocation seam, so the engine's list functions read them too.
List* CreateList();
void DestroyList(List* pList);
Board* GetListItem(List* pList);
void AddItemToList(List* pList, Board* pItem);
void ScrambleList(List* pList);
void JoinLists(List* pFirst, List* pSecond);

}  // namespace reference
