// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ChildRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

// Starts a program with fork and execve, polls it until it ends or its time limit passes, and
// reports how it ended together with its standard error. Argument, environment and directory
// strings are prepared in the parent, so the child just redirects, changes directory and executes.
// Standard error goes to a temporary file read back after the wait; a pipe could fill and block
// the child while the parent is polling.
extern char** environ;

namespace {

// Made before the fork: the child may only call what is safe between fork and exec.
std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& extra)
{
    std::vector<std::string> entries;
    for (char** pp = environ; *pp; ++pp) {
        const std::string sEntry = *pp;
        bool bReplaced = false;
        // The = is part of the match: an extra LANG replaces LANG=C but leaves LANGUAGE=en in
        // place.
        for (const auto& [sName, sValue] : extra)
            bReplaced = bReplaced || sEntry.rfind(sName + "=", 0) == 0;
        if (!bReplaced)
            entries.push_back(sEntry);
    }
    for (const auto& [sName, sValue] : extra)
        entries.push_back(sName + "=" + sValue);
    return entries;
}

// The pointers borrow the strings' own buffers, so the vector passed in must outlive them
// unchanged. The closing null is how execve finds the end.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string ReadAll(int fd)
{
    std::string sText(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
    if (pread(fd, sText.data(), sText.size(), 0) < 0)
        sText.clear();
    return sText;
}

}  // namespace

ChildRun RunChild(const std::vector<std::string>& args, const ChildSetup& setup)
{
    ChildRun run;
    char szErr[] = "/tmp/zymora-child-err-XXXXXX";
    const int fdErr = mkstemp(szErr);
    if (fdErr < 0) {
        run.sErr = std::string("no file for the child's standard error: ") + std::strerror(errno);
        return run;
    }
    std::vector<std::string> argStrings = args;
    std::vector<std::string> envStrings = EnvironmentWith(setup.env);
    const std::vector<char*> argv = Pointers(argStrings);
    const std::vector<char*> envp = Pointers(envStrings);
    const std::string sDir = setup.dir.string();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fdErr, STDERR_FILENO);
        if (!sDir.empty() && chdir(sDir.c_str()) != 0)
            _exit(126);
        // No PATH search happens here, and a relative args[0] is resolved after the chdir, from
        // setup.dir. _exit skips the exit handlers copied from the parent.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int iWait = 0;
    if (pid > 0) {
        const auto tEnd = std::chrono::steady_clock::now() + setup.limit;
        while (waitpid(pid, &iWait, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > tEnd) {
                run.bTimedOut = true;
                kill(pid, setup.iStopSignal);
                // Reaps the child after the signal and fills iWait, so the status below describes
                // how it really ended.
                waitpid(pid, &iWait, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (WIFEXITED(iWait))
            run.iStatus = WEXITSTATUS(iWait);
        else if (WIFSIGNALED(iWait))
            run.iSignal = WTERMSIG(iWait);
    }
    run.sErr = pid > 0 ? ReadAll(fdErr) : "could not start " + args.front();
    close(fdErr);
    unlink(szErr);
    return run;
}

std::string WithoutPlatformRemarks(const std::string& sText)
{
    std::string sKept;
    std::istringstream lines(sText);
    for (std::string sLine; std::getline(lines, sLine);) {
        if (sLine.rfind("QStandardPaths:", 0) != 0 && sLine.rfind("This plugin does not support", 0) != 0)
            sKept += sLine + "\n";
    }
    return sKept;
}
