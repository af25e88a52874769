// Start-up with the computer playing both colours; the main window is closed while the first
// search is held in the middle of its work. The program must take its windows down and end
// with status 0 without waiting for the search, which is let go just as the program ends.
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "app/Interface.h"
#include "engine/Globals.h"
#include "engine/Seams.h"

namespace {

std::thread::id idInterface;
std::mutex gateMutex;
std::condition_variable gateOpened;
bool bGateOpen = false;

void* HeldAllocate(AllocKind, std::size_t cbSize)
{
    if (std::this_thread::get_id() != idInterface) {
        std::unique_lock lock(gateMutex);
        gateOpened.wait(lock, [] { return bGateOpen; });
    }
    return std::malloc(cbSize);
}

void Release(AllocKind, void* pMemory)
{
    std::free(pMemory);
}

}  // namespace

int main()
{
    idInterface = std::this_thread::get_id();
    SetAllocator(HeldAllocate, Release);
    InitGlobals();
    iTypeOfPlayer[CELL_RED] = PLAYER_COMPUTER;
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    OpenInterface();
    if (!bThinking) {
        std::fprintf(stderr, "the first game started no search\n");
        return 2;
    }
    WinPostMsg(hWndFrame, WM_CLOSE, 0, 0);
    RunMessageLoop();
    CloseInterface();
    {
        std::lock_guard lock(gateMutex);
        bGateOpen = true;
    }
    gateOpened.notify_all();
    return 0;
}
