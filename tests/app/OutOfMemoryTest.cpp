// SPDX-License-Identifier: GPL-3.0-or-later
// The game when memory runs out for good at any allocation of its start-up, in our code, in
// Qt's or before main: one line on standard error and status 1, never an abort or a hang.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "tests/support/ChildRun.h"

namespace {

// The game offscreen with ZYMORA_FAIL_NEW_FROM=iFrom, given a few seconds to end by itself;
// its standard error without the offscreen platform's remarks.
ChildRun RunGame(long iFrom)
{
    ChildSetup setup;
    setup.env = {{"ZYMORA_FAIL_NEW_FROM", std::to_string(iFrom)}, {"QT_QPA_PLATFORM", "offscreen"}};
    setup.limit = std::chrono::seconds(3);
    setup.iStopSignal = SIGTERM;
    ChildRun run = RunChild({ZYMORA_FAILING_NEW}, setup);
    run.sErr = WithoutPlatformRemarks(run.sErr);
    return run;
}

TEST(OutOfMemory, AtAnyAllocationOfTheStartUp)
{
    const ChildRun counted = RunGame(0);
    ASSERT_TRUE(counted.bTimedOut) << counted.sErr;
    const auto iAt = counted.sErr.rfind("allocations: ");
    ASSERT_NE(iAt, std::string::npos) << counted.sErr;
    const long cAllocations = std::atol(counted.sErr.c_str() + iAt + 13);
    ASSERT_GT(cAllocations, 100);
    // Every allocation up to the first window is one of these points; beyond a hundred runs
    // the test would only grow slower, so the points are spread over the whole start-up.
    const long iStep = cAllocations / 100 + 1;
    for (long iFrom = 1; iFrom <= cAllocations; iFrom += (iFrom < 40 ? 1 : iStep)) {
        const ChildRun run = RunGame(iFrom);
        ASSERT_FALSE(run.bTimedOut) << "allocation " << iFrom << " of " << cAllocations;
        EXPECT_EQ(run.iStatus, 1) << "allocation " << iFrom;
        ASSERT_EQ(run.sErr, "zymora: Memory Allocation Error (out of memory)\n") << "allocation " << iFrom;
    }
}

}  // namespace
