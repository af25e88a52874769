// SPDX-License-Identifier: GPL-3.0-or-later
// zymora-cli: play and analyse Zymora positions without a window.
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/Globals.h"
#include "engine/Notation.h"
#include "engine/Perft.h"
#include "engine/ProgramEnd.h"
#include "tools/cli/Commands.h"
#include "tools/cli/Failures.h"
#include "zymora/Version.h"

// Turns a command line into one call of a Run function and an exit status. Run declares the
// commands with CLI11, lets HelpFirst trim the arguments and CheckCommand vet the first word, and
// only then parses. The options write into Run's local variables and their checks run during the
// parse, so the dispatch after it works on text already accepted. A refused argument or positions
// file gives one line on standard error and status 2. main wraps this with the handling of refused
// output and exhausted memory.
unsigned long ErrorMessage(const char* pszText)
{
    std::fprintf(stderr, "zymora-cli: %s\n", pszText);
    return 0;
}

namespace {

// CLI11 takes an empty string as acceptance and any other as the error message. The parsed board
// is dropped here; PositionOf parses the text again.
std::string CheckPosition(const std::string& sText)
{
    std::string sError;
    return ParsePosition(sText, sError) ? std::string() : sError;
}

// Dereferences without a test, so the text must have passed CheckPosition. The default
// START_POSITION, used when perft gets no --position, skips that check and has to parse by itself.
Board PositionOf(const std::string& sText)
{
    std::string sError;
    return *ParsePosition(sText, sError);   // already checked while parsing the options
}

// CLI11's message as one line: its own line ends and any typed by the user escaped.
std::string OneLine(std::string sText)
{
    // Trimmed before the escaping, or the line end closing a message would show up as an escape.
    while (!sText.empty() && (sText.back() == '\n' || sText.back() == '\r' || sText.back() == ' '))
        sText.pop_back();
    return PrintableText(sText);
}

// A whole number from iLow to iHigh; sWhat names it in the error ("search depth").
CLI::Validator WholeNumber(long long iLow, long long iHigh, const std::string& sWhat)
{
    // An upper bound of INT_MAX is worded as no bound, though it is still enforced: 1 and 3 give
    // "1 to 3", 1 and INT_MAX give "1 or more".
    const std::string sRange = iHigh == INT_MAX ? std::to_string(iLow) + " or more"
                                                  : std::to_string(iLow) + " to " + std::to_string(iHigh);
    // The lambda copies the bounds and texts because it runs in app.parse, long after this call
    // has returned.
    return CLI::Validator(
        [=](const std::string& sText) -> std::string {
            long long iValue = 0;
            const auto [pEnd, ec] = std::from_chars(sText.data(), sText.data() + sText.size(), iValue);
            // The whole text must be used up: "3x" stops before its end, while empty text and a
            // number too big for long long set ec.
            if (ec != std::errc() || pEnd != sText.data() + sText.size() || iValue < iLow || iValue > iHigh)
                return sWhat + " must be a whole number " + sRange + ", not " + QuotedText(sText);
            return {};
        },
        sRange);
}

// CheckBoardType and Run both look names up here. A new type also needs adding to the message
// below and to the help of --type.
const std::map<std::string, int> BOARD_TYPES{
    {"standard", BOARD_STANDARD}, {"courtyard", BOARD_COURTYARD}, {"arena", BOARD_ARENA}, {"pastures", BOARD_PASTURES}};

std::string CheckBoardType(const std::string& sText)
{
    if (BOARD_TYPES.count(sText))
        return {};
    return "unknown board type " + QuotedText(sText) + "; use standard, courtyard, arena or pastures";
}

// Has to match the add_subcommand names in Run: a command left out here is refused by CheckCommand
// before CLI11 sees it.
const char* const COMMANDS[] = {"play", "perft", "bestmove", "selfplay", "bench"};

bool IsCommand(const std::string& sText)
{
    for (const char* pszCommand : COMMANDS) {
        if (sText == pszCommand)
            return true;
    }
    return false;
}

// CLI11 reports a mistyped command only as a missing one; name it instead.
std::string CheckCommand(int argc, char** argv)
{
    if (argc < 2)
        return "a command is required: play, perft, bestmove, selfplay or bench (see --help)";
    const std::string sFirst = argv[1];
    // An empty result lets the line through to CLI11. rfind from position 0 can match only at the
    // start, so it tests for a prefix.
    if (sFirst == "-h" || sFirst == "--help" || sFirst == "--version" || sFirst.rfind("--help-", 0) == 0)
        return {};
    if (IsCommand(sFirst))
        return {};
    // Works for an empty argument too: index 0 of an empty std::string is '\0', so it is reported
    // as an unknown command.
    if (sFirst[0] == '-')
        return "unknown option " + QuotedText(sFirst) + "; a command comes first: play, perft, bestmove, selfplay or bench";
    return "unknown command " + QuotedText(sFirst) + "; use play, perft, bestmove, selfplay or bench";
}

// -h or --help anywhere before "--" asks for the help of the command given, whatever else the
// line holds: the arguments cut to the program, its command and the request; else unchanged.
std::vector<char*> HelpFirst(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    for (int i = 1; i < argc; ++i) {
        const std::string sArg = argv[i];
        // After "--" a "-h" is an ordinary argument.
        if (sArg == "--")
            break;
        if (sArg == "-h" || sArg == "--help") {
            // "bestmove --depth 9 -h" becomes "bestmove -h", so the bad depth brings no error;
            // "foo --help" becomes just "--help".
            args.assign({argv[0]});
            if (i > 1 && IsCommand(argv[1]))
                args.push_back(argv[1]);
            args.push_back(argv[i]);
            break;
        }
    }
    return args;
}

int Run(int argc, char** argv)
{
    CLI::App app{"Plays and analyses Zymora positions without a window.", "zymora-cli"};
    app.set_version_flag("--version", ZYMORA_VERSION_TEXT("zymora-cli"));
    app.require_subcommand(1);
    app.footer("Positions: rows from the top down separated by '/', one character a cell (r red, g green,\n"
               "# wall, . empty, + mark), a space, the side to move (r or g). Moves: \"b2\" grows into b2,\n"
               "\"a1c3\" jumps from a1 to c3; a1 is the bottom-left cell.");

    // sPosition and iDepth each serve several commands, which works because exactly one command is
    // accepted. The 0 in iDepth is never used: both commands that read it require a depth.
    std::string sPosition = START_POSITION;
    int iDepth = 0;
    // Left empty when no seed is given, which keeps that case apart from seed 0.
    std::optional<std::uint32_t> iSeed;
    SelfPlaySettings settings;
    std::optional<int> iBenchDepth;

    std::vector<std::string> moves;
    CLI::App* pPlay = app.add_subcommand("play", "Play moves from a position and show the position they lead to");
    pPlay->add_option("POSITION", sPosition, "Position to start from")->required()->check(CheckPosition);
    pPlay->add_option("MOVE", moves, "Moves in turn, e.g. b6 a1c3");

    CLI::App* pPerft = app.add_subcommand("perft", "Count the positions reached after 1 to DEPTH plies");
    pPerft->add_option("DEPTH", iDepth, "Number of plies, 1 to 1000000")->required()
        ->check(WholeNumber(1, PERFT_MAX_DEPTH, "perft depth"));
    pPerft->add_option("--position", sPosition, "Position to start from (default: the 7 by 7 standard start)")
        ->check(CheckPosition);

    CLI::App* pBestMove = app.add_subcommand("bestmove", "Show the computer's choice and how it weighed each move");
    pBestMove->add_option("--position", sPosition, "Position to search")->required()->check(CheckPosition);
    pBestMove->add_option("--depth", iDepth, "Search depth in plies, 1 to 3")->required()
        ->check(WholeNumber(1, 3, "search depth"));
    pBestMove->add_option("--seed", iSeed, "Seed of the random generator (default: the clock)")
        ->check(WholeNumber(0, UINT32_MAX, "seed"));

    CLI::App* pSelfPlay = app.add_subcommand("selfplay", "Play whole games between two computer players");
    // capture_default_str records the value settings holds at this moment for the help text, so
    // defaults must be in place before the option is added.
    pSelfPlay->add_option("--red", settings.iRedDepth, "Red's search depth, 1 to 3")->capture_default_str()
        ->check(WholeNumber(1, 3, "search depth"));
    pSelfPlay->add_option("--green", settings.iGreenDepth, "Green's search depth, 1 to 3")->capture_default_str()
        ->check(WholeNumber(1, 3, "search depth"));
    pSelfPlay->add_option("--rows", settings.iRows, "Rows, 5 to 9")->capture_default_str()
        ->check(WholeNumber(5, 9, "number of rows"));
    pSelfPlay->add_option("--cols", settings.iCols, "Columns, 5 to 9")->capture_default_str()
        ->check(WholeNumber(5, 9, "number of columns"));
    // Kept as text for the check and the help; it becomes a number only after the parse.
    std::string sType = "standard";
    pSelfPlay->add_option("--type", sType, "Board type: standard, courtyard, arena or pastures")
        ->capture_default_str()->check(CheckBoardType);
    pSelfPlay->add_option("--games", settings.iGames, "Number of games, 1 or more")->capture_default_str()
        ->check(WholeNumber(1, INT_MAX, "number of games"));
    pSelfPlay->add_option("--seed", settings.iSeed, "Seed of the random generator (default: the clock)")
        ->check(WholeNumber(0, UINT32_MAX, "seed"));

    CLI::App* pBench = app.add_subcommand("bench", "Time the search over a fixed set of positions or those of a file");
    pBench->add_option("--depth", iBenchDepth, "Only this depth, 1 to 3 (default: each)")
        ->check(WholeNumber(1, 3, "search depth"));
    std::string sPositionsFile;
    pBench->add_option("--positions", sPositionsFile, "File of positions, one a line ('#' starts a comment line)");

    // Comes before CheckCommand, so that a request for help wins even over an unknown command.
    std::vector<char*> args = HelpFirst(argc, argv);
    if (const std::string sError = CheckCommand(int(args.size()), args.data()); !sError.empty()) {
        std::fprintf(stderr, "zymora-cli: %s\n", sError.c_str());
        return 2;
    }
    try {
        app.parse(int(args.size()), args.data());
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for help and version requests as well, with exit code 0.
        if (e.get_exit_code() == 0)
            return app.exit(e);   // --help and --version, on standard output
        // Leftover arguments get a message of their own; remaining(true) also gathers those left
        // over by the subcommand.
        const std::string sWhat = dynamic_cast<const CLI::ExtrasError*>(&e) ? UnexpectedArguments(app.remaining(true)) : e.what();
        std::fprintf(stderr, "zymora-cli: %s\n", OneLine(sWhat).c_str());
        return 2;
    }

    // Runs ahead of every command; help, version and refused lines have returned by now.
    InitGlobals();
    if (*pPlay)
        return RunPlay(PositionOf(sPosition), moves);
    if (*pPerft)
        return RunPerft(PositionOf(sPosition), iDepth);
    if (*pBestMove)
        return RunBestMove(PositionOf(sPosition), iDepth, iSeed);
    if (*pSelfPlay) {
        // at() finds its entry: sType is either the default or a name CheckBoardType accepted.
        settings.iType = BOARD_TYPES.at(sType);
        return RunSelfPlay(settings);
    }
    // Only bench is left here, since one command is required and the other four have returned.
    if (sPositionsFile.empty())
        return RunBench(iBenchDepth);
    std::string sError;
    const auto positions = ReadPositions(sPositionsFile, sError);
    if (!positions) {
        std::fprintf(stderr, "zymora-cli: %s\n", sError.c_str());
        return 2;
    }
    return RunBenchPositions(*positions, iBenchDepth);
}

}  // namespace

int main(int argc, char** argv)
{
    EndUncaughtExceptionsCleanly();
    try {
        // FinishOutput comes after Run so that it judges all the command's output, and can turn a
        // status of 0 into 1.
        return FinishOutput(Run(argc, argv));
    } catch (const std::bad_alloc&) {
        // At once: what the interrupted command held is not worth freeing (and not a leak).
        std::_Exit(OutOfMemory());
    }
}
