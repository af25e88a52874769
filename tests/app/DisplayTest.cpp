// SPDX-License-Identifier: GPL-3.0-or-later
// The game started on a display it cannot use says why in one line and ends with status 1
// before Qt starts: a server that wants a cookie we lack, a screen it does not have, a
// malformed name, no server, a server that refuses or garbles the set-up, never answers or
// takes no connection, and a platform Qt does not have. And the start in a hostile environment
// (a session bus that never answers, takes no connection or none at all, a HOME that cannot be
// used, a Wayland socket that is not there or takes no connection, a platform that cannot
// start, a scale nobody can draw at): a window, or one line and status 1, within seconds.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/Run.h"
#include "tests/platform/SocketFixtures.h"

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
        for (const int client : clients_)
            close(client);
    }
    const std::string& Display() const { return display_; }

private:
    // Every connection the same way: the game's check may look again at what it was told.
    void Serve()
    {
        for (int client; (client = accept(fd_, nullptr, nullptr)) >= 0;) {
            clients_.push_back(client);
            char achRequest[12];
            if (recv(client, achRequest, sizeof achRequest, MSG_WAITALL) == sizeof achRequest && !reply_.empty())
                send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        }
    }

    std::string reply_, display_;
    int fd_ = -1;
    std::vector<int> clients_;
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

bool XvfbInstalled()
{
    return std::system("command -v Xvfb >/dev/null 2>&1") == 0;
}

// The cases met on a real X server (Xvfb): skipped, not failed, where there is none to start.
class OnXvfb : public testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbInstalled())
            GTEST_SKIP() << "Xvfb is not installed";
    }
};

TEST_F(OnXvfb, ACookieServerWithoutTheCookie)
{
    CookieServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    ExpectRefusedWith(RunGameWith({{"DISPLAY", server.Display()}, {"XAUTHORITY", "/nonexistent"}}),
                      "refused the connection: Authorization required");
}

TEST_F(OnXvfb, AScreenTheServerDoesNotHave)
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

TEST(Display, ANameWithControlBytesIsShownEscapedAndALongOneCut)
{
    ExpectRefusedWith(RunGameWith({{"DISPLAY", ":3\x1b[2J\xff"}}), "DISPLAY=:3\\x1b[2J\\xff is not a display name");
    const CliResult result = RunGameWith({{"DISPLAY", ":" + std::string(100000, '9')}});
    ExpectRefusedWith(result, "... (100001 bytes)");
    EXPECT_LT(result.sErr.size(), 300u);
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
    ExpectRefusedWith(RunGameWith({{"DISPLAY", server.Display()}}),
                      "the server at DISPLAY=" + server.Display() +
                          " answered the connection set-up with something that is not the X protocol");
}

TEST(Display, AServerThatNeverAnswers)
{
    FakeServer server("");
    ASSERT_FALSE(server.Display().empty());
    ExpectRefusedWith(RunGameWith({{"DISPLAY", server.Display()}}), "did not answer within 5 seconds");
}

TEST(Display, AServerThatTakesNoConnection)
{
    const FullXDisplay server;
    ASSERT_FALSE(server.Display().empty());
    ExpectRefusedWith(RunGameWith({{"DISPLAY", server.Display()}}), "did not take the connection within 5 seconds");
}

TEST(Display, APlatformQtDoesNotHave)
{
    ExpectRefusedWith(RunGameWith({{"QT_QPA_PLATFORM", "nonsense"}, {"DISPLAY", ":0"}}),
                      "QT_QPA_PLATFORM=nonsense names no platform");
}

