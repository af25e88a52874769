// SPDX-License-Identifier: GPL-3.0-or-later
// Without a display the program says so in one line and ends with status 1.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/Platform.h"
#include "platform/startup/XDisplay.h"

namespace {

// Lets the process map only cbMore bytes beyond what it has mapped now.
void LimitAddressSpace(unsigned long long cbMore)
{
    unsigned long long cPages = 0;
    std::FILE* pFile = std::fopen("/proc/self/statm", "r");
    ASSERT_TRUE(pFile && std::fscanf(pFile, "%llu", &cPages) == 1);
    std::fclose(pFile);
    const rlimit limit{cPages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) + cbMore, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
}

// Ends the process after fn: with status 3 and "out of memory" on standard error when fn threw
// std::bad_alloc, else with status 0.
[[noreturn]] void EndAfter(void (*fn)())
{
    try {
        fn();
    } catch (const std::bad_alloc&) {
        std::fputs("out of memory\n", stderr);
        std::_Exit(3);
    }
    std::_Exit(0);
}

}  // namespace

// Qt's start-up does not survive memory running out: without room for it, the layer does not
// start and memory has run out (the program's end for that says so), whatever the display.
TEST(NoDisplay, WithoutRoomForTheStartUpMemoryHasRunOut)
{
    EXPECT_EXIT(
        {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            LimitAddressSpace(32 << 20);
            EndAfter([] { WinInitialize(0); });
        },
        ::testing::ExitedWithCode(3), "^out of memory\n$");
}

// The display check's thread cannot be made: memory has run out, said on standard error (not
// into the pipe that catches what libxcb writes there meanwhile).
TEST(NoDisplay, TheDisplayCheckWithoutAThreadRunsOutOfMemory)
{
    EXPECT_EXIT(
        {
            LimitAddressSpace(1 << 20);   // a thread's stack takes more
            EndAfter([] { plat::XDisplayProblem(":987", std::chrono::seconds(1)); });
        },
        ::testing::ExitedWithCode(3), "^out of memory\n$");
}

TEST(NoDisplay, WinInitializeExplainsAndExits)
{
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("QT_QPA_PLATFORM");
            WinInitialize(0);
        },
        ::testing::ExitedWithCode(1), "zymora: cannot open a display: ");
}

TEST(NoDisplay, AnXServerThatDoesNotAnswerIsNoDisplay)
{
    EXPECT_EXIT(
        {
            setenv("DISPLAY", ":987", 1);
            unsetenv("QT_QPA_PLATFORM");
            WinInitialize(0);
        },
        ::testing::ExitedWithCode(1), "cannot open a display: no X server answers at DISPLAY=:987");
}
