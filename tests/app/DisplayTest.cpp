// The game started on a display it cannot use says why in one line and ends with status 1
// before Qt starts: a server that wants a cookie we lack, a screen it does not have, a
// malformed name, no server, a server that refuses or garbles the set-up or never answers,
// and a platform Qt does not have.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "tests/cli/Run.h"

namespace {

// An Xvfb that lets in only clients with its cookie, on a display number of its choosing.
class CookieServer {
public:
    CookieServer()
    {
        char szDir[] = "/tmp/zymora-display-XXXXXX";
        dir_ = mkdtemp(szDir);
        cookie_ = dir_ + "/cookie";
        WriteCookieFile();
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 3);
            const std::string sOut = dir_ + "/xvfb.log";
            freopen(sOut.c_str(), "w", stderr);
            // -noreset: a reset when the game's own check of the display leaves would refuse,
            // for a moment, the connection Qt makes next.
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-auth", cookie_.c_str(), "-nolisten", "tcp", "-noreset",
                   "-screen", "0", "640x480x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char szNumber[16] = {};
        ssize_t cb = read(fds[0], szNumber, sizeof szNumber - 1);
        close(fds[0]);
        if (cb > 0)
            display_ = std::string(":") + std::to_string(std::atoi(szNumber));
    }
    ~CookieServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::system(("rm -rf " + dir_).c_str());
    }
    const std::string& Display() const { return display_; }
    const std::string& CookieFile() const { return cookie_; }

private:
    // One wildcard entry: any address, any display number.
    void WriteCookieFile() const
    {
        std::ofstream file(cookie_, std::ios::binary);
        auto field = [&file](const std::string& sData) {
            file.put(static_cast<char>(sData.size() >> 8)).put(static_cast<char>(sData.size() & 0xFF)) << sData;
        };
        file.put('\xFF').put('\xFF');   // FamilyWild
        field("");
        field("");
        field("MIT-MAGIC-COOKIE-1");
        field("0123456789abcdef");
    }

    std::string dir_, cookie_, display_;
    pid_t pid_ = -1;
};

// A listener on a TCP display port that answers the connection set-up with the given
// bytes (nothing at all when empty) and then keeps the connection open.
class FakeServer {
public:
    explicit FakeServer(std::string sReply) : reply_(std::move(sReply))
    {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (int iNumber = 300; iNumber < 400 && display_.empty(); iNumber++) {
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            addr.sin_port = htons(static_cast<uint16_t>(6000 + iNumber));
            if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && listen(fd_, 4) == 0)
                display_ = "127.0.0.1:" + std::to_string(iNumber);
        }
        thread_ = std::thread([this] { Serve(); });
    }
    ~FakeServer()
    {
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
        if (client_ >= 0)
            close(client_);
    }
    const std::string& Display() const { return display_; }

private:
    void Serve()
    {
        client_ = accept(fd_, nullptr, nullptr);
        if (client_ < 0)
            return;
        char achRequest[12];
        if (recv(client_, achRequest, sizeof achRequest, MSG_WAITALL) != sizeof achRequest)
            return;
        if (!reply_.empty())
            send(client_, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    }

    std::string reply_, display_;
    int fd_ = -1, client_ = -1;
    std::thread thread_;
};

// A refused set-up: status 0, the reason's length, protocol 11.0, the padded reason.
std::string Refusal(const std::string& sReason)
{
    std::string sReply{'\0', static_cast<char>(sReason.size()), '\x0B', '\0', '\0', '\0'};
    std::string sPadded = sReason;
    sPadded.resize((sReason.size() + 3) / 4 * 4, '\0');
    sReply += static_cast<char>(sPadded.size() / 4);
    sReply += '\0';
    return sReply + sPadded;
}

CliResult RunGameWith(const std::map<std::string, std::string>& env)
{
    for (const char* pszName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
        unsetenv(pszName);
    for (const auto& [name, value] : env)
        setenv(name.c_str(), value.c_str(), 1);
    return RunProgram(ZYMORA_GAME, {});
}

void ExpectRefusedWith(const CliResult& result, const std::string& sWhy)
{
    EXPECT_EQ(result.iStatus, 1);
    EXPECT_EQ(result.sOut, "");
    EXPECT_EQ(Lines(result.sErr), 1) << result.sErr;
    EXPECT_EQ(result.sErr.rfind("zymora: cannot open a display: ", 0), 0u) << result.sErr;
    EXPECT_NE(result.sErr.find(sWhy), std::string::npos) << result.sErr;
}

TEST(Display, ACookieServerWithoutTheCookie)
{
    CookieServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    ExpectRefusedWith(RunGameWith({{"DISPLAY", server.Display()}, {"XAUTHORITY", "/nonexistent"}}),
                      "refused the connection: Authorization required");
}

TEST(Display, AScreenTheServerDoesNotHave)
{
    CookieServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    ExpectRefusedWith(RunGameWith({{"DISPLAY", server.Display() + ".5"}, {"XAUTHORITY", server.CookieFile()}}),
                      "has no screen 5");
}

TEST(Display, NamesThatAreNoDisplay)
{
    ExpectRefusedWith(RunGameWith({{"DISPLAY", ":3garbage"}}), "DISPLAY=:3garbage is not a display name");
    ExpectRefusedWith(RunGameWith({{"DISPLAY", "/tmp/nosuch:0"}}), "no X server answers at DISPLAY=/tmp/nosuch:0");
    ExpectRefusedWith(RunGameWith({{"DISPLAY", ":987"}}), "no X server answers at DISPLAY=:987");
}

TEST(Display, AServerThatRefusesTheSetUp)
{
    FakeServer server(Refusal("go away\nnow"));
    ASSERT_FALSE(server.Display().empty());
    ExpectRefusedWith(RunGameWith({{"DISPLAY", server.Display()}}), "refused the connection: go away now");
}

TEST(Display, AServerThatAnswersGarbage)
{
    FakeServer server("HTTP/1.1 400 Bad Request\r\n\r\n");
    ASSERT_FALSE(server.Display().empty());
    ExpectRefusedWith(RunGameWith({{"DISPLAY", server.Display()}}), server.Display());
}

TEST(Display, AServerThatNeverAnswers)
{
    FakeServer server("");
    ASSERT_FALSE(server.Display().empty());
    ExpectRefusedWith(RunGameWith({{"DISPLAY", server.Display()}}), "did not answer within 5 seconds");
}

TEST(Display, APlatformQtDoesNotHave)
{
    ExpectRefusedWith(RunGameWith({{"QT_QPA_PLATFORM", "nonsense"}, {"DISPLAY", ":0"}}),
                      "QT_QPA_PLATFORM=nonsense names no platform");
}

}  // namespace
