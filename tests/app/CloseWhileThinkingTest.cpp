// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up with the computer playing both colours; the main window is closed while the first
// search is held in the middle of its work. The program must take its windows down and end
// with status 0 without waiting for the search, which is let go just as the program ends.
#include <cstdio>

#include "app/Interface.h"
#include "engine/Globals.h"
#include "tests/support/EngineKit.h"
#include "tests/support/GameSetup.h"

int main()
{
    CountedMemory memory(true);   // the thinking thread waits at its first allocation
    SetUpGame({.iRedPlayer = PLAYER_COMPUTER, .iGreenPlayer = PLAYER_COMPUTER});
    OpenInterface();
    if (!bThinking) {
        std::fprintf(stderr, "the first game started no search\n");
        return 2;
    }
    WinPostMsg(hWndFrame, WM_CLOSE, 0, 0);
    RunMessageLoop();
    CloseInterface();
    memory.Let();
    return 0;
}
