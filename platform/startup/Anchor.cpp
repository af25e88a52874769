// SPDX-License-Identifier: GPL-3.0-or-later
// Connecting to the display: the application object, the interface thread, and the clear
// refusal when there is no display to connect to.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QScreen>

#include "platform/accessibility/Accessible.h"
#include "platform/controls/Controls.h"
#include "base/Printable.h"
#include "platform/windows/Helpers.h"
#include "platform/Language.h"
#include "platform/windows/Layer.h"
#include "platform/startup/AddressSpace.h"
#include "platform/startup/QtMessages.h"
#include "platform/startup/SessionBus.h"
#include "platform/startup/UnixSocket.h"
#include "platform/startup/XDisplay.h"
#include "zymora/Version.h"


namespace plat {

namespace {

// How long a display server may take to take the connection and, for X, to finish its set-up
// before we give up on it.
constexpr std::chrono::seconds DISPLAY_TIME_LIMIT{5};
// How long the session bus may take to answer the first words of its handshake.
constexpr std::chrono::milliseconds SESSION_BUS_TIME_LIMIT{1000};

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

// Empty when a compositor listens at the Wayland socket named, else why not: Qt's Wayland
// plugin aborts the program when it cannot connect.
std::string WaylandProblem(const std::string& display)
{
    const std::string at = "WAYLAND_DISPLAY=" + PrintableText(display);
    std::string path = display;
    if (display.front() != '/') {
        const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR");
        if (!pszRuntime || !*pszRuntime)
            return at + " names a socket in XDG_RUNTIME_DIR, which is not set";
        path = std::string(pszRuntime) + "/" + display;
    }
    const int fd = ConnectUnixSocket(path, DISPLAY_TIME_LIMIT);
    const int iError = errno;
    if (fd >= 0) {
        close(fd);
        return {};
    }
    if (iError == ENAMETOOLONG)
        return at + " names a socket path too long for a socket";
    // Qt's plugin would wait for it for ever.
    if (iError == ETIMEDOUT)
        return "the Wayland compositor at " + at + " did not take the connection within " +
               std::to_string(DISPLAY_TIME_LIMIT.count()) + " seconds";
    return "no Wayland compositor answers at " + at + " (" + PrintableText(path) + ": " + std::strerror(iError) + ")";
}

// The sizes the game draws at: Qt lays out and paints in whole device pixels, and at a few
// tens of thousands of them its raster engine overflows (and crashes).
constexpr double MIN_SCALE_FACTOR = 0.25, MAX_SCALE_FACTOR = 8;
constexpr long MIN_FONT_DPI = 24, MAX_FONT_DPI = 960;
constexpr double MAX_TEXT_SCALE = 16;   // the scale factor times the font DPI over 96

// Empty when Qt's scale factor and font DPI from the environment (when set) are ones the
// game can be drawn at, else why not. Qt takes 0, a negative or a huge factor as it comes
// and shows windows too small to see or too large to draw.
std::string ScaleProblem()
{
    double dScale = 1;
    if (const char* pszScale = std::getenv("QT_SCALE_FACTOR"); pszScale && *pszScale) {
        char* pszEnd = nullptr;
        dScale = std::strtod(pszScale, &pszEnd);
        if (*pszEnd != '\0' || !(dScale >= MIN_SCALE_FACTOR && dScale <= MAX_SCALE_FACTOR))
            return "QT_SCALE_FACTOR=" + PrintableText(pszScale) + " is not a scale factor from 0.25 to 8";
    }
    long iDpi = 96;
    if (const char* pszDpi = std::getenv("QT_FONT_DPI"); pszDpi && *pszDpi) {
        char* pszEnd = nullptr;
        iDpi = std::strtol(pszDpi, &pszEnd, 10);
        if (*pszEnd != '\0' || iDpi < MIN_FONT_DPI || iDpi > MAX_FONT_DPI)
            return "QT_FONT_DPI=" + PrintableText(pszDpi) + " is not a font resolution from 24 to 960";
    }
    if (dScale * static_cast<double>(iDpi) / 96 > MAX_TEXT_SCALE)
        return "QT_SCALE_FACTOR and QT_FONT_DPI together draw text more than 16 times its size";
    return {};
}

// Empty when the screen Qt found draws text at a size the game can be drawn at, else why
// not: the desktop's own font resolution (Xft.dpi) or QT_SCREEN_SCALE_FACTORS can be as
// absurd as QT_FONT_DPI.
std::string ScreenScaleProblem()
{
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    if (!pScreen)
        return {};
    const double dText = pScreen->devicePixelRatio() * pScreen->logicalDotsPerInch() / 96;
    if (dText >= MIN_SCALE_FACTOR && dText <= MAX_TEXT_SCALE)
        return {};
    char szWhy[200];
    std::snprintf(szWhy, sizeof szWhy,
                  "the screen draws text at %g times its size (%.0f dpi at a device pixel ratio of %g); "
                  "the game draws from 0.25 to 16 times",
                  dText, pScreen->logicalDotsPerInch(), pScreen->devicePixelRatio());
    return szWhy;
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
        return XDisplayProblem(pszDisplay, DISPLAY_TIME_LIMIT);
    if (pszWayland && *pszWayland && (platform.empty() || platform.rfind("wayland", 0) == 0)) {
        if (!HasPlatformPlugin("libqwayland"))
            return "WAYLAND_DISPLAY is set but Qt has no Wayland support installed, and DISPLAY is not set";
        return WaylandProblem(pszWayland);
    }
    if (platform.rfind("wayland", 0) == 0)
        return "QT_QPA_PLATFORM asks for Wayland but WAYLAND_DISPLAY is not set";
    if (!platform.empty() && !bWantX) {
        // Some other platform asked for by name: Qt aborts when it has no such plugin.
        const std::string name = platform.substr(0, platform.find_first_of(":;"));
        if (!HasPlatformPlugin(("libq" + name).c_str()))
            return "QT_QPA_PLATFORM=" + PrintableText(platform) + " names no platform that Qt has installed";
        if (name == "vkkhrdisplay")
            return "QT_QPA_PLATFORM=" + PrintableText(platform) + " shows only Vulkan surfaces, not the game's windows";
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
        // Before anything that memory running out would end otherwise: the display check's
        // thread, Qt's start-up, the first window and its paint.
        SetDefaultThreadStack();
        if (!RoomLeft(START_UP_ROOM))
            throw std::bad_alloc();
        if (const std::string problem = ScaleProblem(); !problem.empty()) {
            std::fprintf(stderr, "zymora: cannot draw the windows: %s\n", problem.c_str());
            std::exit(1);
        }
        if (const std::string problem = DisplayProblem(); !problem.empty()) {
            std::fprintf(stderr, "zymora: cannot open a display: %s\n", problem.c_str());
            std::exit(1);
        }
        const std::string busProblem = SettleSessionBus(SESSION_BUS_TIME_LIMIT);
        if (!busProblem.empty())
            std::fprintf(stderr, "zymora: %s\n", busProblem.c_str());
        // The menu stays in the window: a global menu bar is found and fed over D-Bus, whose
        // calls could hold up the start.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
        // Under the gtk3 platform theme GTK starts too, and its own accessibility bridge would
        // put a second, empty application of ours on the accessibility bus, before Qt's, where
        // a reader may take it for the game.
        setenv("NO_AT_BRIDGE", "1", 1);
        HoldStartMessages();
        anchor.pApp = std::make_unique<QApplication>(anchor.argc, anchor.argv);
        if (QGuiApplication::screens().isEmpty()) {
            // Qt would go on and abort at the first window.
            const std::string first = DropStartMessages();
            std::fprintf(stderr, "zymora: cannot open a display: Qt's %s platform has no screen%s\n",
                         PrintableText(QGuiApplication::platformName().toStdString()).c_str(),
                         first.empty() ? "" : (" (" + first + ")").c_str());
            std::fflush(stderr);
            std::_Exit(1);   // not through the static destructors, Qt's among them
        }
        if (const std::string problem = ScreenScaleProblem(); !problem.empty()) {
            DropStartMessages();
            std::fprintf(stderr, "zymora: cannot draw the windows: %s\n", problem.c_str());
            std::fflush(stderr);
            std::_Exit(1);
        }
        EndStartMessages();
    }
    // The id names the desktop entry, so the window manager or compositor finds its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZYMORA_APP_ID));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZYMORA_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    InstallQtTexts();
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
