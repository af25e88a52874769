// The game when memory runs out for good at any allocation of its start-up, in our code, in
// Qt's or before main: one line on standard error and status 1, never an abort or a hang.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

namespace {

struct GameRun {
    int iStatus = -1;    // exit status; -1 when a signal ended it
    bool bStopped = false;   // still running at the time limit, ended by us with SIGTERM
    std::string sErr;
};

// The game offscreen with ZYMORA_FAIL_NEW_FROM=iFrom, given a few seconds to end by itself.
GameRun RunGame(long iFrom)
{
    char szErr[] = "/tmp/zymora-oom-err-XXXXXX";
    const int fdErr = mkstemp(szErr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fdErr, STDERR_FILENO);
        setenv("ZYMORA_FAIL_NEW_FROM", std::to_string(iFrom).c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(ZYMORA_FAILING_NEW, ZYMORA_FAILING_NEW, static_cast<char*>(nullptr));
        _exit(127);
    }
    GameRun run;
    int iWait = 0;
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (waitpid(pid, &iWait, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > tEnd) {
            run.bStopped = true;
            kill(pid, SIGTERM);
            waitpid(pid, &iWait, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(iWait))
        run.iStatus = WEXITSTATUS(iWait);
    std::string sText(static_cast<std::size_t>(lseek(fdErr, 0, SEEK_END)), '\0');
    if (pread(fdErr, sText.data(), sText.size(), 0) < 0)
        sText.clear();
    close(fdErr);
    unlink(szErr);
    // The offscreen platform's own remarks are not ours to judge.
    std::istringstream lines(sText);
    for (std::string sLine; std::getline(lines, sLine);) {
        if (sLine.rfind("QStandardPaths:", 0) != 0 && sLine != "This plugin does not support raise()")
            run.sErr += sLine + "\n";
    }
    return run;
}

TEST(OutOfMemory, AtAnyAllocationOfTheStartUp)
{
    const GameRun counted = RunGame(0);
    ASSERT_TRUE(counted.bStopped) << counted.sErr;
    const auto iAt = counted.sErr.rfind("allocations: ");
    ASSERT_NE(iAt, std::string::npos) << counted.sErr;
    const long cAllocations = std::atol(counted.sErr.c_str() + iAt + 13);
    ASSERT_GT(cAllocations, 100);
    // Every allocation up to the first window is one of these points; beyond a hundred runs
    // the test would only grow slower, so the points are spread over the whole start-up.
    const long iStep = cAllocations / 100 + 1;
    for (long iFrom = 1; iFrom <= cAllocations; iFrom += (iFrom < 40 ? 1 : iStep)) {
        const GameRun run = RunGame(iFrom);
        ASSERT_FALSE(run.bStopped) << "allocation " << iFrom << " of " << cAllocations;
        EXPECT_EQ(run.iStatus, 1) << "allocation " << iFrom;
        ASSERT_EQ(run.sErr, "zymora: Memory Allocation Error (out of memory)\n") << "allocation " << iFrom;
    }
}

}  // namespace
