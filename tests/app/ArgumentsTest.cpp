// SPDX-License-Identifier: GPL-3.0-or-later
// The game takes no arguments: --help and --version answer on standard output, anything else
// is refused with one line on standard error and status 2, before any window is tried.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/Run.h"
#include "tests/support/BrokenOutput.h"
#include "zymora/Version.h"

namespace {

// The variables are removed from the test process itself, and nothing in these tests puts them
// back.
CliResult RunGame(const std::vector<std::string>& args)
{
    // No display: an argument that were let through would reach the display check instead.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    return RunProgram(ZYMORA_GAME, args);
}

TEST(GameArguments, HelpAndVersionAnswerOnStandardOutput)
{
    const CliResult help = RunGame({"--help"});
    EXPECT_EQ(help.iStatus, 0);
    EXPECT_NE(help.sOut.find("Usage: zymora"), std::string::npos) << help.sOut;
    EXPECT_EQ(help.sErr, "");
    const CliResult version = RunGame({"--version"});
    EXPECT_EQ(version.iStatus, 0);
    EXPECT_TRUE(IsVersionAnswer(version.sOut, "zymora " ZYMORA_VERSION));
}

// The parameter is a whole argument list, and must not be empty because the test takes its
// front().
class RefusedArgument : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(RefusedArgument, GetsOneLineAndStatus2)
{
    const CliResult result = RunGame(GetParam());
    EXPECT_EQ(result.iStatus, 2);
    EXPECT_EQ(result.sOut, "");
    EXPECT_EQ(Lines(result.sErr), 1) << result.sErr;
    // Searching backwards from position 0 can match only at the very start, so this is a test of
    // the prefix.
    EXPECT_EQ(result.sErr.rfind("zymora: ", 0), 0u) << result.sErr;
    // Only the first argument has to be named: for {"-x", "7"} the line must contain "-x".
    EXPECT_NE(result.sErr.find(GetParam().front()), std::string::npos) << result.sErr;
}

TEST(GameArguments, RefusedArgumentsAreNamedInTheOrderGiven)
{
    const CliResult result = RunGame({"one", "two", "three"});
    EXPECT_EQ(result.iStatus, 2);
    EXPECT_NE(result.sErr.find(": one two three "), std::string::npos) << result.sErr;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedArgument,
                         ::testing::Values(std::vector<std::string>{"--foo"}, std::vector<std::string>{"extra"},
                                           std::vector<std::string>{"-x", "7"}));

// An argument is echoed as the command-line tool echoes it: bytes outside printable ASCII
// as \xNN, one of 130,000 bytes by its start and its length.
TEST(GameArguments, RefusedArgumentIsEchoedPrintableAndCut)
{
    const CliResult control = RunGame({"a\x1b]0;title\a\nb\xff"});
    EXPECT_EQ(control.iStatus, 2);
    EXPECT_NE(control.sErr.find("a\\x1b]0;title\\x07\\x0ab\\xff"), std::string::npos) << control.sErr;
    const CliResult longOne = RunGame({std::string(130000, '7')});
    EXPECT_EQ(longOne.iStatus, 2);
    EXPECT_EQ(Lines(longOne.sErr), 1);
    EXPECT_LT(longOne.sErr.size(), 300u);
    EXPECT_NE(longOne.sErr.find(std::string(64, '7') + "... (130000 bytes)"), std::string::npos) << longOne.sErr;
}

TEST(GameArguments, NoArgumentsAndNoDisplayIsOneLineAndStatus1)
{
    const CliResult result = RunGame({});
    // Status 1 tells a failed start from a refused argument, which gives 2.
    EXPECT_EQ(result.iStatus, 1);
    EXPECT_EQ(Lines(result.sErr), 1) << result.sErr;
    EXPECT_NE(result.sErr.find("cannot open a display"), std::string::npos) << result.sErr;
}

TEST(GameArguments, AnAnswerThatCannotBeWrittenIsAFailure)
{
    for (const char* pszArg : {"--help", "--version"}) {
        // Two arguments by two kinds of broken output make four runs.
        for (BrokenOutput eHow : {BrokenOutput::Full, BrokenOutput::Closed}) {
            const BrokenRun run = RunWithBrokenOutput(ZYMORA_GAME, {pszArg}, eHow);
            EXPECT_EQ(run.iStatus, 1) << pszArg;
            EXPECT_EQ(Lines(run.sErr), 1) << run.sErr;
            EXPECT_EQ(run.sErr.rfind("zymora: cannot write to standard output: ", 0), 0u) << run.sErr;
        }
    }
}

}  // namespace
