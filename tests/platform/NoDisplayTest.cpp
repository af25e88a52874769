// SPDX-License-Identifier: GPL-3.0-or-later
// Without a display the program says so in one line and ends with status 1.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

#include "SocketFixtures.h"
#include "platform/Platform.h"
#include "platform/startup/AddressSpace.h"
#include "platform/startup/XDisplay.h"

namespace {

// The two limits the start-up looks at: on the address space (ulimit -v) and on the data (ulimit
// -d), with the field of statm that counts what each limits (in pages).
struct Limit {
    const char* pszName;
    int iResource;
    int iStatmField;
};
constexpr Limit ADDRESS_SPACE{"address space", RLIMIT_AS, 0};
constexpr Limit DATA{"data", RLIMIT_DATA, 5};

// Lets the process have only cbMore bytes beyond what it has now of what the limit counts.
void LimitTo(const Limit& limit, unsigned long long cbMore)
{
    unsigned long long acPages[6] = {};
    std::FILE* pFile = std::fopen("/proc/self/statm", "r");
    ASSERT_TRUE(pFile && std::fscanf(pFile, "%llu %llu %llu %llu %llu %llu", &acPages[0], &acPages[1], &acPages[2],
                                     &acPages[3], &acPages[4], &acPages[5]) == 6);
    std::fclose(pFile);
    const auto cbPage = static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
    const rlimit rl{acPages[limit.iStatmField] * cbPage + cbMore, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(limit.iResource, &rl), 0);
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

// Qt's start-up does not survive memory running out: without the room for it and the game's
// windows, the layer does not start and memory has run out (the program's end for that says so),
// whatever the display; with the room it starts. Under each limit, a little less than the room
// and a little more.
TEST(NoDisplay, TheStartUpNeedsItsRoomUnderEachLimit)
{
    constexpr unsigned long long cbSlack = 2 << 20;   // what the test itself takes meanwhile, and more
    for (const auto& [limit, cbRoom] : {std::pair{ADDRESS_SPACE, plat::START_UP_ROOM.cbAddressSpace},
                                        std::pair{DATA, plat::START_UP_ROOM.cbData}}) {
        for (const bool bRoom : {false, true}) {
            const unsigned long long cbMore = bRoom ? cbRoom + cbSlack : cbRoom - cbSlack;
            EXPECT_EXIT(
                {
                    setenv("QT_QPA_PLATFORM", "offscreen", 1);
                    LimitTo(limit, cbMore);
                    EndAfter([] { WinInitialize(0); });
                },
                ::testing::ExitedWithCode(bRoom ? 0 : 3), bRoom ? "" : "^out of memory\n$")
                << limit.pszName << (bRoom ? ": with the room" : ": without the room");
        }
    }
}

// The display check's thread cannot be made: memory has run out, said on standard error (not
// into the pipe that catches what libxcb writes there meanwhile).
TEST(NoDisplay, TheDisplayCheckWithoutAThreadRunsOutOfMemory)
{
    EXPECT_EXIT(
        {
            // A thread's stack of 8 MB, whatever ulimit -s makes it, does not fit.
            pthread_attr_t attr;
            pthread_attr_init(&attr);
            pthread_attr_setstacksize(&attr, 8 << 20);
            pthread_setattr_default_np(&attr);
            LimitTo(ADDRESS_SPACE, 1 << 20);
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

// Given up on at the time limit, with one line that says so: a server that takes no connection
// (its queue full), which a plain connect waits for for ever, the check's own look after
// libxcb's connection gave up included.
TEST(NoDisplay, AnXServerThatTakesNoConnection)
{
    const FullXDisplay full;
    const std::string& display = full.Display();
    EXPECT_EXIT(
        {
            alarm(60);   // a check that hangs
            std::fputs(plat::XDisplayProblem(display, std::chrono::seconds(2)).c_str(), stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "^the X server at DISPLAY=" + display + " did not take the connection within 2 seconds$");
}

// No TCP port belongs to a display number past the last one (nor is it counted out of range).
TEST(NoDisplay, ADisplayNumberPastTheLastPort)
{
    const std::string display = "127.0.0.1:" + std::to_string(INT_MAX);
    EXPECT_EQ(plat::XDisplayProblem(display, std::chrono::seconds(2)), "no X server answers at DISPLAY=" + display);
}
