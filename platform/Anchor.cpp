// Connecting to the display: the application object, the interface thread, and the clear
// refusal when there is no display to connect to.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>

#include "platform/Helpers.h"
#include "platform/Layer.h"
#include "zymora/Version.h"


namespace plat {

namespace {

struct Anchor {
    // Ours, when we made it. Reset by WinTerminate only (the anchor is never destroyed): a
    // program that ends without it must not run the application's destructor among the
    // static ones, after Qt's own.
    std::unique_ptr<QApplication> pApp;
    std::atomic<bool> bRunning{false};   // read from other threads (WinMessageBox)
    int argc = 1;
    char szName[8] = "zymora";
    char* argv[2] = {szName, nullptr};
};

Anchor& TheAnchor()
{
    return Immortal<Anchor>();
}

bool ConnectUnix(const std::string& path, bool bAbstract)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::size_t offset = bAbstract ? 1 : 0;
    if (path.size() + offset >= sizeof addr.sun_path) {
        close(fd);
        return false;
    }
    std::memcpy(addr.sun_path + offset, path.data(), path.size());
    auto len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (bAbstract ? 0 : 1));
    bool bOk = connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0;
    close(fd);
    return bOk;
}

bool ConnectTcp(const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* pList = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &pList) != 0)
        return false;
    bool bOk = false;
    for (addrinfo* p = pList; p && !bOk; p = p->ai_next) {
        int fd = socket(p->ai_family, p->ai_socktype | SOCK_CLOEXEC, p->ai_protocol);
        if (fd < 0)
            continue;
        bOk = connect(fd, p->ai_addr, p->ai_addrlen) == 0;
        close(fd);
    }
    freeaddrinfo(pList);
    return bOk;
}

// Whether an X server answers at DISPLAY. Qt would abort the process if it did not.
bool XServerReachable(const std::string& display)
{
    std::string::size_type colon = display.rfind(':');
    if (colon == std::string::npos)
        return false;
    std::string host = display.substr(0, colon);
    int number = std::atoi(display.c_str() + colon + 1);
    if (host.empty() || host == "unix" || host[0] == '/') {
        if (!host.empty() && host[0] == '/')     // a socket path of its own: let Qt try it
            return true;
        std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        return ConnectUnix(path, false) || ConnectUnix(path, true);
    }
    return ConnectTcp(host, 6000 + number);
}

bool HasPlatformPlugin(const char* pszPrefix)
{
    QDir dir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !dir.entryList({QString::fromLatin1(pszPrefix) + QStringLiteral("*")}, QDir::Files).isEmpty();
}

// Empty when a display can be used, else why not.
std::string DisplayProblem()
{
    const char* pszPlatform = std::getenv("QT_QPA_PLATFORM");
    std::string platform = pszPlatform ? pszPlatform : "";
    if (platform.rfind("offscreen", 0) == 0 || platform.rfind("minimal", 0) == 0 || platform.rfind("vnc", 0) == 0)
        return {};
    const char* pszDisplay = std::getenv("DISPLAY");
    const char* pszWayland = std::getenv("WAYLAND_DISPLAY");
    bool bWantX = platform.empty() || platform.rfind("xcb", 0) == 0;
    if (bWantX && pszDisplay && *pszDisplay) {
        if (!XServerReachable(pszDisplay))
            return std::string("no X server answers at DISPLAY=") + pszDisplay;
        return {};
    }
    if (pszWayland && *pszWayland && (platform.empty() || platform.rfind("wayland", 0) == 0)) {
        if (!HasPlatformPlugin("libqwayland"))
            return "WAYLAND_DISPLAY is set but Qt has no Wayland support installed, and DISPLAY is not set";
        return {};
    }
    if (platform.rfind("wayland", 0) == 0)
        return "QT_QPA_PLATFORM asks for Wayland but WAYLAND_DISPLAY is not set";
    if (!platform.empty() && !bWantX)
        return {};   // some other platform plugin asked for by name: let Qt try it
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

}  // namespace

bool LayerRunning()
{
    return TheAnchor().bRunning;
}

}  // namespace plat

using namespace plat;

HAB WinInitialize(ULONG)
{
    Anchor& anchor = TheAnchor();
    if (anchor.bRunning)
        return 1;
    if (!QApplication::instance()) {
        std::string problem = DisplayProblem();
        if (!problem.empty()) {
            std::fprintf(stderr, "zymora: cannot open a display: %s\n", problem.c_str());
            std::exit(1);
        }
        anchor.pApp = std::make_unique<QApplication>(anchor.argc, anchor.argv);
    }
    // The id names the desktop entry, so the window manager or compositor finds its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZYMORA_APP_ID));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZYMORA_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    anchor.bRunning = true;
    StartQueue();
    RegisterControlClasses();
    return 1;
}

BOOL WinTerminate(HAB)
{
    Anchor& anchor = TheAnchor();
    if (!anchor.bRunning)
        return FALSE;
    DestroyAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    ClearPictureTables();
    StopQueue();
    anchor.bRunning = false;
    anchor.pApp.reset();
    return TRUE;
}

HMQ WinCreateMsgQueue(HAB, LONG)
{
    return LayerRunning() ? 1 : NULLHANDLE;
}

BOOL WinDestroyMsgQueue(HMQ)
{
    return TRUE;
}
