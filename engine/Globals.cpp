// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Globals.h"

#include <cstdlib>
#include <ctime>

#include "engine/Seams.h"

// Holds the game state that the interface and thinking threads share, and lays out new games in
// it. InitGlobals creates the board record, sets its size and publishes it in MainBoard;
// InitMainBoard then reads the size back through that pointer, so it can only run afterwards. Each
// layout empties the grid, places the corner pieces, adds the walls and resets the per-game flags.
BoardPointer MainBoard;
int iBoardType = BOARD_STANDARD;
std::atomic<std::int32_t> iSearchDepth{0};
int iTypeOfPlayer[3] = {0, PLAYER_HUMAN, PLAYER_COMPUTER};
std::atomic<std::int32_t> bGameOver{0};
std::atomic<std::int32_t> bThinking{0};
std::atomic<std::uint32_t> iLastThread{0};
std::atomic<std::uint32_t> bThreadDie{0};
std::uint32_t ThinkingThreadID = 0;

namespace {

void PlaceWalls(Board* pBoard, int iType)
{
    const int R = pBoard->iRows;
    const int C = pBoard->iCols;
    switch (iType) {
    case BOARD_COURTYARD:
        for (int r = R - 2; r >= 1; r--) {
            SetCellAt(pBoard, r, 1, CELL_WALL);
            SetCellAt(pBoard, r, C - 2, CELL_WALL);
        }
        for (int c = C - 2; c >= 1; c--) {
            SetCellAt(pBoard, 1, c, CELL_WALL);
            SetCellAt(pBoard, R - 2, c, CELL_WALL);
        }
        break;
    case BOARD_ARENA:
        // Each pass puts one wall of a three-cell diagonal at every corner. On 7 by 7 the corner
        // at row 0, column 0 gets (0,2), (1,1) and (2,0), and its piece stays inside them.
        for (int k = 0; k <= 2; k++) {
            const int j = 2 - k;
            SetCellAt(pBoard, k, j, CELL_WALL);
            SetCellAt(pBoard, R - 1 - k, j, CELL_WALL);
            SetCellAt(pBoard, k, C - 1 - j, CELL_WALL);
            SetCellAt(pBoard, R - 1 - k, C - 1 - j, CELL_WALL);
        }
        break;
    case BOARD_PASTURES: {
        // On an odd size h and R - 1 - h are the same row, 3 and 3 for seven rows; on an even size
        // the wall is two rows thick, 4 and 3 for eight.
        const int h = R / 2;
        const int w = C / 2;
        for (int j = 0; j < C / 3; j++) {
            SetCellAt(pBoard, h, j, CELL_WALL);
            SetCellAt(pBoard, R - 1 - h, j, CELL_WALL);
            SetCellAt(pBoard, h, C - 1 - j, CELL_WALL);
            SetCellAt(pBoard, R - 1 - h, C - 1 - j, CELL_WALL);
        }
        for (int i = 0; i < R / 3; i++) {
            SetCellAt(pBoard, i, w, CELL_WALL);
            SetCellAt(pBoard, i, C - 1 - w, CELL_WALL);
            SetCellAt(pBoard, R - 1 - i, w, CELL_WALL);
            SetCellAt(pBoard, R - 1 - i, C - 1 - w, CELL_WALL);
        }
        break;
    }
    default:   // BOARD_STANDARD and anything unknown: an open board
        break;
    }
}

}  // namespace

void InitGlobals()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    auto* pBoard = static_cast<Board*>(EngineAllocate(AllocKind::Board, sizeof(Board)));
    if (!pBoard)
        FailAllocation("Memory Allocation Error in module GLOBALS");
    *pBoard = Board{};
    pBoard->iRows = 7;
    pBoard->iCols = 7;
    MainBoard = pBoard;
    InitMainBoard();
}

void InitMainBoard()
{
    // Loaded once, so the whole layout goes to one record even if MainBoard is replaced meanwhile.
    Board* pBoard = MainBoard;
    const int R = pBoard->iRows;
    const int C = pBoard->iCols;
    for (int r = 0; r < R; r++) {
        for (int c = 0; c < C; c++)
            SetCellAt(pBoard, r, c, CELL_EMPTY);
    }
    SetCellAt(pBoard, 0, C - 1, CELL_RED);
    SetCellAt(pBoard, R - 1, 0, CELL_RED);
    SetCellAt(pBoard, 0, 0, CELL_GREEN);
    SetCellAt(pBoard, R - 1, C - 1, CELL_GREEN);
    PlaceWalls(pBoard, iBoardType);
    pBoard->iToMove = CELL_RED;
    pBoard->bFinished = 0;
    // A value found for the previous position does not fit the new layout.
    pBoard->bValueKnown = 0;
    bGameOver = 0;
}

void FreeBoard(Board* pBoard)
{
    EngineRelease(AllocKind::Board, pBoard);
}
