// SPDX-License-Identifier: GPL-3.0-or-later
// zymora-cli when the world fails it: an argument full of control characters, an output that
// cannot be written, memory that runs out at any allocation. Each ends with one line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/cli/Run.h"
#include "tests/support/BrokenOutput.h"
#include "tests/support/ChildRun.h"

namespace {

using Args = std::vector<std::string>;

// Nothing below a blank but the final line end, and no DEL or high byte.
bool OnePrintableLine(const std::string& sText)
{
    // An empty text must be refused first, as back() needs at least one character. A message cut
    // off before its line end fails here too.
    if (sText.empty() || sText.back() != '\n')
        return false;
    // The last character is left out because it is known to be the line end, so any earlier '\n'
    // counts as a second line and fails. For "ab\n" only indexes 0 and 1 are looked at.
    for (std::size_t i = 0; i + 1 < sText.size(); i++) {
        // As an unsigned char the byte 0x9b is 155 and fails the upper bound, whether or not plain
        // char is signed.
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
    // Dropping the bad bytes would also give a printable line; finding "\x" shows that they were
    // escaped instead.
    EXPECT_NE(result.sErr.find("\\x"), std::string::npos) << result.sErr;
}

// The bad bytes come as the command itself, as an option, as an option's value and as an extra
// word. "\x9b" and "1m" are separate literals because a hex escape takes every hex digit that
// follows: joined, it would be read as 0x9b1.
INSTANTIATE_TEST_SUITE_P(Cli, EscapedArgument,
                         testing::Values(Args{"foo\nbar"}, Args{"\x1b]0;title\a"}, Args{"--\x1b[31mred"},
                                         Args{"perft", "\x1b[2J"}, Args{"selfplay", "--type", "a\rb"},
                                         Args{"bench", "--depth", "\x9b" "1m"}, Args{"perft", "1", "--\nx"}));

TEST(Cli, ALongArgumentIsShownByItsStartAndItsLength)
{
    // Linux refuses a single argument of 128 KiB (131072 bytes) or more at exec, so 130000 is
    // nearly the longest that can reach the program at all.
    for (const Args& args : {Args{"perft", std::string(130000, '7')}, Args{"selfplay", "--type", std::string(130000, 'x')},
                             Args{std::string(130000, 'y')}}) {
        const auto result = RunCli(args);
        EXPECT_EQ(result.iStatus, 2);
        EXPECT_TRUE(OnePrintableLine(result.sErr)) << result.sErr.substr(0, 200);
        EXPECT_LT(result.sErr.size(), 300u);
        EXPECT_NE(result.sErr.find("... (130000 bytes)"), std::string::npos) << result.sErr.substr(0, 300);
    }
}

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
    // rfind with position 0 can match only at the start, so this is a prefix test. The reason
    // after the colon is left open, which lets one test serve both kinds of broken output.
    EXPECT_EQ(run.sErr.rfind("zymora-cli: cannot write to standard output: ", 0), 0u) << run.sErr;
}

// Seven rows of seven squares, divided by '/', then a blank and a last letter.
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
        // googletest takes only letters, digits and underscores in a case name, so "--help"
        // becomes "help".
        for (char c : caseInfo.param.args.front())
            if (std::isalnum(static_cast<unsigned char>(c)))
                sName += c;
        sName += caseInfo.param.eHow == BrokenOutput::Full ? "_Full_" : "_Closed_";
        // The index keeps names unique: "perft 3" and "perft --help" into a full output would both
        // be "perft_Full_" without it.
        return sName + std::to_string(caseInfo.index);
    });

// How many allocations through new the command makes when nothing fails.
long AllocationsOf(const Args& args)
{
    // The setting reaches the program through the environment that the child inherits. It is
    // removed right after the run, so that later children don't get it too.
    setenv("ZYMORA_FAIL_NEW_FROM", "0", 1);
    const auto result = RunProgram(ZYMORA_CLI_FAILING_NEW, args);
    unsetenv("ZYMORA_FAIL_NEW_FROM");
    // The count is taken from the last "allocations: " in standard error, and 13 is the length of
    // that label. Without the label the result is 0, which the caller's lower bound turns into a
    // failure.
    const auto iAt = result.sErr.rfind("allocations: ");
    return iAt == std::string::npos ? 0 : std::atol(result.sErr.c_str() + iAt + 13);
}

class MemoryRunsOut : public testing::TestWithParam<Args> {};

