// SPDX-License-Identifier: GPL-3.0-or-later
// A test's child process: started with its standard error caught, given a time limit, and
// what became of it. For the cases that must end the program (memory running out) and may
// not hang it.
#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct ChildRun {
    bool bTimedOut = false;   // still running at the limit, then stopped with the setup's signal
    int iSignal = 0;          // the signal that ended it, 0 if it exited
    int iStatus = -1;         // its exit status, -1 if a signal ended it
    std::string sErr;         // its standard error
};

struct ChildSetup {
    std::filesystem::path dir;                                // where it runs; empty: here
    std::vector<std::pair<std::string, std::string>> env;     // set on top of ours
    std::chrono::milliseconds limit = std::chrono::seconds(30);
    int iStopSignal = SIGKILL;                                // sent at the limit
};

// Runs the program args[0] with args and waits for it, at most setup.limit.
ChildRun RunChild(const std::vector<std::string>& args, const ChildSetup& setup);

// The text without the offscreen platform's own remarks, which are not ours to judge.
std::string WithoutPlatformRemarks(const std::string& sText);
