// SPDX-License-Identifier: GPL-3.0-or-later
// A window procedure that records what it receives, for the layer's tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/Testing.h"

// Gives tests windows whose procedure logs each message in one shared recorder, then lets a hook
// for that message answer it or passes it on to WinDefWindowProc. A test builds on the fixture,
// creates windows, sets hooks, acts, and reads the log. Log and hooks outlive a single test, so
// SetUp empties both before any window exists.
struct Received {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
};

// Everything the recording windows received, in order; hooks can answer or act on a message.
struct Recorder {
    std::vector<Received> log;
    // One hook per message number, shared by all recording windows; its result replaces the
    // default handling.
    std::map<ULONG, std::function<MRESULT(HWND, MPARAM, MPARAM)>> hooks;

    static Recorder& The()
    {
        static Recorder recorder;
        return recorder;
    }
    std::vector<Received> Of(HWND hwnd, ULONG msg) const
    {
        std::vector<Received> out;
        for (const Received& r : log) {
            if (r.hwnd == hwnd && r.msg == msg)
                out.push_back(r);
        }
        return out;
    }
};

inline MRESULT RecordingWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    Recorder& rec = Recorder::The();
    // Logged before the hook runs, so messages sent from inside a hook come later in the log.
    rec.log.push_back(Received{hwnd, msg, mp1, mp2});
    auto it = rec.hooks.find(msg);
    if (it != rec.hooks.end())
        return it->second(hwnd, mp1, mp2);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class LayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Recorder::The().log.clear();
        Recorder::The().hooks.clear();
        WinRegisterClass(1, "RECORD", RecordingWndProc, 0, 0);
        WinRegisterClass(1, "RECORDSIZE", RecordingWndProc, CS_SIZEREDRAW, 0);
    }
    void TearDown() override
    {
        for (HWND hwnd : windows)
            WinDestroyWindow(hwnd);
        // Hooks are still set while the windows go, after the test body has ended: a hook that can
        // run here must not refer to the body's locals.
        PlatProcessEvents();
        Recorder::The().hooks.clear();
    }
    // A visible top-level recording window, bottom-left corner at (x, y) on the screen.
    HWND TopLevel(LONG x, LONG y, LONG cx, LONG cy)
    {
        HWND hwnd = WinCreateWindow(HWND_DESKTOP, "RECORD", nullptr, WS_VISIBLE, x, y, cx, cy, HWND_DESKTOP, HWND_TOP,
                                    0, nullptr, nullptr);
        windows.push_back(hwnd);
        PlatProcessEvents();
        return hwnd;
    }
    // Not entered in the list of windows, so TearDown makes no call of its own for it.
    static HWND Child(HWND hwndParent, LONG x, LONG y, LONG cx, LONG cy, ULONG id = 0)
    {
        return WinCreateWindow(hwndParent, "RECORD", nullptr, WS_VISIBLE, x, y, cx, cy, hwndParent, HWND_TOP, id,
                               nullptr, nullptr);
    }
    // The cast restores the sign of a 16-bit half: 0xFFFF becomes -1, a point left of the window.
    static LONG X(MPARAM mp) { return static_cast<SHORT>(SHORT1FROMMP(mp)); }
    static LONG Y(MPARAM mp) { return static_cast<SHORT>(SHORT2FROMMP(mp)); }

    std::vector<HWND> windows;
};