TEST_P(MemoryRunsOut, AtEveryAllocationEndsInOneLineAndStatus1)
{
    const Args& args = GetParam();
    // The ordinary program gives the reference for status and output; the failing one is then
    // compared with it.
    const auto normal = RunCli(args);
    const long cAllocations = AllocationsOf(args);
    // With a count of 0 the loop below would run no case and the test would pass having checked
    // nothing.
    ASSERT_GT(cAllocations, 10);
    // Counting starts at 1 because 0 is the setting for a run without failures. The last
    // allocation is included, so a count of 50 means 50 further runs.
    for (long iFrom = 1; iFrom <= cAllocations; iFrom++) {
        setenv("ZYMORA_FAIL_NEW_FROM", std::to_string(iFrom).c_str(), 1);
        const auto result = RunProgram(ZYMORA_CLI_FAILING_NEW, args);
        unsetenv("ZYMORA_FAIL_NEW_FROM");
        // A run that ends with the usual status must also have printed the usual output, so a
        // failed allocation cannot quietly shorten the answer. Comparing with the normal status
        // instead of 0 lets a command that is refused anyway take part.
        if (result.iStatus == normal.iStatus) {
            EXPECT_EQ(result.sOut, normal.sOut) << "allocation " << iFrom;
            continue;
        }
        // ASSERT ends the test at the first bad allocation, where EXPECT could repeat the same
        // failure for hundreds of them.
        ASSERT_EQ(result.iStatus, 1) << "allocation " << iFrom << ": " << result.sErr;
        ASSERT_EQ(result.sErr, "zymora-cli: out of memory\n") << "allocation " << iFrom;
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, MemoryRunsOut,
                         testing::Values(Args{"perft", "2"}, Args{"bestmove", "--position", START, "--depth", "2",
                                                                  "--seed", "1"},
                                         Args{"selfplay", "--rows", "5", "--cols", "5", "--red", "1", "--green", "1", "--seed", "1"}, Args{"perft", "x"}),
                         [](const auto& caseInfo) {
                             // Two of the cases start with "perft", so the first word alone would
                             // give the same name twice. args[1] exists in each "perft" case of
                             // the list.
                             const Args& args = caseInfo.param;
                             return args[0] == "perft" && args[1] == "x" ? std::string("refused") : args[0];
                         });

const char* const POSITION = "rrrrr/rrrrr/gg.gg/ggggg/ggggg r";

// A file the positions reader cannot take whole: a name, how to make it, what must be said.
struct ReadCase {
    std::string sName;
    // Called from the test body and not when the case is listed, because the temporary directory
    // exists only then.
    std::function<std::string(const std::string& sTemp)> Make;   // the path to read
    int iStatus;
    std::string sError;   // standard error after the path, empty for a run that succeeds
};

std::string WriteFile(const std::string& sPath, const std::string& sText)
{
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the path is handed on.
    std::ofstream(sPath) << sText;
    return sPath;
}

class PositionsRead : public testing::TestWithParam<ReadCase> {};

TEST_P(PositionsRead, EndsAtTheFaultWithItsReason)
{
    // mkdtemp writes the real name over the X's, so this has to be an array that can be changed.
    char szDir[] = "/tmp/zymora-read-XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    const std::string sTemp = szDir;
    const std::string sPath = GetParam().Make(sTemp);
    const auto result = RunCli({"bench", "--positions", sPath, "--depth", "1"});
    // What is removed is the temporary directory and not sPath, which in some cases is a system
    // file such as /dev/zero.
    std::system(("rm -rf " + sTemp).c_str());
    EXPECT_EQ(result.iStatus, GetParam().iStatus) << result.sErr;
    // The expected message is split at its '@': "cannot read @: Is a directory" becomes "cannot
    // read ", the quoted path, then ": Is a directory".
    if (GetParam().sError.empty())
        EXPECT_EQ(result.sErr, "");
    else
        EXPECT_EQ(result.sErr, "zymora-cli: " + GetParam().sError.substr(0, GetParam().sError.find('@')) + "'" +
                                   sPath + "'" + GetParam().sError.substr(GetParam().sError.find('@') + 1) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cli, PositionsRead,
    testing::Values(
        // '@' stands for the quoted path in the expected message.
        ReadCase{"EndlessLine", [](const std::string&) { return std::string("/dev/zero"); }, 2,
                 "@ line 1: longer than 4096 bytes"},
        ReadCase{"LineJustUnderTheLimit",
                 [](const std::string& sTemp) {
                     // '#' and 4095 more make exactly 4096 bytes, the longest line that is taken;
                     // the line end is not counted. The position after it gives the run something
                     // to work on.
                     return WriteFile(sTemp + "/p", "#" + std::string(4095, 'x') + "\n" + POSITION + "\n");
                 },
                 0, ""},
        ReadCase{"LineOverTheLimit",
                 [](const std::string& sTemp) {
                     // One byte more than the limit, 4097 with the '#', and on the second line, so
                     // that the line number in the message is checked as well.
                     return WriteFile(sTemp + "/p", std::string(POSITION) + "\n#" + std::string(4096, 'x') + "\n");
                 },
                 2, "@ line 2: longer than 4096 bytes"},
        ReadCase{"LastLineOverTheLimitWithoutItsEnd",
                 [](const std::string& sTemp) { return WriteFile(sTemp + "/p", std::string(4097, '#')); }, 2,
                 "@ line 1: longer than 4096 bytes"},
        ReadCase{"Directory", [](const std::string& sTemp) { return sTemp; }, 2, "cannot read @: Is a directory"},
        ReadCase{"ReadError", [](const std::string&) { return std::string("/proc/self/mem"); }, 2,
                 "cannot read @: Input/output error"}),
    [](const testing::TestParamInfo<ReadCase>& caseInfo) { return caseInfo.param.sName; });

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)   // their shadow memory needs more
TEST(Cli, PositionsReadUnderAMemoryLimitNamesTheLongLine)
{
    // A valid line, a line of a gigabyte, then garbage: no line is held whole, so the limit is
    // never reached and the long line is named, not taken for the end of the file.
    const PositionsFile file(std::string(POSITION) + "\n");
    {
        std::ofstream(file.sPath, std::ios::app) << std::string(1 << 20, 'x');
    }
    ASSERT_EQ(truncate(file.sPath.c_str(), 1L << 30), 0);
    std::ofstream(file.sPath, std::ios::app) << "\ngarbage\n";
    // ulimit -v counts in KiB, so the limit is about 195 MiB, under a fifth of the long line. The
    // word after the script becomes $0 and the rest "$@"; exec keeps the limit and makes the exit
    // status the program's own.
    const auto result = RunProgram("/bin/sh", {"-c", "ulimit -v 200000 && exec \"$0\" \"$@\"", ZYMORA_CLI, "bench",
                                               "--positions", file.sPath, "--depth", "1"});
    EXPECT_EQ(result.iStatus, 2);
    EXPECT_EQ(result.sErr, "zymora-cli: '" + file.sPath + "' line 2: longer than 4096 bytes\n");
}
#endif

// Runs zymora-cli with standard output a pipe; what it printed before the first line that
// starts with sUntil came (or 20 seconds passed), then stops it.
std::string OutputUntil(std::vector<std::string> args, const std::string& sUntil)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    std::string sCli = ZYMORA_CLI;
    // execv wants pointers to changeable characters, which is why args is taken by value. The list
    // is complete before fork, so the child has nothing left to allocate.
    std::vector<char*> argv{sCli.data()};
    for (auto& sArg : args)
        argv.push_back(sArg.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execv(argv[0], argv.data());
        // _exit leaves out the exit handlers and the stream buffers copied from the test process,
        // whose output would otherwise appear twice.
        _exit(127);
    }
    // While the parent held this end open, read would never report the end of the output after the
    // child has gone.
    close(fds[1]);
    std::string sOut;
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (sOut.find("\n" + sUntil) == std::string::npos && std::chrono::steady_clock::now() < tEnd) {
        pollfd poll{fds[0], POLLIN, 0};
        // Waiting at most 100 ms at a time brings the loop back to its deadline even when nothing
        // is printed. The "::" is needed because the local variable hides the function.
        if (::poll(&poll, 1, 100) <= 0)
            continue;
        char achBuffer[4096];
        const ssize_t cb = read(fds[0], achBuffer, sizeof achBuffer);
        if (cb <= 0)
            break;
        sOut.append(achBuffer, static_cast<std::size_t>(cb));
    }
    // Until waitpid collects the child its pid cannot be given to another process, so the kill is
    // right even if the child has already ended.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(fds[0]);
    return sOut;
}

