// SPDX-License-Identifier: GPL-3.0-or-later
// A session bus that accepts and never answers would block Qt's first D-Bus call (the
// accessibility bridge's, the platform theme's) for ever; no bus at all makes libdbus start
// dbus-launch, whose daemon outlives the game and writes files under HOME.
#include "platform/startup/SessionBus.h"

#include "base/Printable.h"
#include "platform/startup/UnixSocket.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// An address libdbus refuses at once, with no autolaunch and no wait.
constexpr const char* NO_BUS = "disabled:";

// The socket of a "unix:path=..." or "unix:abstract=..." address (its first entry), as
// sockaddr_un bytes; empty for any other kind, which is left to libdbus.
std::optional<std::string> UnixSocketOf(const std::string& address)
{
    const std::string first = address.substr(0, address.find(';'));
    if (first.rfind("unix:", 0) != 0)
        return std::nullopt;
    for (const char* pszKey : {"path=", "abstract="}) {
        const auto iAt = first.find(pszKey, 5);
        if (iAt == std::string::npos || (first[iAt - 1] != ':' && first[iAt - 1] != ','))
            continue;
        const auto iStart = iAt + std::strlen(pszKey);
        std::string name = first.substr(iStart, first.find(',', iStart) - iStart);
        return pszKey[0] == 'a' ? std::string(1, '\0') + name : name;
    }
    return std::nullopt;
}

// Whether the bus at the socket answers the opening of the handshake within the time limit.
// A socket nobody listens on fails at once, for libdbus too: that counts as answered.
bool Answers(const std::string& socketName, std::chrono::milliseconds timeLimit)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return true;
    bool bAnswered = true;
    if (ConnectUnixSocket(fd, socketName) || errno == EINPROGRESS || errno == EAGAIN) {
        // The credentials byte, then an authentication the server must answer (OK or REJECTED).
        std::string uid;
        for (const char ch : std::to_string(getuid())) {
            char szHex[3];
            std::snprintf(szHex, sizeof szHex, "%02x", static_cast<unsigned char>(ch));
            uid += szHex;
        }
        const std::string greeting = std::string(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n";
        pollfd writable{fd, POLLOUT, 0};
        bAnswered = poll(&writable, 1, static_cast<int>(timeLimit.count())) != 1 ||
                    send(fd, greeting.data(), greeting.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(greeting.size());
        if (!bAnswered) {
            pollfd readable{fd, POLLIN, 0};
            bAnswered = poll(&readable, 1, static_cast<int>(timeLimit.count())) == 1;
        }
    }
    close(fd);
    return bAnswered;
}

// Where libdbus looks when no address is given: the user's bus socket in XDG_RUNTIME_DIR.
std::string DefaultAddress()
{
    const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR");
    if (!pszRuntime || !*pszRuntime)
        return {};
    const std::string path = std::string(pszRuntime) + "/bus";
    struct stat status{};
    if (stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode))
        return {};
    return "unix:path=" + path;
}

}  // namespace

std::string SettleSessionBus(std::chrono::milliseconds timeLimit)
{
    const char* pszAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string address = pszAddress && *pszAddress ? pszAddress : DefaultAddress();
    if (address.empty()) {
        setenv("DBUS_SESSION_BUS_ADDRESS", NO_BUS, 1);
        return {};
    }
    const auto socketName = UnixSocketOf(address);
    if (!socketName || Answers(*socketName, timeLimit))
        return {};
    setenv("DBUS_SESSION_BUS_ADDRESS", NO_BUS, 1);
    return "the D-Bus session bus at " + PrintableText(address) + " did not answer within " +
           std::to_string(timeLimit.count()) + " ms; going on without it";
}

}  // namespace plat
