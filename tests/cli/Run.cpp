// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/Run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// A missing or empty file gives an empty text: nothing is inserted, and the fail bit this sets on
// the string stream does not matter to str().
std::string ReadFile(const std::string& sPath)
{
    std::ifstream file(sPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string ReadAll(int fd)
{
    std::string sText;
    char achBuffer[4096];
    for (;;) {
        const ssize_t cbRead = read(fd, achBuffer, sizeof achBuffer);
        if (cbRead <= 0)
            return sText;   // a pseudo-terminal answers EIO once the child has gone
        sText.append(achBuffer, static_cast<std::size_t>(cbRead));
    }
}

}  // namespace

// Output goes to temporary files instead of pipes, so the child cannot block on a full one and the
// parent can read them after it has ended. Only the terminal has to be read during the run.
CliResult RunProgram(const std::string& sProgram, const std::vector<std::string>& args, bool bTerminal)
{
    char szOut[] = "/tmp/zymora-cli-out-XXXXXX";
    char szErr[] = "/tmp/zymora-cli-err-XXXXXX";
    const int fdOut = mkstemp(szOut);
    const int fdErr = bTerminal ? posix_openpt(O_RDWR | O_NOCTTY) : mkstemp(szErr);
    int fdTerminal = -1;
    if (bTerminal) {
        // The other side of a pseudo-terminal can be opened only after these two calls.
        grantpt(fdErr);
        unlockpt(fdErr);
        fdTerminal = open(ptsname(fdErr), O_RDWR | O_NOCTTY);   // open before the child runs: no early EIO
    }
    std::vector<char*> argv;
    std::string sPath = sProgram;
    argv.push_back(sPath.data());
    // execv takes pointers to changeable characters, so the arguments are copied, and the copies
    // must live until the fork.
    std::vector<std::string> copies = args;
    for (auto& sArg : copies)
        argv.push_back(sArg.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fdOut, STDOUT_FILENO);
        dup2(bTerminal ? fdTerminal : fdErr, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // If the parent kept its own descriptor of this side, the terminal would never count as hung
    // up and ReadAll would wait forever.
    if (bTerminal)
        close(fdTerminal);
    CliResult result;
    // Read the terminal while the child runs, so that it never blocks on a full buffer.
    if (bTerminal)
        result.sErr = ReadAll(fdErr);
    int iWait = 0;
    waitpid(pid, &iWait, 0);
    // A child ended by a signal has no exit status and keeps the -1.
    if (WIFEXITED(iWait))
        result.iStatus = WEXITSTATUS(iWait);
    // Opened anew by name, the file is read from its start; fdOut shares its position with the
    // child and stands where the child stopped writing.
    result.sOut = ReadFile(szOut);
    close(fdOut);
    unlink(szOut);
    if (!bTerminal) {
        result.sErr = ReadFile(szErr);
        unlink(szErr);
    }
    close(fdErr);
    return result;
}

int Lines(const std::string& sText)
{
    int cLines = 0;
    for (char ch : sText)
        cLines += ch == '\n' ? 1 : 0;
    return cLines;
}

::testing::AssertionResult IsVersionAnswer(const std::string& sOut, const std::string& sProgramAndVersion)
{
    const std::regex answer(sProgramAndVersion + "\n"
                            "Copyright \\(C\\) 20[0-9][0-9] the Zymora project\n"
                            "License GPLv3\\+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>\\.\n"
                            "This is free software: you are free to change and redistribute it\\.\n"
                            "There is NO WARRANTY, to the extent permitted by law\\.\n");
    if (std::regex_match(sOut, answer))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not a version answer of " << sProgramAndVersion << ":\n" << sOut;
}