TEST(Cli, PerftPrintsEachDepthAsSoonAsItIsCounted)
{
    // Depth 12 would take hours; the first six come at once, each on its own.
    const std::string sOut = OutputUntil({"perft", "12"}, "depth 6:");
    // Standard output is a pipe here, so lines held back in a buffer until the end would not
    // arrive before the deadline and this would fail.
    EXPECT_EQ(sOut.rfind("depth 1: 16\ndepth 2: 256\ndepth 3: 6460\ndepth 4: 155888\ndepth 5: 4752668\n", 0), 0u)
        << sOut;
    EXPECT_NE(sOut.find("\ndepth 6: 141865520\n"), std::string::npos) << sOut;
}

class LongCommandIntoAFullDisk : public testing::TestWithParam<Args> {};

TEST_P(LongCommandIntoAFullDisk, StopsAtTheFirstRefusedWrite)
{
    // Each of these would run for hours if it went on after the first line was refused.
    std::vector<std::string> args{"/bin/sh", "-c", "exec \"$0\" \"$@\" > /dev/full", ZYMORA_CLI};
    // These follow the program's path, so the shell passes them on as "$@".
    args.insert(args.end(), GetParam().begin(), GetParam().end());
    ChildSetup setup;
    setup.limit = std::chrono::seconds(30);
    const ChildRun run = RunChild(args, setup);
    // Not reaching the 30 seconds is what shows that the command gave up at the refused write.
    EXPECT_FALSE(run.bTimedOut);
    EXPECT_EQ(run.iStatus, 1);
    EXPECT_EQ(run.sErr, "zymora-cli: cannot write to standard output: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(Cli, LongCommandIntoAFullDisk,
                         testing::Values(Args{"selfplay", "--games", "2147483647"}, Args{"perft", "14"},
                                         Args{"bench"}),
                         [](const auto& caseInfo) { return caseInfo.param[0]; });

}  // namespace
