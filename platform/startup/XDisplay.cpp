// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the X display once for real before Qt does: Qt aborts the process when it cannot,
// and waits for ever on a server that accepts the connection and never answers.
#include "platform/startup/XDisplay.h"

#include "base/Printable.h"
#include "platform/startup/UnixSocket.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <xcb/xcb.h>

namespace plat {

namespace {

// How long our own look at what the server says, once libxcb's connection failed or was given
// up on, may take.
constexpr std::chrono::milliseconds LOOK_TIME_LIMIT{500};

// Standard error sent into a pipe for a while: libxcb writes a refusing server's reason
// there, without a line end, and we want it inside our own line instead.
class CapturedStderr {
public:
    CapturedStderr()
    {
        if (pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        if (saved_ >= 0)
            dup2(fds_[1], STDERR_FILENO);
    }
    ~CapturedStderr()
    {
        Restore();
        for (int fd : fds_) {
            if (fd >= 0)
                close(fd);
        }
    }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    // Standard error back where it was; what was written meanwhile, lines joined.
    std::string Restore()
    {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
        std::string text;
        char buffer[256];
        ssize_t cb = 0;
        while (fds_[0] >= 0 && (cb = read(fds_[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(cb));
        for (char& ch : text) {
            if (ch == '\n' || ch == '\r')
                ch = ' ';
        }
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    }

private:
    int fds_[2] = {-1, -1};
    int saved_ = -1;
};

// What the connecting thread found; shared with it, since it may outlive our wait.
struct Attempt {
    std::mutex mutex;
    std::condition_variable done;
    bool bDone = false;
    int iError = 0;
    int iScreen = 0;
    int cScreens = 0;
};

void Connect(const std::shared_ptr<Attempt>& pAttempt, const std::string& display)
{
    int iScreen = 0;
    xcb_connection_t* pConnection = xcb_connect(display.c_str(), &iScreen);
    const int iError = xcb_connection_has_error(pConnection);
    const int cScreens = iError ? 0 : xcb_setup_roots_length(xcb_get_setup(pConnection));
    xcb_disconnect(pConnection);
    std::lock_guard<std::mutex> lock(pAttempt->mutex);
    pAttempt->iError = iError;
    pAttempt->iScreen = iScreen;
    pAttempt->cScreens = cScreens;
    pAttempt->bDone = true;
    pAttempt->done.notify_all();
}

// The socket of the display, connected (non-blocking), or -1 (errno ETIMEDOUT when the server
// took no connection within timeLimit): the ways libxcb connects, for a look of our own at what
// the server says.
int ConnectedSocket(const std::string& display, std::chrono::milliseconds timeLimit)
{
    char* pszHost = nullptr;
    int iDisplay = 0;
    if (!xcb_parse_display(display.c_str(), &pszHost, &iDisplay, nullptr)) {
        errno = EINVAL;
        return -1;
    }
    const std::string host = pszHost ? pszHost : "";
    std::free(pszHost);
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(iDisplay);
        const int fd = ConnectUnixSocket(std::string(1, '\0') + path, timeLimit);
        // Where the abstract name's server takes no connection, libxcb waits there.
        return fd >= 0 || errno == ETIMEDOUT ? fd : ConnectUnixSocket(path, timeLimit);
    }
    if (host.front() == '/')
        return ConnectUnixSocket(host, timeLimit);
    // The display's port on the host (libxcb's X_TCP_PORT is the first); a number past the last
    // port names none.
    if (iDisplay < 0 || iDisplay > 65535 - X_TCP_PORT) {
        errno = EINVAL;
        return -1;
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* pFound = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(X_TCP_PORT + iDisplay).c_str(), &hints, &pFound) != 0) {
        errno = EHOSTUNREACH;
        return -1;
    }
    int fd = socket(pFound->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd >= 0 && connect(fd, pFound->ai_addr, pFound->ai_addrlen) != 0) {
        pollfd writable{fd, POLLOUT, 0};
        int iError = errno == EINPROGRESS ? 0 : errno;
        socklen_t cbError = sizeof iError;
        if (iError == 0 && (poll(&writable, 1, static_cast<int>(timeLimit.count())) != 1 ||
                            getsockopt(fd, SOL_SOCKET, SO_ERROR, &iError, &cbError) != 0))
            iError = ETIMEDOUT;
        if (iError != 0) {
            close(fd);
            fd = -1;
            errno = iError;
        }
    }
    freeaddrinfo(pFound);
    return fd;
}

// What the display's server does with a connection set-up of our own.
enum class SetUpAnswer {
    XOrNothing,       // an X server's answer, or none
    SomethingElse,    // bytes that cannot begin an X server's answer (a web server's, say)
    NoConnection,     // it took no connection within the time limit (its queue is full)
};

SetUpAnswer AnswerToSetUp(const std::string& display, std::chrono::milliseconds timeLimit)
{
    const int fd = ConnectedSocket(display, timeLimit);
    if (fd < 0)
        return errno == ETIMEDOUT ? SetUpAnswer::NoConnection : SetUpAnswer::XOrNothing;
    // Least significant byte first, protocol 11.0, no authorisation.
    const unsigned char achRequest[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    unsigned char achAnswer[8] = {};
    std::size_t cbAnswer = 0;
    if (send(fd, achRequest, sizeof achRequest, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof achRequest)) {
        const auto tEnd = std::chrono::steady_clock::now() + timeLimit;
        while (cbAnswer < sizeof achAnswer && std::chrono::steady_clock::now() < tEnd) {
            pollfd readable{fd, POLLIN, 0};
            const auto msLeft = std::chrono::duration_cast<std::chrono::milliseconds>(tEnd - std::chrono::steady_clock::now());
            if (poll(&readable, 1, static_cast<int>(std::max<long>(0, msLeft.count()))) != 1)
                break;
            const ssize_t cb = recv(fd, achAnswer + cbAnswer, sizeof achAnswer - cbAnswer, MSG_DONTWAIT);
            if (cb <= 0)
                break;
            cbAnswer += static_cast<std::size_t>(cb);
        }
    }
    close(fd);
    // An X answer: status 0 (refused), 1 (accepted) or 2 (more authentication), then from
    // the third byte the protocol's major version, 11.
    const bool bX = cbAnswer == 0 || (achAnswer[0] <= 2 && (cbAnswer < 3 || achAnswer[2] == 11) &&
                                      (cbAnswer < 4 || achAnswer[3] == 0));
    return bX ? SetUpAnswer::XOrNothing : SetUpAnswer::SomethingElse;
}

std::string Garbled(const std::string& display)
{
    return "the server at DISPLAY=" + PrintableText(display) +
           " answered the connection set-up with something that is not the X protocol";
}

std::string Explained(const Attempt& attempt, const std::string& display, const std::string& reason)
{
    const std::string at = "DISPLAY=" + PrintableText(display);
    switch (attempt.iError) {
    case 0:
        if (attempt.iScreen >= attempt.cScreens)
            return "the X server at " + at + " has no screen " + std::to_string(attempt.iScreen);
        return {};
    case XCB_CONN_CLOSED_PARSE_ERR:
        return at + " is not a display name (host:number or host:number.screen)";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "the X server at " + at + " has no screen " + std::to_string(attempt.iScreen);
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
        return "out of memory while connecting to " + at;
    default:
        if (!reason.empty())
            return "the X server at " + at + " refused the connection: " + PrintableText(reason);
        if (AnswerToSetUp(display, LOOK_TIME_LIMIT) == SetUpAnswer::SomethingElse)
            return Garbled(display);
        return "no X server answers at " + at;
    }
}

}  // namespace

std::string XDisplayProblem(const std::string& display, std::chrono::milliseconds timeLimit)
{
    auto pAttempt = std::make_shared<Attempt>();
    CapturedStderr captured;
    try {
        std::thread(Connect, pAttempt, display).detach();
    } catch (const std::system_error&) {
        // No thread to be had: memory ran out, and the program ends as it does for that,
        // with standard error back where its line goes.
        captured.Restore();
        throw std::bad_alloc();
    }
    std::unique_lock<std::mutex> lock(pAttempt->mutex);
    const bool bDone = pAttempt->done.wait_for(lock, timeLimit, [&] { return pAttempt->bDone; });
    const std::string reason = captured.Restore();
    if (bDone)
        return Explained(*pAttempt, display, reason);
    const std::string within = " within " + std::to_string(timeLimit.count() / 1000) + " seconds";
    switch (AnswerToSetUp(display, LOOK_TIME_LIMIT)) {
    case SetUpAnswer::SomethingElse:
        return Garbled(display);
    case SetUpAnswer::NoConnection:
        return "the X server at DISPLAY=" + PrintableText(display) + " did not take the connection" + within;
    case SetUpAnswer::XOrNothing:
        break;
    }
    return "the X server at DISPLAY=" + PrintableText(display) + " accepted the connection but did not answer" + within;
}

}  // namespace plat
