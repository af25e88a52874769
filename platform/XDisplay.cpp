// Opening the X display once for real before Qt does: Qt aborts the process when it cannot,
// and waits for ever on a server that accepts the connection and never answers.
#include "platform/XDisplay.h"

#include "platform/Helpers.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include <xcb/xcb.h>

namespace plat {

namespace {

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

std::string Explained(const Attempt& attempt, const std::string& display, const std::string& reason)
{
    const std::string at = "DISPLAY=" + ShownBytes(display);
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
            return "the X server at " + at + " refused the connection: " + ShownBytes(reason);
        return "no X server answers at " + at;
    }
}

}  // namespace

std::string XDisplayProblem(const std::string& display, std::chrono::milliseconds timeLimit)
{
    auto pAttempt = std::make_shared<Attempt>();
    CapturedStderr captured;
    std::thread(Connect, pAttempt, display).detach();
    std::unique_lock<std::mutex> lock(pAttempt->mutex);
    const bool bDone = pAttempt->done.wait_for(lock, timeLimit, [&] { return pAttempt->bDone; });
    const std::string reason = captured.Restore();
    if (!bDone)
        return "the X server at DISPLAY=" + ShownBytes(display) + " accepted the connection but did not answer within " +
               std::to_string(timeLimit.count() / 1000) + " seconds";
    return Explained(*pAttempt, display, reason);
}

}  // namespace plat