// Whether the X server shows a top-level window titled "Zymora", mapped and large enough to see.
bool ShowsTheGame(const std::string& sDisplay)
{
    xcb_connection_t* pConnection = xcb_connect(sDisplay.c_str(), nullptr);
    bool bShown = false;
    if (!xcb_connection_has_error(pConnection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(pConnection)).data->root;
        xcb_query_tree_reply_t* pTree = xcb_query_tree_reply(pConnection, xcb_query_tree(pConnection, root), nullptr);
        const int cChildren = pTree ? xcb_query_tree_children_length(pTree) : 0;
        for (int i = 0; i < cChildren && !bShown; i++) {
            const xcb_window_t window = xcb_query_tree_children(pTree)[i];
            auto* pName = xcb_get_property_reply(
                pConnection, xcb_get_property(pConnection, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 64), nullptr);
            auto* pAttributes =
                xcb_get_window_attributes_reply(pConnection, xcb_get_window_attributes(pConnection, window), nullptr);
            auto* pGeometry = xcb_get_geometry_reply(pConnection, xcb_get_geometry(pConnection, window), nullptr);
            const std::string sName = pName ? std::string(static_cast<const char*>(xcb_get_property_value(pName)),
                                                          static_cast<std::size_t>(xcb_get_property_value_length(pName)))
                                            : std::string();
            bShown = sName == "Zymora" && pAttributes && pAttributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                     pGeometry && pGeometry->width >= 200 && pGeometry->height >= 150;
            std::free(pName);
            std::free(pAttributes);
            std::free(pGeometry);
        }
        std::free(pTree);
    }
    xcb_disconnect(pConnection);
    return bShown;
}

struct StartRun {
    bool bWindow = false;   // the game's window was seen (and the game was then stopped)
    std::string sStandardFiles;   // then: what its descriptors 0, 1 and 2 were, one a line
    int iStatus = -1;       // its exit status when it ended by itself
    std::string sErr;
};

