// SPDX-License-Identifier: GPL-3.0-or-later
// The running game when memory runs out for good (every allocation through new fails from some
// point on) while it builds a window: the help window with many pages in its notebook, with no
// dialog open and with the about box or the options dialog up, and the options dialog and the
// about box themselves. For points spread over every allocation of the build, the game must end
// with its one line and status 1 within a time limit, neither deadlocked nor crashed. Each point
// runs in a child process of its own (this program again); a first child counts the build's
// allocations.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/Interface.h"
#include "dialogs/Ids.h"
#include "engine/Globals.h"
#include "platform/Testing.h"
#include "tests/support/ChildRun.h"
#include "tests/support/DialogOpen.h"
#include "tests/support/FailingNew.h"

namespace {

constexpr int HELP_PAGES = 60;


struct BuildCase {
    const char* pszName;
    ULONG idCommand;   // what builds the window: IDM_HELP, IDM_OPTIONS or IDM_ABOUT
    Dialog eDialog;    // up while it is built
};

void PrintTo(const BuildCase& tc, std::ostream* pOut)
{
    *pOut << tc.pszName;
}

const BuildCase kCases[] = {
    {"HelpPages", IDM_HELP, Dialog::None},
    {"HelpPagesWithTheAboutBoxOpen", IDM_HELP, Dialog::About},
    {"HelpPagesWithTheOptionsOpen", IDM_HELP, Dialog::Options},
    {"OptionsDialog", IDM_OPTIONS, Dialog::None},
    {"AboutBox", IDM_ABOUT, Dialog::None},
};

const BuildCase* FindCase(const char* pszName)
{
    for (const BuildCase& tc : kCases) {
        if (std::strcmp(tc.pszName, pszName) == 0)
            return &tc;
    }
    return nullptr;
}

// ---- the child ----

long iFailAt = 0;   // 0: count the build's allocations instead

// Runs inside the open dialog's loop when there is one. A help window is built before the
// command returns; a dialog counts as built once its loop runs.
void Build(const BuildCase& tc)
{
    const long cBefore = NewCallsSoFar();
    if (iFailAt > 0)
        FailNewFrom(iFailAt);
    if (tc.idCommand == IDM_HELP) {
        WinSendMsg(hWndClient, WM_COMMAND, MPFROMSHORT(tc.idCommand), 0);
    } else {
        std::function<void()> whenUp = [&] {
            if (PlatActiveDialog() == NULLHANDLE) {
                PlatRunSoon(whenUp);
                return;
            }
            std::fprintf(stderr, "allocations: %ld\n", NewCallsSoFar() - cBefore);
            std::fflush(nullptr);
            std::_Exit(0);
        };
        PlatRunSoon(whenUp);
        WinSendMsg(hWndClient, WM_COMMAND, MPFROMSHORT(tc.idCommand), 0);
    }
    std::fprintf(stderr, "allocations: %ld\n", NewCallsSoFar() - cBefore);
    std::fflush(nullptr);
    std::_Exit(0);
}

[[noreturn]] void RunCase(const BuildCase& tc)
{
    InitGlobals();
    OpenInterface();
    RunWithDialogOpen(tc.eDialog, [&] { Build(tc); });
    RunMessageLoop();
    std::_Exit(3);
}

// Lets the process map hardly more than it has: no new thread can get its stack.
void LimitAddressSpace()
{
    std::ifstream status("/proc/self/status");
    long cKb = 0;
    for (std::string sLine; std::getline(status, sLine);) {
        if (sLine.rfind("VmSize:", 0) == 0)
            cKb = std::atol(sLine.c_str() + 7);
    }
    const rlimit limit{static_cast<rlim_t>(cKb + 6 * 1024) * 1024, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
}

// The help opened and the windows drawn with no room left for a thread: Qt's raster engine
// shares large fills out to a pool of threads and waits for them.
[[noreturn]] void RunHelpWithoutAddressSpace()
{
    InitGlobals();
    OpenInterface();
    LimitAddressSpace();
    WinSendMsg(hWndClient, WM_COMMAND, MPFROMSHORT(IDM_HELP), 0);
    PlatProcessEvents();
    PlatGrabWindow(hWndFrame);
    std::fflush(nullptr);
    std::_Exit(0);
}

// ---- the parent ----

// A help file of many pages, a few of them long, in a folder of its own.
std::filesystem::path WriteHelpFolder()
{
    char szDir[] = "/tmp/zymora-help-oom-XXXXXX";
    const std::filesystem::path dir = mkdtemp(szDir);
    std::ofstream ini(dir / "HELP.INI");
    for (int iPage = 1; iPage <= HELP_PAGES; iPage++) {
        ini << "[page" << iPage << "]\nTITLE=Page " << iPage << "\n";
        if (iPage % 10 == 1)
            ini << "TYPE=1\n";
        ini << "DATA=The text of page " << iPage << ".";
        for (int iLine = 0; iLine < (iPage % 7 == 0 ? 80 : 3); iLine++)
            ini << "\n  Another line of the page, long enough to wrap in a narrow window.";
        ini << "\n\n";
    }
    return dir;
}

// This program again, as the case in the help folder; its standard error without the
// offscreen platform's remarks. Generous for the sanitizer builds: a build that ends at all
// ends within a few seconds.
ChildRun RunCaseChild(const std::filesystem::path& dir, const char* pszCase, long iAt)
{
    ChildSetup setup;
    setup.dir = dir;
    ChildRun run = RunChild({"/proc/self/exe", "--case", pszCase, std::to_string(iAt)}, setup);
    run.sErr = WithoutPlatformRemarks(run.sErr);
    return run;
}

class OutOfMemoryWhileBuilding : public testing::TestWithParam<BuildCase> {};

TEST_P(OutOfMemoryWhileBuilding, EndsInOneLineWithStatus1)
{
    const BuildCase& tc = GetParam();
    const std::filesystem::path dir = WriteHelpFolder();
    const ChildRun counted = RunCaseChild(dir, tc.pszName, 0);
    ASSERT_EQ(counted.iStatus, 0) << counted.sErr;
    const auto iAt = counted.sErr.rfind("allocations: ");
    ASSERT_NE(iAt, std::string::npos) << counted.sErr;
    const long cAllocations = std::atol(counted.sErr.c_str() + iAt + 13);
    // Many pages make many allocations: the help's build must have read them all.
    ASSERT_GT(cAllocations, tc.idCommand == IDM_HELP ? 10L * HELP_PAGES : 20L);
    // The first allocations one by one, then points spread over the rest of the build.
    const long iStep = cAllocations / 25 + 1;
    for (long iFrom = 1; iFrom <= cAllocations; iFrom += (iFrom < 10 ? 1 : iStep)) {
        const ChildRun run = RunCaseChild(dir, tc.pszName, iFrom);
        ASSERT_FALSE(run.bTimedOut) << "allocation " << iFrom << " of " << cAllocations
                                    << ": no end within 30 s, deadlocked\n" << run.sErr;
        ASSERT_EQ(run.iSignal, 0) << "allocation " << iFrom << ": ended by signal " << run.iSignal << "\n"
                                  << run.sErr;
        EXPECT_EQ(run.iStatus, 1) << "allocation " << iFrom;
        ASSERT_EQ(run.sErr, "zymora: Memory Allocation Error (out of memory)\n") << "allocation " << iFrom;
    }
    std::filesystem::remove_all(dir);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)   // their allocators need room
TEST(Game, HelpWithoutRoomForAThreadEndsOrShows)
{
    const std::filesystem::path dir = WriteHelpFolder();
    ChildSetup setup;
    setup.dir = dir;
    ChildRun run = RunChild({"/proc/self/exe", "--help-without-address-space"}, setup);
    run.sErr = WithoutPlatformRemarks(run.sErr);
    std::filesystem::remove_all(dir);
    ASSERT_FALSE(run.bTimedOut) << "no end within 30 s: the interface thread waits\n" << run.sErr;
    EXPECT_EQ(run.iSignal, 0) << run.sErr;
    if (run.iStatus != 0) {
        EXPECT_EQ(run.iStatus, 1);
        EXPECT_EQ(run.sErr, "zymora: Memory Allocation Error (out of memory)\n");
    }
}
#endif

INSTANTIATE_TEST_SUITE_P(Game, OutOfMemoryWhileBuilding, testing::ValuesIn(kCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.pszName); });

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--help-without-address-space") == 0)
        RunHelpWithoutAddressSpace();
    if (argc == 4 && std::strcmp(argv[1], "--case") == 0) {
        const BuildCase* pCase = FindCase(argv[2]);
        if (!pCase)
            return 2;
        iFailAt = std::atol(argv[3]);
        RunCase(*pCase);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
