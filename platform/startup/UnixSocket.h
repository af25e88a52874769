// SPDX-License-Identifier: GPL-3.0-or-later
// Connecting a socket to a Unix socket by name, for the start-up's looks at the display and the
// session bus.
#pragma once

#include <string_view>

namespace plat {

// Connects fd (an AF_UNIX socket) to the socket named: a path, or an abstract name, which
// begins with a NUL and is exactly as long as it is (no NUL at its end). What connect() gives,
// errno set on failure; ENAMETOOLONG for a name too long for a socket address.
bool ConnectUnixSocket(int fd, std::string_view name);

}  // namespace plat
