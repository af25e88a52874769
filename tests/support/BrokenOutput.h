// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a program of the project with standard output on a device that refuses every write
// (/dev/full) or closed altogether, and collects its standard error and status.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

enum class BrokenOutput { Full, Closed };

struct BrokenRun {
    int iStatus = -1;   // exit status, or -1 when it did not exit normally
    std::string sErr;
};

inline BrokenRun RunWithBrokenOutput(const std::string& sProgram, std::vector<std::string> args, BrokenOutput eHow)
{
    std::vector<char*> argv;
    std::string sPath = sProgram;
    argv.push_back(sPath.data());
    for (auto& sArg : args)
        argv.push_back(sArg.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        if (eHow == BrokenOutput::Full) {
            const int fd = open("/dev/full", O_WRONLY);
            dup2(fd, STDOUT_FILENO);
            close(fd);
        } else {
            close(STDOUT_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    BrokenRun run;
    char achBuffer[4096];
    for (ssize_t cb; (cb = read(fds[0], achBuffer, sizeof achBuffer)) > 0;)
        run.sErr.append(achBuffer, static_cast<std::size_t>(cb));
    close(fds[0]);
    int iWait = 0;
    waitpid(pid, &iWait, 0);
    if (WIFEXITED(iWait))
        run.iStatus = WEXITSTATUS(iWait);
    return run;
}
