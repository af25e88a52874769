// Holds every search at its first allocation until the test lets it go, so that the order of
// events is the test's and not the scheduler's. Allocations on the thread that installed the
// gate (the interface thread) always pass.
#pragma once

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/Seams.h"

class SearchGate {
public:
    // Installs the gate's allocator, open; call on the interface thread while no search runs.
    static void Install()
    {
        State& s = TheState();
        s.idInterface = std::this_thread::get_id();
        SetAllocator(Allocate, Release);
    }
    static void Close() { Set(false); }
    static void Open() { Set(true); }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable opened;
        bool bOpen = true;
        std::thread::id idInterface;
    };
    static State& TheState()
    {
        static State s;
        return s;
    }
    static void Set(bool bOpen)
    {
        State& s = TheState();
        {
            std::lock_guard lock(s.mutex);
            s.bOpen = bOpen;
        }
        s.opened.notify_all();
    }
    static void* Allocate(AllocKind, std::size_t cbSize)
    {
        State& s = TheState();
        if (std::this_thread::get_id() != s.idInterface) {
            std::unique_lock lock(s.mutex);
            s.opened.wait(lock, [&s] { return s.bOpen; });
        }
        return std::malloc(cbSize);
    }
    static void Release(AllocKind, void* pMemory) { std::free(pMemory); }
};
