// SPDX-License-Identifier: GPL-3.0-or-later
// Connecting to a Unix socket by name, for the start-up's looks at the display and the session
// bus, with a time limit: a listener whose queue of connections is full (one that takes none)
// holds a plain connect() for ever.
#pragma once

#include <chrono>
#include <string_view>

namespace plat {

// A new socket (close-on-exec, non-blocking) connected to the Unix socket named: a path, or an
// abstract name, which begins with a NUL and is exactly as long as it is (no NUL at its end).
// -1 when it could not connect, errno saying why: ETIMEDOUT when the listener's queue stayed
// full for timeLimit, ENAMETOOLONG for a name too long for a socket address, else connect()'s.
int ConnectUnixSocket(std::string_view name, std::chrono::milliseconds timeLimit);

}  // namespace plat
