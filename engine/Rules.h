// The rules of play, the end-of-game fill, move generation and the static value.
#pragma once

#include "engine/Globals.h"
#include "engine/List.h"

int CanMovePiece(const Board* pBoard, int iRow, int iCol);
int IsMove(const Board* pBoard, int iFromRow, int iFromCol, int iToRow, int iToCol);  // 0 none, 1 grow, 2 jump
void MakeMove(Board* pBoard, int iFromRow, int iFromCol, int iToRow, int iToCol);
int IsGameOver(Board* pBoard);
Board* MakeCopyOfBoard(const Board* pBoard);

void FillEndBoard(Board* pBoard);
void FillBoardLoc(Board* pBoard, int iRow, int iCol);

List* FindPossibleMoves(const Board* pBoard);
int CalcStaticValue(Board* pBoard);
