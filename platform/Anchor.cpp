// Connecting to the display: the application object, the interface thread, and the clear
// refusal when there is no display to connect to.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>


#include <QApplication>
#include <QDir>
#include <QLibraryInfo>

#include "platform/Accessible.h"
#include "platform/Controls.h"
#include "platform/Helpers.h"
#include "platform/Layer.h"
#include "platform/XDisplay.h"
#include "zymora/Version.h"


namespace plat {

namespace {

// How long an X server may take to finish the connection setup before we give up on it.
constexpr std::chrono::seconds X_SETUP_TIME_LIMIT{5};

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
    if (bWantX && pszDisplay && *pszDisplay)
        return XDisplayProblem(pszDisplay, X_SETUP_TIME_LIMIT);
    if (pszWayland && *pszWayland && (platform.empty() || platform.rfind("wayland", 0) == 0)) {
        if (!HasPlatformPlugin("libqwayland"))
            return "WAYLAND_DISPLAY is set but Qt has no Wayland support installed, and DISPLAY is not set";
        return {};
    }
    if (platform.rfind("wayland", 0) == 0)
        return "QT_QPA_PLATFORM asks for Wayland but WAYLAND_DISPLAY is not set";
    if (!platform.empty() && !bWantX) {
        // Some other platform asked for by name: Qt aborts when it has no such plugin.
        if (!HasPlatformPlugin(("libq" + platform.substr(0, platform.find_first_of(":;"))).c_str()))
            return "QT_QPA_PLATFORM=" + platform + " names no platform that Qt has installed";
        return {};
    }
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
    InstallAccessibility();
    WatchForDestroyedDialogs();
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