// Starts the game with the environment changed (an empty value unsets), then waits at most 15
// seconds for its window or its end.
StartRun StartGame(const std::map<std::string, std::string>& env, const std::string& sDisplay, bool bCloseStandardFiles)
{
    char szErr[] = "/tmp/zymora-start-err-XXXXXX";
    const int fdErr = mkstemp(szErr);
    const pid_t pid = fork();
    if (pid == 0) {
        for (const char* pszName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS"})
            unsetenv(pszName);
        setenv("DISPLAY", sDisplay.c_str(), 1);
        for (const auto& [name, value] : env) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        dup2(fdErr, STDERR_FILENO);
        if (bCloseStandardFiles) {
            for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
                close(fd);
        }
        execl(ZYMORA_GAME, ZYMORA_GAME, static_cast<char*>(nullptr));
        _exit(127);
    }
    StartRun run;
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    int iWait = 0;
    bool bEnded = false;
    while (std::chrono::steady_clock::now() < tEnd) {
        if (waitpid(pid, &iWait, WNOHANG) == pid) {
            bEnded = true;
            break;
        }
        if (ShowsTheGame(sDisplay)) {
            run.bWindow = true;
            for (int fd = 0; fd <= 2; fd++) {
                std::error_code error;
                const auto target = std::filesystem::read_symlink(
                    "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), error);
                run.sStandardFiles += (error ? std::string("closed") : target.string()) + "\n";
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!bEnded) {
        kill(pid, SIGKILL);
        waitpid(pid, &iWait, 0);
    } else if (WIFEXITED(iWait)) {
        run.iStatus = WEXITSTATUS(iWait);
    }
    std::ifstream file(szErr);
    run.sErr.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    close(fdErr);
    unlink(szErr);
    return run;
}

// Qt's remarks on any start, not the game's.
std::string WithoutQtRemarks(const std::string& sText)
{
    std::string sKept;
    std::istringstream lines(sText);
    for (std::string sLine; std::getline(lines, sLine);) {
        if (sLine.rfind("QStandardPaths:", 0) != 0)
            sKept += sLine + "\n";
    }
    return sKept;
}

struct HostileCase {
    std::string sName;
    std::map<std::string, std::string> env;   // "@" in a value stands for the test's own folder
    std::string sLine;                        // the one line expected; with a window, empty or a notice
    bool bWindow;                             // a window expected, else status 1
    bool bCloseStandardFiles = false;         // started with descriptors 0, 1 and 2 closed
    std::string sResources = {};              // the desktop's X resources (RESOURCE_MANAGER)
};

// Sets the server's X resources, as xrdb does, for the clients that connect from now on.
void SetResources(const std::string& sDisplay, const std::string& sResources)
{
    xcb_connection_t* pConnection = xcb_connect(sDisplay.c_str(), nullptr);
    if (!xcb_connection_has_error(pConnection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(pConnection)).data->root;
        const char szName[] = "RESOURCE_MANAGER";
        auto* pAtom = xcb_intern_atom_reply(pConnection, xcb_intern_atom(pConnection, 0, sizeof szName - 1, szName),
                                            nullptr);
        if (pAtom) {
            xcb_change_property(pConnection, XCB_PROP_MODE_REPLACE, root, pAtom->atom, XCB_ATOM_STRING, 8,
                                static_cast<uint32_t>(sResources.size()), sResources.data());
            std::free(pAtom);
        }
        std::free(xcb_get_input_focus_reply(pConnection, xcb_get_input_focus(pConnection), nullptr));   // a round trip
    }
    xcb_disconnect(pConnection);
}

class HostileStart : public OnXvfb, public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileStart, GivesAWindowOrOneLineAndStatus1)
{
    CookieServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    char szDir[] = "/tmp/zymora-hostile-XXXXXX";
    const std::string sDir = mkdtemp(szDir);
    const std::string sHome = sDir + "/home";
    std::filesystem::create_directory(sHome);
    // A session bus that never says a word, at a path and at an abstract name, and a socket
    // that takes no connection.
    const Listener silent(sDir + "/bus", Listener::Replies::Never);
    const Listener silentAbstract(std::string(1, '\0') + sDir + "/bus", Listener::Replies::Never);
    const Listener full(sDir + "/full", Listener::Replies::Never, Listener::Queue::Full);
    ASSERT_TRUE(silent.Open() && silentAbstract.Open() && full.Open());
    std::ofstream(sDir + "/kms.json") << "{ \"device\": \"/nonexistent/dri/card0\" }\n";
    std::map<std::string, std::string> env{{"XAUTHORITY", server.CookieFile()}, {"HOME", sHome}};
    for (auto [name, value] : GetParam().env) {
        if (const auto iAt = value.find('@'); iAt != std::string::npos)
            value.replace(iAt, 1, sDir);
        env[name] = value;
    }
    setenv("XAUTHORITY", server.CookieFile().c_str(), 1);   // for our own look at the server
    if (!GetParam().sResources.empty())
        SetResources(server.Display(), GetParam().sResources);
    const StartRun run = StartGame(env, server.Display(), GetParam().bCloseStandardFiles);
    unsetenv("XAUTHORITY");
    const std::string sErr = WithoutQtRemarks(run.sErr);
    EXPECT_EQ(run.bWindow, GetParam().bWindow) << sErr;
    if (!GetParam().bWindow) {
        EXPECT_EQ(run.iStatus, 1);
        EXPECT_EQ(Lines(sErr), 1) << sErr;
    }
    if (GetParam().sLine.empty())
        EXPECT_EQ(sErr, "");
    else
        EXPECT_NE(sErr.find(GetParam().sLine), std::string::npos) << sErr;
    // Descriptors closed at the start are held by /dev/null, not by the X connection.
    if (GetParam().bCloseStandardFiles) {
        EXPECT_EQ(run.sStandardFiles, "/dev/null\n/dev/null\n/dev/null\n");
    }
    // Nothing was written under HOME (D-Bus's autolaunch writes its address there).
    EXPECT_TRUE(std::filesystem::is_empty(sHome));
    std::system(("rm -rf " + sDir).c_str());
}

const std::string HUGE_HOME = "/" + std::string(100000, 'h');

INSTANTIATE_TEST_SUITE_P(
    Start, HostileStart,
    testing::Values(
        HostileCase{"SilentSessionBus", {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=@/bus"}},
                    "zymora: the D-Bus session bus at unix:path=", true},
        HostileCase{"SilentAbstractSessionBus", {{"DBUS_SESSION_BUS_ADDRESS", "unix:abstract=@/bus,guid=0"}},
                    "zymora: the D-Bus session bus at unix:abstract=", true},
        HostileCase{"SessionBusThatTakesNoConnection", {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=@/full"}},
                    "zymora: the D-Bus session bus at unix:path=", true},
        HostileCase{"NoSessionBus", {{"XDG_RUNTIME_DIR", ""}}, "", true},
        HostileCase{"ClosedStandardFiles", {}, "", true, true},
        HostileCase{"HugeHome", {{"HOME", HUGE_HOME}, {"XDG_RUNTIME_DIR", ""}}, "", true},
        HostileCase{"MissingWaylandSocket",
                    {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-none"}, {"XDG_RUNTIME_DIR", "@"}},
                    "zymora: cannot open a display: no Wayland compositor answers at WAYLAND_DISPLAY=wayland-none", false},
        HostileCase{"RefusedWaylandSocket",
                    {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "@/home"}},
                    "zymora: cannot open a display: no Wayland compositor answers", false},
        HostileCase{"WaylandSocketThatTakesNoConnection",
                    {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "@/full"}},
                    "zymora: cannot open a display: the Wayland compositor at WAYLAND_DISPLAY=", false},
        HostileCase{"WaylandSocketPathTooLong",
                    {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "/" + std::string(120, 'w')}},
                    " names a socket path too long for a socket", false},
        HostileCase{"LinuxFramebufferThatIsNotThere",
                    {{"QT_QPA_PLATFORM", "linuxfb:fb=/nonexistent/fb0"}},
                    "zymora: cannot open a display: Qt's linuxfb platform has no screen", false},
        HostileCase{"EglOnAGraphicsDeviceThatIsNotThere",
                    {{"QT_QPA_PLATFORM", "eglfs"}, {"QT_QPA_EGLFS_INTEGRATION", "eglfs_kms"},
                     {"QT_QPA_EGLFS_KMS_CONFIG", "@/kms.json"}},
                    "zymora: cannot open a display: Could not open DRM device", false},
        HostileCase{"ScaleFactorZero", {{"QT_SCALE_FACTOR", "0"}},
                    "zymora: cannot draw the windows: QT_SCALE_FACTOR=0 is not a scale factor", false},
        HostileCase{"ScaleFactorNegative", {{"QT_SCALE_FACTOR", "-1"}}, "QT_SCALE_FACTOR=-1 is not", false},
        HostileCase{"ScaleFactorHuge", {{"QT_SCALE_FACTOR", "1e9"}}, "QT_SCALE_FACTOR=1e9 is not", false},
        HostileCase{"ScaleFactorLargest", {{"QT_SCALE_FACTOR", "8"}}, "", true},
        HostileCase{"FontDpiHuge", {{"QT_FONT_DPI", "10000"}}, "QT_FONT_DPI=10000 is not", false},
        HostileCase{"ScreenScaleFactorHuge", {{"QT_SCREEN_SCALE_FACTORS", "30"}},
                    "zymora: cannot draw the windows: the screen draws text at 30 times its size", false},
        HostileCase{"ScreenScaleFactorTiny", {{"QT_SCREEN_SCALE_FACTORS", "0.01"}},
                    "zymora: cannot draw the windows: the screen draws text at 0.01 times its size", false},
        HostileCase{"DesktopFontDpiHuge", {}, "zymora: cannot draw the windows: the screen draws text", false, false,
                    "Xft.dpi:\t10000\n"},
        HostileCase{"DesktopFontDpiLarge", {}, "", true, false, "Xft.dpi:\t480\n"},
        HostileCase{"FontDpiAndScaleTogetherTooLarge", {{"QT_FONT_DPI", "960"}, {"QT_SCALE_FACTOR", "8"}},
                    "together draw text more than 16 times its size", false}),
    [](const testing::TestParamInfo<HostileCase>& caseInfo) { return caseInfo.param.sName; });

}  // namespace
