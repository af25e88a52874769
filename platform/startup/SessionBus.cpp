// SPDX-License-Identifier: GPL-3.0-or-later
// A session bus that accepts and never answers would block Qt's first D-Bus call (the
// accessibility bridge's, the platform theme's) for ever, and one that takes no connection (its
// queue full) libdbus's connect; no bus at all makes libdbus start dbus-launch, whose daemon
// outlives the game and writes files under HOME.
#include "platform/startup/SessionBus.h"

#include "base/Printable.h"
#include "platform/startup/BusAddress.h"
#include "platform/startup/UnixSocket.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {

namespace {

// An address libdbus refuses at once, with no autolaunch and no wait.
constexpr const char* NO_BUS = "disabled:";

// What a bus does with the opening of its handshake.
enum class Knock {
    Refused,    // nobody listens: libdbus fails at once too, and tries the address's next entry
    Answered,   // said something, or ended the connection: libdbus does not wait there for ever
    Silent,     // took no connection, or not a word, within the time limit
};

// What is left of the time until tEnd, for poll().
int MsLeft(std::chrono::steady_clock::time_point tEnd)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(tEnd - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(left.count(), 0));
}

Knock KnockAt(const std::string& socketName, std::chrono::milliseconds timeLimit)
{
    const auto tEnd = std::chrono::steady_clock::now() + timeLimit;
    const int fd = ConnectUnixSocket(socketName, timeLimit);
    if (fd < 0) {
        // A bus whose queue stays full would hold libdbus's connect, which has no time limit.
        return errno == ETIMEDOUT ? Knock::Silent : Knock::Refused;
    }
    // The credentials byte, then an authentication the server must answer (OK or REJECTED).
    std::string uid;
    for (const char ch : std::to_string(getuid())) {
        char szHex[3];
        std::snprintf(szHex, sizeof szHex, "%02x", static_cast<unsigned char>(ch));
        uid += szHex;
    }
    const std::string greeting = std::string(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n";
    Knock knock = Knock::Silent;
    pollfd writable{fd, POLLOUT, 0};
    if (poll(&writable, 1, MsLeft(tEnd)) == 1) {
        knock = Knock::Answered;
        if (send(fd, greeting.data(), greeting.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(greeting.size())) {
            pollfd readable{fd, POLLIN, 0};
            knock = poll(&readable, 1, MsLeft(tEnd)) == 1 ? Knock::Answered : Knock::Silent;
        }
    }
    close(fd);
    return knock;
}

}  // namespace

std::string SettleSessionBus(std::chrono::milliseconds timeLimit)
{
    const char* pszAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string address =
        pszAddress && *pszAddress ? pszAddress : DefaultBusAddress(std::getenv("XDG_RUNTIME_DIR"), getuid());
    if (address.empty()) {
        setenv("DBUS_SESSION_BUS_ADDRESS", NO_BUS, 1);
        return {};
    }
    // The sockets in the order libdbus tries them, until one takes the connection.
    for (const std::string& socketName : BusSocketsInTurn(address)) {
        const Knock knock = KnockAt(socketName, timeLimit);
        if (knock == Knock::Answered)
            return {};
        if (knock == Knock::Silent) {
            setenv("DBUS_SESSION_BUS_ADDRESS", NO_BUS, 1);
            return "the D-Bus session bus at " + PrintableText(address) + " did not answer within " +
                   std::to_string(timeLimit.count()) + " ms; going on without it";
        }
    }
    return {};
}

}  // namespace plat
