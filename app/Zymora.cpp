// SPDX-License-Identifier: GPL-3.0-or-later
// Zymora: the entry point. The game takes no arguments; --help and --version answer on
// standard output, anything else is refused in one line before a window opens.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/Interface.h"
#include "app/OutOfMemory.h"
#include "engine/Globals.h"
#include "engine/Notation.h"
#include "engine/ProgramEnd.h"
#include "zymora/Version.h"

namespace {

// 0 to start the game, else the status to end with at once.
int CheckArguments(int argc, char** argv)
{
    CLI::App app{"Zymora, a two-player strategy board game. Play it with the mouse; the Help menu\n"
                 "explains the rules (it reads HELP.INI from the folder the game starts in, else the\n"
                 "installed one). zymora-cli plays and analyses games from the command line.",
                 "zymora"};
    app.set_version_flag("--version", ZYMORA_VERSION_TEXT("zymora"));
    // The arguments as a refusal may echo them: unprintable bytes escaped, a long one cut.
    std::vector<std::string> shown;
    for (int i = argc - 1; i >= 1; i--)
        shown.push_back(PrintableText(argv[i]));
    try {
        app.parse(shown);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) {
            app.exit(e);   // --help and --version
            return StandardOutputWritten("zymora") ? -1 : 1;
        }
        std::string sWhat = dynamic_cast<const CLI::ExtrasError*>(&e) ? UnexpectedArguments(app.remaining()) : e.what();
        if (const auto iEnd = sWhat.find('\n'); iEnd != std::string::npos)
            sWhat.resize(iEnd);
        std::fprintf(stderr, "zymora: %s (the game takes no arguments; see --help)\n", sWhat.c_str());
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const int iStatus = CheckArguments(argc, argv); iStatus != 0)
        return iStatus < 0 ? 0 : iStatus;
    InitGlobals();
    std::set_new_handler(EndAtStartUpForWantOfMemory);
    OpenInterface();
    std::set_new_handler(nullptr);   // from here on the error box says it, or a caller copes
    RunMessageLoop();
    CloseInterface();
    return 0;
}
