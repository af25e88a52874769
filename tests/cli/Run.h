// Runs a program of the project (zymora-cli, the game) as a user would and collects what it
// printed.
#pragma once

#include <string>
#include <vector>

struct CliResult {
    int iStatus = -1;   // exit status, or -1 when it did not exit normally
    std::string sOut;
    std::string sErr;
};

// The number of line ends in the text: 1 for a message of one whole line.
int Lines(const std::string& sText);

// With bTerminal, standard error is a pseudo-terminal instead of a file.
CliResult RunProgram(const std::string& sProgram, const std::vector<std::string>& args, bool bTerminal = false);

#ifdef ZYMORA_CLI
inline CliResult RunCli(const std::vector<std::string>& args, bool bTerminal = false)
{
    return RunProgram(ZYMORA_CLI, args, bTerminal);
}
#endif
