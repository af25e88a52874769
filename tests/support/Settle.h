// SPDX-License-Identifier: GPL-3.0-or-later
// Running the interface thread's loop from a test until something has happened.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/Testing.h"

// Delivers what is pending until fnDone says so, for at most a minute; false if it never did.
inline bool SettleUntil(const std::function<bool()>& fnDone)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!fnDone()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        PlatProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    PlatProcessEvents();
    return true;
}

// Delivers what comes for that long, whatever it is.
inline void SettleFor(std::chrono::milliseconds duration)
{
    const auto tEnd = std::chrono::steady_clock::now() + duration;
    SettleUntil([tEnd] { return std::chrono::steady_clock::now() > tEnd; });
}
