// Start-up with the computer playing both colours, then the main window is closed at once,
// while the first search runs; the program must end with status 0, without waiting for it.
#include <cstdio>

#include "app/Interface.h"
#include "engine/Globals.h"

int main()
{
    InitGlobals();
    iTypeOfPlayer[CELL_RED] = PLAYER_COMPUTER;
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    OpenInterface();
    if (iLastThread == 0) {
        std::fprintf(stderr, "the first game started no search\n");
        return 2;
    }
    WinPostMsg(hWndFrame, WM_CLOSE, 0, 0);
    RunMessageLoop();
    CloseInterface();
    return 0;
}
