// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/startup/UnixSocket.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>

namespace plat {

bool ConnectUnixSocket(int fd, std::string_view name)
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

}  // namespace plat
