// SPDX-License-Identifier: GPL-3.0-or-later
// Standard input, output and error, when the game or zymora-cli is started with any of them
// closed, are taken at once by /dev/null, opened the wrong way round: a read or write fails as it would on
// the closed descriptor, and the number cannot go to the first file or socket opened later
// (the X connection would otherwise receive standard error's lines).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace {

void HoldStandardFiles()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);   // the lowest free number: fd
    }
}

// Before anything else runs, which may open files.
[[maybe_unused]] __attribute__((section(".preinit_array"), used)) void (*const pfnHoldStandardFiles)() =
    HoldStandardFiles;

}  // namespace
