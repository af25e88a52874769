// SPDX-License-Identifier: GPL-3.0-or-later
// zymora-cli as a user meets it: outputs, reproducibility, and one clear line for every mistake.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/Run.h"
#include "zymora/Version.h"

namespace {

using Args = std::vector<std::string>;

// Splits at each newline. The newline that ends the text adds no empty last entry, so "a\nb\n"
// gives two lines and an empty text gives none, while a blank line in the middle is kept. The
// tests rely on this when they compare the number of lines with an exact count.
std::vector<std::string> SplitLines(const std::string& sText)
{
    std::vector<std::string> lines;
    std::istringstream stream(sText);
    for (std::string sLine; std::getline(stream, sLine);)
        lines.push_back(sLine);
    return lines;
}

// Searching backwards from position 0 can match only at the very start, so the rest of a long text
// is not scanned.
bool StartsWith(const std::string& sText, const std::string& sPrefix)
{
    return sText.rfind(sPrefix, 0) == 0;
}

// A position is written from the top row down, with slashes between rows and the side to move at
// the end. Columns count from a and the last row is row 1, so the one empty cell here is c3.
const char* const FILLING_GROW = "rrrrr/rrrrr/gg.gg/ggggg/ggggg r";
// Green is to move with one piece, at a5. Every cell within two steps of it is blocked, so it has
// no move although the board still has empty cells.
const char* const GREEN_STUCK = "g##../###../###../...../....r g";

// The two literals are joined at compile time, so ZYMORA_VERSION has to be a string literal.
TEST(Cli, Version)
{
    const auto result = RunCli({"--version"});
    EXPECT_EQ(result.iStatus, 0);
    EXPECT_TRUE(IsVersionAnswer(result.sOut, "zymora-cli " ZYMORA_VERSION));
    EXPECT_EQ(result.sErr, "");
}

// The 1 is a valid depth and is used up as such; only what follows it is left over and reported.
TEST(Cli, UnexpectedArgumentsAreNamedInTheOrderGiven)
{
    const auto result = RunCli({"perft", "1", "one", "two", "three"});
    EXPECT_EQ(result.iStatus, 2);
    EXPECT_EQ(result.sErr, "zymora-cli: The following arguments were not expected: one two three\n");
}

TEST(Cli, HelpOnEveryCommand)
{
    for (const Args& args : {Args{"--help"}, Args{"play", "--help"}, Args{"perft", "--help"},
                             Args{"bestmove", "--help"},
                             Args{"selfplay", "--help"}, Args{"bench", "--help"}}) {
        const auto result = RunCli(args);
        EXPECT_EQ(result.iStatus, 0) << args[0];
        EXPECT_NE(result.sOut.find("Usage:"), std::string::npos) << args[0];
        EXPECT_EQ(result.sErr, "");
    }
}

// Help asked for after other arguments, even wrong ones, is the help of the command given.
TEST(Cli, HelpAfterOtherArguments)
{
    // The command line and the start of the usage line expected from it. The command's name in
    // that line tells its own help from the general one.
    struct HelpCase {
        Args args;
        const char* pszUsage;
    };
    // The wrong parts are a depth of 0, a surplus x, --help where the value of --depth belongs,
    // and zero games; none of them may win over the help. An unknown command has no help of its
    // own, so the general usage is expected.
    for (const HelpCase& tc : {HelpCase{{"perft", "--help", "extra"}, "Usage: zymora-cli perft "},
                               HelpCase{{"perft", "0", "x", "-h"}, "Usage: zymora-cli perft "},
                               HelpCase{{"bestmove", "--depth", "--help"}, "Usage: zymora-cli bestmove "},
                               HelpCase{{"selfplay", "--games", "0", "--help"}, "Usage: zymora-cli selfplay "},
                               HelpCase{{"nonsense", "--help"}, "Usage: zymora-cli [OPTIONS] SUBCOMMAND"}}) {
        const auto result = RunCli(tc.args);
        EXPECT_EQ(result.iStatus, 0) << tc.args[0] << ": " << result.sErr;
        EXPECT_NE(result.sOut.find(tc.pszUsage), std::string::npos) << tc.args[0] << ": " << result.sOut;
        EXPECT_EQ(result.sErr, "");
    }
    // After "--" it is an argument like any other.
    const auto result = RunCli({"play", FILLING_GROW, "--", "--help"});
    EXPECT_EQ(result.iStatus, 2);
    EXPECT_EQ(result.sOut, "");
}

struct PlayCase {
    const char* pszName;
    // The first entry is the starting position, not a move, so the list must never be empty; the
    // moves follow in playing order.
    Args moves;
    // The whole standard output, newlines included, since it is compared for equality.
    const char* pszShown;
};

// GoogleTest finds this by the parameter's type and uses it to show the case in its messages;
// without it the case would be shown as raw bytes.
void PrintTo(const PlayCase& tc, std::ostream* pOut)
{
    *pOut << tc.pszName;
}

class Play : public testing::TestWithParam<PlayCase> {};

TEST_P(Play, PrintsThePositionAfterTheMoves)
{
    Args args{"play", GetParam().moves[0]};
    // With a position alone this range is empty, and play just prints the position back.
    args.insert(args.end(), GetParam().moves.begin() + 1, GetParam().moves.end());
    const auto result = RunCli(args);
    EXPECT_EQ(result.iStatus, 0) << result.sErr;
    EXPECT_EQ(result.sOut, GetParam().pszShown);
    EXPECT_EQ(result.sErr, "");
}

// A move of two characters names only the target of a grow; four give source and target. In
// JumpThenReply red leaves e1 for d3 and turns the neighbours c3 and d2. In MoveThatEndsTheGame c3
// turns five green neighbours: red goes from 10 to 10 + 1 + 5 = 16 and green from 14 to 9. In the
// last case red is shut in after b1, so the empty a2 and b2 go to green, which makes 4.
INSTANTIATE_TEST_SUITE_P(
    Cli, Play,
    testing::Values(
        PlayCase{"NoMove", {"r...g/...../...../...../g...r r"}, "r...g/...../...../...../g...r r\n"},
        PlayCase{"GrowByItsTarget", {"r...g/...../..g../...g./g...r r", "e2"}, "r...g/...../..g../...rr/g...r g\n"},
        PlayCase{"GrowFromItsSource", {"r...g/...../..g../...g./g...r r", "e1e2"}, "r...g/...../..g../...rr/g...r g\n"},
        PlayCase{"JumpThenReply", {"r...g/...../..g../...g./g...r r", "e1d3", "b1"}, "r...g/...../..rr./...r./gg... r\n"},
        // The game shown at its end: the result and the board after the end fill.
        PlayCase{"MoveThatEndsTheGame", {"rrrrr/rrrrr/gg.gg/ggggg/ggggg r", "c3"},
                 "rrrrr/rrrrr/grrrg/grrrg/ggggg g\ngame over: red 16, green 9, red wins\nrrrrr/rrrrr/grrrg/grrrg/ggggg g\n"},
        PlayCase{"FillGivesTheEmptyCells", {"r####/#####/#####/..###/g.### g", "b1"},
                 "r####/#####/#####/..###/gg### r\ngame over: red 1, green 4, green wins\n"
                 "r####/#####/#####/gg###/gg### r\n"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.pszName); });

// The offending move is the last argument in each case, which lets one check serve all. In the
// third case e2 is legal and e3 fails, so the message must name the second move.
TEST(Cli, PlayRefusesAnIllegalMoveAndNamesIt)
{
    for (const Args& args : {Args{"play", "r...g/...../...../...../g...r r", "a1b2"},   // green's piece
                             Args{"play", "r...g/...../...../...../g...r r", "e1e4"},   // three rows away
                             Args{"play", "r...g/...../...../...../g...r r", "e2", "e3"},   // green's turn
                             Args{"play", "r...g/...../...../...../g...r r", "f1"},     // off the board
                             Args{"play", "r...g/...../...../...../g...r r", "e1\x1b"}}) {
        const auto result = RunCli(args);
        EXPECT_EQ(result.iStatus, 2) << args.back();
        // Nothing may be printed even when earlier moves of the line were legal.
        EXPECT_EQ(result.sOut, "");
        // Two characters are enough to recognise the move, and they stop short of the escape
        // character in the last case, whose printed form is not checked here.
        EXPECT_TRUE(StartsWith(result.sErr, "zymora-cli: move '" + args.back().substr(0, 2))) << result.sErr;
        EXPECT_EQ(Lines(result.sErr), 1) << result.sErr;
        EXPECT_EQ(result.sErr.find('\x1b'), std::string::npos) << "escaped, not raw";
    }
}

// Each of red's two corner pieces reaches 3 cells by a grow and 5 by a jump, which makes 16. Green
// has as many replies to each, hence 16 * 16 = 256.
TEST(Cli, PerftFromTheStandardStart)
{
    const auto result = RunCli({"perft", "3"});
    EXPECT_EQ(result.iStatus, 0);
    EXPECT_EQ(result.sOut, "depth 1: 16\ndepth 2: 256\ndepth 3: 6460\n");
}

TEST(Cli, PerftFromAPosition)
{
    // Only c3 is empty. The grow counts once, however many pieces touch the cell, and the seven
    // red pieces two steps away (all of row 5, a4 and e4) can jump: 1 + 7 = 8.
    EXPECT_EQ(RunCli({"perft", "1", "--position", FILLING_GROW}).sOut, "depth 1: 8\n");
    // A side without a move does not pass, so the deeper count is 0 as well, though red could
    // move.
    EXPECT_EQ(RunCli({"perft", "2", "--position", GREEN_STUCK}).sOut, "depth 1: 0\ndepth 2: 0\n");
}

// The blocked cell between a and c leaves each piece nothing but the jump across and back, so the
// line never branches or ends, and every depth counts 1.
TEST(Cli, PerftFollowsALongForcedLineToTheEnd)
{
    // Each side has one move every ply; counted ply by ply, this once overflowed the stack.
    const auto result = RunCli({"perft", "200000", "--position", "r#.##/#####/#####/#####/g#.## r"});
    EXPECT_EQ(result.iStatus, 0) << result.sErr;
    const auto lines = SplitLines(result.sOut);
    // Stops the test here on a wrong count, because front and back need at least one line.
    ASSERT_EQ(lines.size(), 200000u);
    EXPECT_EQ(lines.front(), "depth 1: 1");
    EXPECT_EQ(lines.back(), "depth 200000: 1");
}

TEST(Cli, BenchTimesThePositionsOfAFile)
{
    // The comments, the empty line and the line of blanks must not count as positions; the report
    // has to say 2.
    const PositionsFile file("# two positions\n\nrrrrr/rrrrr/gg.gg/ggggg/ggggg r\n   \n" + std::string(GREEN_STUCK) +
                             "\n# the end\n");
    const auto result = RunCli({"bench", "--positions", file.sPath, "--depth", "2"});
    EXPECT_EQ(result.iStatus, 0) << result.sErr;
    // Times differ from run to run, so only their form is checked, but the pattern must cover the
    // whole output.
    EXPECT_TRUE(std::regex_match(result.sOut, std::regex("depth 2: median [0-9.]+ ms, max [0-9.]+ ms \\(2 positions\\)\n")))
        << result.sOut;
    // Without --depth the report has three lines instead of one.
    const auto every = RunCli({"bench", "--positions", file.sPath});
    EXPECT_EQ(Lines(every.sOut), 3) << every.sOut;
}

TEST(Cli, BenchNamesTheBadLineOfAFile)
{
    const PositionsFile file("# fine so far\nrrrrr/rrrrr/gg.gg/ggggg/ggggg r\nrrrrr/rrrrr/gg.gg/ggggg r\n");
    const auto result = RunCli({"bench", "--positions", file.sPath});
    EXPECT_EQ(result.iStatus, 2);
    EXPECT_EQ(result.sOut, "");
    EXPECT_EQ(result.sErr, "zymora-cli: '" + file.sPath + "' line 3: position has 4 rows; 5 to 9 are allowed\n");
    // A file without any position is an error too, not a report on nothing.
    const PositionsFile empty("# nothing\n\n");
    EXPECT_EQ(RunCli({"bench", "--positions", empty.sPath}).iStatus, 2);
    const auto missing = RunCli({"bench", "--positions", "/nonexistent/positions"});
    EXPECT_EQ(missing.iStatus, 2);
    EXPECT_EQ(Lines(missing.sErr), 1) << missing.sErr;
}

TEST(Cli, BestMoveListsEverySuccessorThenTheChoice)
{
    const auto result = RunCli({"bestmove", "--position", FILLING_GROW, "--depth", "2", "--seed", "1"});
    EXPECT_EQ(result.iStatus, 0);
    const auto lines = SplitLines(result.sOut);
    // Eight successors, the choice and the board after it; the indexes below depend on this count.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "c3 8");   // the grow that fills the board, with its finishing bonus
    for (std::size_t i = 1; i < 8; i++) {
        // Each jump has a score of one digit, with a minus sign or without: "a4c3 0" has 6
        // characters, "a4c3 -1" has 7.
        EXPECT_EQ(lines[i].size(), std::string("a4c3 0").size() + (lines[i][5] == '-' ? 1 : 0)) << lines[i];
        // The order of the jumps and their sources are left open; all must land on c3.
        EXPECT_EQ(lines[i].substr(2, 3), "c3 ") << lines[i];
    }
    EXPECT_EQ(lines[8], "best c3");
    EXPECT_EQ(lines[9], "rrrrr/rrrrr/grrrg/grrrg/ggggg g");
}

// Having no move is a valid answer with status 0, and the position comes back unchanged.
TEST(Cli, BestMoveWithoutALegalMove)
{
    const auto result = RunCli({"bestmove", "--position", GREEN_STUCK, "--depth", "3"});
    EXPECT_EQ(result.iStatus, 0);
    EXPECT_EQ(result.sOut, std::string("best none\n") + GREEN_STUCK + "\n");
}

TEST(Cli, SeededRunsRepeat)
{
    // The seed is fixed because the outputs of two separate runs are compared character by
    // character.
    const Args bestmove{"bestmove", "--position", "r.....g/......./......./......./......./......./g.....r r",
                        "--depth", "2", "--seed", "42"};
    const auto first = RunCli(bestmove);
    // Red's two corner pieces have 8 moves each, so 16 successors are followed by the choice and
    // the resulting board.
    EXPECT_EQ(Lines(first.sOut), 16 + 2);
    EXPECT_EQ(RunCli(bestmove).sOut, first.sOut);
    const Args selfplay{"selfplay", "--rows", "5", "--cols", "6", "--games", "3", "--seed", "42"};
    const auto game = RunCli(selfplay);
    EXPECT_EQ(game.iStatus, 0);
    EXPECT_EQ(RunCli(selfplay).sOut, game.sOut);
}

// The fields are text because they go to the command line as they are.
struct GameCase {
    const char* pszType;
    const char* pszRows;
    const char* pszCols;
    const char* pszRed;
    const char* pszGreen;
};

void PrintTo(const GameCase& tc, std::ostream* pOut)
{
    *pOut << tc.pszType << " " << tc.pszRows << "x" << tc.pszCols << " red " << tc.pszRed << " green " << tc.pszGreen;
}

class SelfPlay : public testing::TestWithParam<GameCase> {};

TEST_P(SelfPlay, PlaysWholeGames)
{
    const auto& tc = GetParam();
    const auto result = RunCli({"selfplay", "--type", tc.pszType, "--rows", tc.pszRows, "--cols", tc.pszCols, "--red",
                                tc.pszRed, "--green", tc.pszGreen, "--games", "2", "--seed", "7"});
    EXPECT_EQ(result.iStatus, 0);
    EXPECT_EQ(result.sErr, "") << "no progress bar unless standard error is a terminal";
    const auto lines = SplitLines(result.sOut);
    // Two lines for each game and one for the totals.
    ASSERT_EQ(lines.size(), 5u) << result.sOut;
    int iRed = 0, iGreen = 0, iTies = 0, iUnfinished = 0;
    for (int iGame = 1; iGame <= 2; iGame++) {
        const std::string sGame = "game " + std::to_string(iGame);
        EXPECT_TRUE(StartsWith(lines[2 * (iGame - 1)], sGame + ": ")) << lines[2 * (iGame - 1)];
        const std::string& sResult = lines[2 * (iGame - 1) + 1];
        EXPECT_TRUE(StartsWith(sResult, sGame + " result: ")) << sResult;
        // Each comparison adds 1 or 0. The winners are not fixed in the test; they are read from
        // the result lines.
        iRed += sResult.find("red wins") != std::string::npos;
        iGreen += sResult.find("green wins") != std::string::npos;
        iTies += sResult.find("tie") != std::string::npos;
        iUnfinished += sResult.find("unfinished") != std::string::npos;
    }
    // Catches a result line worded in none of the four ways.
    EXPECT_EQ(iRed + iGreen + iTies + iUnfinished, 2);
    // The totals must agree with the tally just made from the games' own lines.
    EXPECT_EQ(lines[4], "red wins " + std::to_string(iRed) + ", green wins " + std::to_string(iGreen) + ", ties " +
                            std::to_string(iTies) + ", unfinished " + std::to_string(iUnfinished));
}

// The players are not part of the test's name, and names must be unique: a second case of the same
// type and size would need a longer name.
INSTANTIATE_TEST_SUITE_P(Cli, SelfPlay,
                         testing::Values(GameCase{"standard", "5", "5", "1", "2"}, GameCase{"courtyard", "5", "9", "2", "1"},
                                         GameCase{"arena", "6", "5", "1", "1"}, GameCase{"pastures", "7", "7", "1", "2"},
                                         GameCase{"arena", "9", "9", "1", "1"}),
                         [](const auto& caseInfo) {
                             return std::string(caseInfo.param.pszType) + caseInfo.param.pszRows + "x" +
                                    caseInfo.param.pszCols;
                         });

// The same kind of run as in SelfPlay, where standard error must stay empty; the last argument
// makes the difference.
TEST(Cli, ProgressBarOnATerminal)
{
    const auto result = RunCli({"selfplay", "--rows", "5", "--cols", "5", "--red", "1", "--green", "1", "--games", "3",
                                "--seed", "1"},
                               true);
    EXPECT_EQ(result.iStatus, 0);
    EXPECT_NE(result.sErr.find("3/3 games"), std::string::npos) << result.sErr;
    EXPECT_EQ(result.sOut.find('#'), std::string::npos) << "the bar stays off standard output";
}

TEST(Cli, UnfinishedGameIsStoppedAndReported)
{
    // Depth 3 on this 6 by 6 arena goes round a cycle of jumps for ever.
    const auto result = RunCli({"selfplay", "--type", "arena", "--rows", "6", "--cols", "6", "--red", "3", "--green",
                                "3", "--seed", "3"});
    // A game that was stopped is a result, not a failure, and has its own place in the totals.
    EXPECT_EQ(result.iStatus, 0);
    const auto lines = SplitLines(result.sOut);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(StartsWith(lines[1], "game 1 result: unfinished")) << lines[1];
    EXPECT_EQ(lines[2], "red wins 0, green wins 0, ties 0, unfinished 1");
}

// These cases have no names and are numbered by their place in the list, so inserting one in the
// middle renumbers those after it.
class BadInput : public testing::TestWithParam<Args> {};

TEST_P(BadInput, ExitsTwoWithOneLine)
{
    const auto result = RunCli(GetParam());
    EXPECT_EQ(result.iStatus, 2);
    EXPECT_EQ(result.sOut, "");
    const auto lines = SplitLines(result.sErr);
    // Also fails when a newline from the input reaches the message unescaped, as the position with
    // a line break inside a row would show.
    ASSERT_EQ(lines.size(), 1u) << result.sErr;
    EXPECT_TRUE(StartsWith(lines[0], "zymora-cli: ")) << lines[0];
}

// A sound position, so that a case using it can fail only through its other arguments.
const char* const GOOD = "r...g/...../...../...../g...r r";

// Many values lie just past a limit: 4 and 10 rows where 5 to 9 are allowed, 4294967296 (2 to the
// power 32) as a seed, depth 4 for bestmove. Others lack a required part, such as the side to move
// or the depth, or are spelled wrongly: "Standard" is refused while "standard" is a type.
INSTANTIATE_TEST_SUITE_P(
    Cli, BadInput,
    testing::Values(Args{}, Args{"frob"}, Args{"--frob"}, Args{"perft"}, Args{"perft", "0"}, Args{"perft", "-1"},
                    Args{"perft", "x"}, Args{"perft", "1.5"}, Args{"perft", "99999999999"}, Args{"perft", "1", "2"},
                    Args{"perft", "1", "--frob"}, Args{"perft", "2", "--position", "abc"},
                    Args{"perft", "1", "--position", "r...g/...../...../...../g...r"},
                    Args{"perft", "1", "--position", "r....g/...../...../...../g...r r"},
                    Args{"perft", "1", "--position", "r...g/...../...x./...../g...r r"},
                    Args{"perft", "1", "--position", "r...g/...../...../...../g...r x"},
                    Args{"perft", "1", "--position", "r...g/...../...../g...r r"},
                    Args{"perft", "1", "--position", "r...g/...../...../...../...../...../...../...../...../g...r r"},
                    Args{"perft", "1", "--position", "rrrrrrrrrr/...../...../...../g...r r"},
                    Args{"perft", "1", "--position", "r...g/...../..\n../...../g...r r"},
                    Args{"play"}, Args{"play", "abc"}, Args{"play", GOOD, "b2", "--frob"},
                    Args{"bestmove", "--depth", "2"}, Args{"bestmove", "--position", GOOD},
                    Args{"bestmove", "--position", GOOD, "--depth", "4"},
                    Args{"bestmove", "--position", GOOD, "--depth", "0"},
                    Args{"bestmove", "--position", GOOD, "--depth", "2", "--seed", "-1"},
                    Args{"bestmove", "--position", GOOD, "--depth", "2", "--seed", "4294967296"},
                    Args{"selfplay", "--rows", "4"}, Args{"selfplay", "--cols", "10"}, Args{"selfplay", "--rows"},
                    Args{"selfplay", "--type", "square"}, Args{"selfplay", "--type", "Standard"},
                    Args{"selfplay", "--red", "0"}, Args{"selfplay", "--green", "4"}, Args{"selfplay", "--games", "0"},
                    Args{"selfplay", "--games", "-3"}, Args{"bench", "--depth", "5"}, Args{"bench", "extra"},
                    Args{"bench", "--positions"}, Args{"perft", "1000001"}));

}  // namespace
