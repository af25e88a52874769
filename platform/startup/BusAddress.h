// SPDX-License-Identifier: GPL-3.0-or-later
// A D-Bus session bus address read as libdbus reads it, and the address libdbus takes when
// none is given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace plat {

// The Unix sockets that libdbus tries in turn for the address, named as ConnectUnixSocket
// takes them (a path, or an abstract name after a NUL): one for each entry "unix:path=..." or
// "unix:abstract=...", its value unescaped ("%2f" is "/"), up to the first entry of any other
// kind, with which libdbus may connect (that entry and the rest are left to it). None for an
// address that libdbus refuses as a whole: empty, an entry without ':', a key without '=' or
// without a value, a value with a byte that should have been escaped or a '%' without two
// hex digits.
std::vector<std::string> BusSocketsInTurn(std::string_view address);

// The address libdbus takes when no address is given: the socket "bus" in the runtime folder
// if it is a socket of the user uid. Empty when there is none, when libdbus would start a bus
// of its own.
std::string DefaultBusAddress(const char* pszRuntimeDir, uid_t uid);

}  // namespace plat
