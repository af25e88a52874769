// SPDX-License-Identifier: GPL-3.0-or-later
// The sanitizers' run-time options and suppressions, linked into every program of a sanitizer
// tree: the suite, the soak and a program started by hand all run with the same ones. An
// *SAN_OPTIONS variable in the environment still adds to them.
#include <sanitizer/lsan_interface.h>

extern "C" {
const char* __ubsan_default_options();
const char* __tsan_default_options();
const char* __tsan_default_suppressions();

const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

// Leaks inside system libraries.
const char* __lsan_default_suppressions()
{
    return
        // libdbus keeps its connection data until the process ends.
        "leak:libdbus-1.so.3\n"
        // The Wayland client library keeps proxies of objects the Qt plugin never destroys at exit.
        "leak:libwayland-client.so\n"
        // fontconfig's own two blocks (288 bytes), left when the X server's loss ends the game
        // before Qt's font database is taken down.
        "leak:libfontconfig.so.1\n";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

const char* __tsan_default_options()
{
    return "halt_on_error=1:second_deadlock_stack=1";
}

// Races inside system libraries. Qt is not built for the race checker: what it does inside its
// own libraries reaches the checker only through the interceptors it calls (memcpy, free,
// pthread...). Those calls are ignored when made from Qt's libraries; an access in our code is
// still checked.
const char* __tsan_default_suppressions()
{
    return
        "called_from_lib:libQt6Core.so.6\n"
        "called_from_lib:libQt6Gui.so.6\n"
        "called_from_lib:libQt6Widgets.so.6\n"
        "called_from_lib:libQt6XcbQpa.so.6\n"
        "called_from_lib:libQt6DBus.so.6\n"
        "called_from_lib:libdbus-1.so.3\n"
        // GLib's main-loop wakeup (an eventfd written from any thread), under Qt's event loop.
        "called_from_lib:libglib-2.0.so.0\n"
        // The X events that Qt's event-queue thread reads into memory libxcb allocates there and
        // hands to the interface thread through a queue of its own, which the checker does not
        // see: the one function that reads them (platform/startup/WindowGone.cpp).
        "race:DestroyedWindowOf\n"
        // libxcb takes its extension cache's lock and its connection's lock in either order,
        // each time under the other only on the one thread that calls it (Qt's interface thread).
        "deadlock:libxcb.so.1\n"
        // The checker's record of that extension cache's lock, taken on paths through Qt's
        // libraries that it does not see whole, says it is held when Qt closes the connection at
        // the end; the lock itself (glibc's record) is free then. We use no lock of libxcb's.
        "mutex:libxcb.so.1\n";
}
}
