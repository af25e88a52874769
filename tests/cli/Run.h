// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a program of the project (zymora-cli, the game) as a user would and collects what it
// printed.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

struct CliResult {
    int iStatus = -1;   // exit status, or -1 when it did not exit normally
    std::string sOut;
    std::string sErr;
};

// The number of line ends in the text: 1 for a message of one whole line.
int Lines(const std::string& sText);

// Whether sOut answers --version as GNU programs do: "PROGRAM VERSION", then the copyright, the
// licence and the absence of warranty, a line each.
::testing::AssertionResult IsVersionAnswer(const std::string& sOut, const std::string& sProgramAndVersion);

// A file of the test's own, removed at the end.
class PositionsFile {
public:
    explicit PositionsFile(const std::string& sText)
    {
        char szPath[] = "/tmp/zymora-positions-XXXXXX";
        close(mkstemp(szPath));
        sPath = szPath;
        std::ofstream(sPath) << sText;
    }
    ~PositionsFile() { unlink(sPath.c_str()); }
    std::string sPath;
};

// With bTerminal, standard error is a pseudo-terminal instead of a file.
CliResult RunProgram(const std::string& sProgram, const std::vector<std::string>& args, bool bTerminal = false);

#ifdef ZYMORA_CLI
inline CliResult RunCli(const std::vector<std::string>& args, bool bTerminal = false)
{
    return RunProgram(ZYMORA_CLI, args, bTerminal);
}
#endif
