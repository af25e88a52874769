// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/startup/UnixSocket.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace plat {

namespace {

bool ConnectByName(int fd, std::string_view name)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (name.size() >= sizeof addr.sun_path) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(addr.sun_path, name.data(), name.size());
    // A path ends with its NUL; an abstract name's length is part of the name.
    const bool bAbstract = !name.empty() && name.front() == '\0';
    const auto cbAddr = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + (bAbstract ? 0 : 1));
    return connect(fd, reinterpret_cast<const sockaddr*>(&addr), cbAddr) == 0;
}

}  // namespace

int ConnectUnixSocket(std::string_view name, std::chrono::milliseconds timeLimit)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // A non-blocking connect to a full queue fails at once, with no way to wait for room; a
    // blocking one waits for room as long as the socket's send time limit (none is for ever).
    const auto us = std::max<long long>(std::chrono::microseconds(timeLimit).count(), 1);
    const timeval limit{static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000)};
    if (setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) == 0 && ConnectByName(fd, name) &&
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) == 0)
        return fd;
    const int iError = errno == EAGAIN || errno == EINPROGRESS ? ETIMEDOUT : errno;
    close(fd);
    errno = iError;
    return -1;
}

}  // namespace plat
