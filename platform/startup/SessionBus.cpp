// SPDX-License-Identifier: GPL-3.0-or-later
// A session bus that accepts and never answers would block Qt's first D-Bus call (the
// accessibility bridge's, the platform theme's) for ever; no bus at all makes libdbus start
// dbus-launch, whose daemon outlives the game and writes files under HOME.
#include "platform/startup/SessionBus.h"

#include "base/Printable.h"
#include "platform/startup/BusAddress.h"
#include "platform/startup/UnixSocket.h"

#include <cerrno>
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
    Silent,     // not a word within the time limit
};

Knock KnockAt(const std::string& socketName, std::chrono::milliseconds timeLimit)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Knock::Refused;
    Knock knock = Knock::Refused;
    if (ConnectUnixSocket(fd, socketName) || errno == EINPROGRESS || errno == EAGAIN) {
        // The credentials byte, then an authentication the server must answer (OK or REJECTED).
        std::string uid;
        for (const char ch : std::to_string(getuid())) {
            char szHex[3];
            std::snprintf(szHex, sizeof szHex, "%02x", static_cast<unsigned char>(ch));
            uid += szHex;
        }
        const std::string greeting = std::string(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n";
        knock = Knock::Answered;
        pollfd writable{fd, POLLOUT, 0};
        if (poll(&writable, 1, static_cast<int>(timeLimit.count())) == 1 &&
            send(fd, greeting.data(), greeting.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(greeting.size())) {
            pollfd readable{fd, POLLIN, 0};
            knock = poll(&readable, 1, static_cast<int>(timeLimit.count())) == 1 ? Knock::Answered : Knock::Silent;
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
