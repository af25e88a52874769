// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the start-up's sockets share: a folder of their own, socket names written
// with "@" for that folder and "!" for a NUL (the first byte of an abstract name), and a Unix
// socket listening at a name (a path, or an abstract name, whose length is part of the name),
// bound by hand so that a wrong length on the connecting side shows. It takes connections and
// either never says a word, like a hung session bus, or answers what a connection sends first
// as a bus that refuses it; or it takes no more, its queue of connections filled.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A folder made for the test, removed with all it holds.
class TempDir {
public:
    TempDir()
    {
        char szDir[] = "/tmp/zymora-sockets-XXXXXX";
        if (mkdtemp(szDir))
            path_ = szDir;
    }
    ~TempDir()
    {
        if (!path_.empty())
            std::system(("rm -rf '" + path_ + "'").c_str());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The text with each "@" replaced by the folder.
inline std::string InDir(std::string text, const std::string& dir)
{
    for (auto iAt = text.find('@'); iAt != std::string::npos; iAt = text.find('@', iAt + dir.size()))
        text.replace(iAt, 1, dir);
    return text;
}

// The text with each "!" replaced by a NUL.
inline std::string WithNuls(std::string text)
{
    for (char& ch : text) {
        if (ch == '!')
            ch = '\0';
    }
    return text;
}

class Listener {
public:
    enum class Replies { Never, Rejects };
    enum class Queue { Open, Full };

    Listener(const std::string& name, Replies replies, Queue queue = Queue::Open) : name_(name)
    {
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, name.data(), std::min(name.size(), sizeof addr.sun_path - 1));
        const bool bAbstract = !name.empty() && name.front() == '\0';
        const std::size_t cbName = bAbstract ? name.size() : name.size() + 1;
        const sockaddr* pAddr = reinterpret_cast<sockaddr*>(&addr);
        const auto cbAddr = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + cbName);
        bOpen_ = bind(fd_, pAddr, cbAddr) == 0 && listen(fd_, queue == Queue::Full ? 0 : 16) == 0;
        // Connections that are never taken fill the queue, until one more is refused for want
        // of room in it.
        while (bOpen_ && queue == Queue::Full) {
            const int fdWaiting = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (connect(fdWaiting, pAddr, cbAddr) != 0) {
                bOpen_ = errno == EAGAIN;
                close(fdWaiting);
                break;
            }
            waiting_.push_back(fdWaiting);
        }
        if (bOpen_ && replies == Replies::Rejects)
            answerer_ = std::thread([this] { Answer(); });
    }
    ~Listener()
    {
        shutdown(fd_, SHUT_RDWR);   // ends the answerer's accept
        if (answerer_.joinable())
            answerer_.join();
        close(fd_);
        for (const int fd : waiting_)
            close(fd);
        if (!name_.empty() && name_.front() != '\0')
            unlink(name_.c_str());
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    bool Open() const { return bOpen_; }

private:
    void Answer()
    {
        for (int fd; (fd = accept(fd_, nullptr, nullptr)) >= 0; close(fd)) {
            char buffer[256];
            if (recv(fd, buffer, sizeof buffer, 0) > 0) {
                const char szReply[] = "REJECTED EXTERNAL\r\n";
                send(fd, szReply, sizeof szReply - 1, MSG_NOSIGNAL);
            }
        }
    }

    std::string name_;
    int fd_ = -1;
    bool bOpen_ = false;
    std::vector<int> waiting_;
    std::thread answerer_;
};

// An X display of a number of its own (no server of the machine's has it) whose socket takes no
// connection: a full queue at the abstract name that libxcb tries first.
class FullXDisplay {
public:
    FullXDisplay()
    {
        for (int iDisplay = 600; iDisplay < 700 && display_.empty(); iDisplay++) {
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(iDisplay);
            if (access(path.c_str(), F_OK) != 0 &&
                listener_.emplace(std::string(1, '\0') + path, Listener::Replies::Never, Listener::Queue::Full).Open())
                display_ = ":" + std::to_string(iDisplay);
        }
    }
    const std::string& Display() const { return display_; }   // empty if none could be had

private:
    std::optional<Listener> listener_;
    std::string display_;
};
