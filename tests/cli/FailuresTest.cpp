// zymora-cli when the world fails it: an argument full of control characters, an output that
// cannot be written, memory that runs out at any allocation. Each ends with one line.
#include <gtest/gtest.h>

#include <cctype>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/cli/Run.h"
#include "tests/support/BrokenOutput.h"

namespace {

using Args = std::vector<std::string>;

// Nothing below a blank but the final line end, and no DEL or high byte.
bool OnePrintableLine(const std::string& sText)
{
    if (sText.empty() || sText.back() != '\n')
        return false;
    for (std::size_t i = 0; i + 1 < sText.size(); i++) {
        const auto ch = static_cast<unsigned char>(sText[i]);
        if (ch < ' ' || ch > '~')
            return false;
    }
    return true;
}

class EscapedArgument : public testing::TestWithParam<Args> {};

TEST_P(EscapedArgument, ReachesTheTerminalAsOnePrintableLine)
{
    const auto result = RunCli(GetParam());
    EXPECT_EQ(result.iStatus, 2);
    EXPECT_TRUE(OnePrintableLine(result.sErr)) << result.sErr;
    EXPECT_NE(result.sErr.find("\\x"), std::string::npos) << result.sErr;
}

INSTANTIATE_TEST_SUITE_P(Cli, EscapedArgument,
                         testing::Values(Args{"foo\nbar"}, Args{"\x1b]0;title\a"}, Args{"--\x1b[31mred"},
                                         Args{"perft", "\x1b[2J"}, Args{"selfplay", "--type", "a\rb"},
                                         Args{"bench", "--depth", "\x9b" "1m"}, Args{"perft", "1", "--\nx"}));

struct WriteCase {
    Args args;
    BrokenOutput eHow;
};

class UnwritableOutput : public testing::TestWithParam<WriteCase> {};

TEST_P(UnwritableOutput, IsAFailureInOneLine)
{
    const BrokenRun run = RunWithBrokenOutput(ZYMORA_CLI, GetParam().args, GetParam().eHow);
    EXPECT_EQ(run.iStatus, 1);
    EXPECT_EQ(Lines(run.sErr), 1) << run.sErr;
    EXPECT_EQ(run.sErr.rfind("zymora-cli: cannot write to standard output: ", 0), 0u) << run.sErr;
}

const char* const START = "r.....g/......./......./......./......./......./g.....r r";

INSTANTIATE_TEST_SUITE_P(
    Cli, UnwritableOutput,
    testing::Values(WriteCase{{"perft", "3"}, BrokenOutput::Full}, WriteCase{{"perft", "3"}, BrokenOutput::Closed},
                    WriteCase{{"selfplay", "--rows", "5", "--cols", "5", "--seed", "1"}, BrokenOutput::Full},
                    WriteCase{{"bestmove", "--position", START, "--depth", "1"}, BrokenOutput::Full},
                    WriteCase{{"bestmove", "--position", START, "--depth", "1"}, BrokenOutput::Closed},
                    WriteCase{{"--help"}, BrokenOutput::Full}, WriteCase{{"--help"}, BrokenOutput::Closed},
                    WriteCase{{"perft", "--help"}, BrokenOutput::Full}, WriteCase{{"--version"}, BrokenOutput::Full}),
    [](const testing::TestParamInfo<WriteCase>& caseInfo) {
        // The command's first word and how the output is broken, e.g. "help_Closed_6".
        std::string sName;
        for (char c : caseInfo.param.args.front())
            if (std::isalnum(static_cast<unsigned char>(c)))
                sName += c;
        sName += caseInfo.param.eHow == BrokenOutput::Full ? "_Full_" : "_Closed_";
        return sName + std::to_string(caseInfo.index);
    });

// How many allocations through new the command makes when nothing fails.
long AllocationsOf(const Args& args)
{
    setenv("ZYMORA_FAIL_NEW_FROM", "0", 1);
    const auto result = RunProgram(ZYMORA_CLI_FAILING_NEW, args);
    unsetenv("ZYMORA_FAIL_NEW_FROM");
    const auto iAt = result.sErr.rfind("allocations: ");
    return iAt == std::string::npos ? 0 : std::atol(result.sErr.c_str() + iAt + 13);
}

class MemoryRunsOut : public testing::TestWithParam<Args> {};

TEST_P(MemoryRunsOut, AtEveryAllocationEndsInOneLineAndStatus1)
{
    const Args& args = GetParam();
    const auto normal = RunCli(args);
    const long cAllocations = AllocationsOf(args);
    ASSERT_GT(cAllocations, 10);
    for (long iFrom = 1; iFrom <= cAllocations; iFrom++) {
        setenv("ZYMORA_FAIL_NEW_FROM", std::to_string(iFrom).c_str(), 1);
        const auto result = RunProgram(ZYMORA_CLI_FAILING_NEW, args);
        unsetenv("ZYMORA_FAIL_NEW_FROM");
        if (result.iStatus == normal.iStatus) {
            EXPECT_EQ(result.sOut, normal.sOut) << "allocation " << iFrom;
            continue;
        }
        ASSERT_EQ(result.iStatus, 1) << "allocation " << iFrom << ": " << result.sErr;
        ASSERT_EQ(result.sErr, "zymora-cli: out of memory\n") << "allocation " << iFrom;
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, MemoryRunsOut,
                         testing::Values(Args{"perft", "2"}, Args{"bestmove", "--position", START, "--depth", "2",
                                                                  "--seed", "1"},
                                         Args{"selfplay", "--rows", "5", "--cols", "5", "--red", "1", "--green", "1", "--seed", "1"}, Args{"perft", "x"}),
                         [](const auto& caseInfo) {
                             const Args& args = caseInfo.param;
                             return args[0] == "perft" && args[1] == "x" ? std::string("refused") : args[0];
                         });

}  // namespace
