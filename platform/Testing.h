// SPDX-License-Identifier: GPL-3.0-or-later
// Test support for window-level tests: pumping the interface thread, reading painted pixels,
// and driving the mouse, the keyboard and modal dialogs the way a user would. Coordinates are
// bottom-left like everywhere in the layer. No Qt types here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Colours.h"
#include "platform/Platform.h"

// Delivers everything pending on the interface thread (posted messages, paints, deferred
// deletes) until nothing is left. Call on the interface thread after WinInitialize.
void PlatProcessEvents();

// A window's pixels as they are on the screen after painting (children included).
struct PlatImage {
    LONG cx = 0;
    LONG cy = 0;
    std::vector<Rgb> pixels;                 // top row first, as grabbed
    Rgb At(LONG x, LONG y) const;            // x, y from the lower-left corner; black outside
};
PlatImage PlatGrabWindow(HWND hwnd);         // processes pending events first
bool PlatSaveWindowPng(HWND hwnd, const char* pszPath);
bool PlatSavePng(const PlatImage& image, const char* pszPath);

// Real input, sent through the toolkit's event delivery to the top-level window that contains
// (x, y) of hwnd, so that the layer's own routing (no capture) is what decides the target.
void PlatMouseMove(HWND hwnd, LONG x, LONG y);     // with button 1 held if it was pressed
void PlatMouseDown(HWND hwnd, LONG x, LONG y);     // button 1
void PlatMouseUp(HWND hwnd, LONG x, LONG y);
enum class PlatKey {
    Escape, Enter, Tab, BackTab, Up, Down, Left, Right, Space, Backspace, F1, F10, CtrlN, CtrlQ, CtrlZ, CtrlShiftZ, CtrlY,
    CtrlPgDn, H, P, S, T, L, Alt
};
void PlatKeyPress(HWND hwnd, PlatKey key);         // hwnd NULLHANDLE: the window with the focus
                                                   // (Alt: pressed and released alone)

// What the window's top-level window last announced to a screen reader with WinAccAnnounce
// ("" for nothing yet), and the last few announcements, the oldest first.
std::string PlatAccAnnounced(HWND hwnd);
std::vector<std::string> PlatAccAnnouncements(HWND hwnd);
// What a screen reader is sent from now on, as if one were there: a line an event, its kind
// and the object's name ("focus d4, empty", "name d4, red, taken up", "show red grew to b6");
// other kinds of event are left out. PlatAccEvents gives those sent since the last call;
// recording stops with false.
void PlatAccRecordEvents(bool bRecord);
std::vector<std::string> PlatAccEvents();
// A window's accessible role and name as a reader gets them ("canvas Board, ...", "client ").
std::string PlatAccRoleAndName(HWND hwnd);
// The name of the child (a table's cell, a notebook's tab) that a reader finds focused, "" for none.
std::string PlatAccFocusedChild(HWND hwnd);

// The pointer: moves it on the screen (bottom-left screen coordinates), and
// tells which resource id the shown shape was loaded from (SPTR_ARROW for the arrow, 0 if none).
void PlatSetPointerPos(LONG x, LONG y);
ULONG PlatShownPointerId();
PlatImage PlatPointerImage(HPOINTER hptr);   // a loaded shape at the screen's device resolution
// The resource id of the shape shown over a screen point (bottom-left screen coordinates):
// SPTR_ARROW over menus, controls, boxes and windows that never set a shape; 0 where none
// of our windows is.
ULONG PlatPointerIdAt(LONG x, LONG y);

// Runs fn once on the interface thread from inside whatever loop is running there (a modal
// dialog's nested loop included). Callable from any thread.
void PlatRunSoon(std::function<void()> fn);

// While held, the windows' timers send no WM_TIMER of their own: a test sends it itself, one
// step at a time.
void PlatHoldTimers(bool bHold);

// The next cFailures thread creations (DosCreateThread) fail as when the system has no
// thread left to give.
void PlatFailThreadCreations(ULONG cFailures);

// Closes the message box that is up, as its button would, and gives its text; false (and
// nothing closed) when no box is up.
bool PlatDismissMessageBox(std::string* pText);

// The desktop's colours: the style's own light palette, or a dark one (light text on dark
// windows and fields, as a dark desktop theme gives).
void PlatUseDarkPalette(bool bDark);

// What the window manager's close button does to a top-level window.
void PlatRequestClose(HWND hwnd);

// The modal dialog that WinDlgBox is running at the moment (innermost), or NULLHANDLE.
HWND PlatActiveDialog();

// The tabs a notebook shows now (the ones that fit), majors first in book order, then the
// minor tabs of the topic on top; rectangles bottom-left in the notebook.
struct PlatNotebookTab {
    ULONG ulPage;
    BOOL bMajor;
    BOOL bTop;       // the tab of the page on top
    RECTL rcl;
};
std::vector<PlatNotebookTab> PlatNotebookTabs(HWND hwndNotebook);
// Its page-turn arrows: iStep -1 the previous page, 1 the next.
RECTL PlatNotebookArrow(HWND hwndNotebook, int iStep);

// How a multi-line field's text lies at its present size: the lines it is wrapped into, the
// lines of that height it shows whole with nothing to scroll, and whether its vertical scroll
// bar has anywhere to go. All zero for another kind of window, or a field never shown.
struct PlatMleLines {
    LONG cLines;
    LONG cRoom;
    BOOL bScrolls;
};
PlatMleLines PlatMleLayout(HWND hwndMle);

// Where a radio button's style draws its indicator, and a spin button its arrows (iStep 1
// the upper one, -1 the lower), bottom-left in the control; empty for another kind of window.
RECTL PlatRadioIndicator(HWND hwndRadio);
RECTL PlatSpinArrow(HWND hwndSpin, int iStep);

// Puts pfnWndProc in place of the window's procedure and returns the one it had, so that a
// test can watch every message a window of the program receives and pass it on.
PFNWP PlatSubclassWindow(HWND hwnd, PFNWP pfnWndProc);
