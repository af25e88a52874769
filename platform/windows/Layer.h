// SPDX-License-Identifier: GPL-3.0-or-later
// What the files of the window layer share among themselves beyond Window.h: the paint in
// progress, the pointer and bitmap tables, frames, and the anchor state.
#pragma once

#include <QRegion>

#include "platform/Colours.h"
#include "platform/windows/Window.h"

class QColor;
class QImage;
class QKeyEvent;
class QMenuBar;
class QMouseEvent;
class QPainter;
class QPixmap;

namespace plat {

// The paint event being delivered to a window; WinBeginPaint draws through its painter.
struct PaintInProgress {
    HWND hwnd = NULLHANDLE;
    QPainter* pPainter = nullptr;
    QRegion region;                  // Qt coordinates of the widget
    PaintInProgress* pOuter = nullptr;
};
// The paint of the window now being delivered, or null (WinBeginPaint outside WM_PAINT).
PaintInProgress* CurrentPaintOf(HWND hwnd);
// Sends WM_ERASEBACKGROUND and WM_PAINT for a paint event of the window's widget.
void PaintWindow(HWND hwnd, QWidget* pWidget, const QRegion& region);

// A Qt-side size change of a window (user resize, frame layout, PlaceWindow): children keep
// their distance from the bottom edge, then WM_SIZE if the size differs from the last one
// announced, CS_SIZEREDRAW invalidates, frames lay out their client.
void SizeChanged(Window& wnd, QSize size);
// The height that a child's place is counted from: the parent's announced height.
int ParentHeight(const QWidget* pChild);

// Frames.
void LayoutFrame(Window& frame);
// F10 on the frame takes the keyboard to its menu bar, and F10 again brings it back.
void AddMenuBarKey(QWidget& frame, QMenuBar& bar);

// What a top-level window tells the window manager beyond Qt's own flags, each time it is
// shown: a dialog frame (it can be moved, not resized, minimised, maximised or closed; a title
// bar and a border) and no task-bar entry (for every window without FCF_TASKLIST).
struct WmHints {
    bool bDialogFrame = false;
    bool bSkipTaskbar = false;
};
void SetWmHints(QWidget* pTop, WmHints hints);

// Mouse: routes a Qt mouse event received by pReceiver to the window under the pointer.
void RouteMouse(QWidget* pReceiver, QMouseEvent* pEvent, ULONG msg);

// Keyboard: a key press as WM_CHAR's two parameters (false for a key that carries nothing
// of its own, Shift alone ...), and the delivery of a key event received by pReceiver to its
// window; a key the window does not use is ignored, so Qt hands it to the parent widget.
bool CharMessageFromKey(const QKeyEvent& event, MPARAM* pmp1, MPARAM* pmp2);
void RouteKey(QWidget* pReceiver, QKeyEvent* pEvent);

// Pointers. A shape belongs to a window: it shows while the pointer is over that window
// (and over its children that have none of their own); elsewhere the desktop's shows.
// WinSetPointer gives its shape to the window that had the last mouse message.
HPOINTER ArrowPointer();
ULONG ShownPointerId();                        // of the last WinSetPointer
void SetPointerOf(QWidget* pWidget, HPOINTER hptr);
void NoteMouseWindow(QWidget* pWidget);        // RouteMouse, before the message goes out
ULONG PointerIdOver(const QWidget* pWidget);   // SPTR_ARROW unless a window set a shape
QPixmap PointerPixmap(HPOINTER hptr);          // a loaded shape's picture; null for none

// Bitmaps (GpiLoadBitmap); null when the handle is not live.
const QImage* BitmapImage(HBITMAP hbm);
void ClearPictureTables();   // at WinTerminate, before Qt goes

// Timers: while held (tests), a timer that runs out sends nothing.
bool& TimersHeld();

// The colour of a colour index.
QColor QtColour(LONG lColour);

// A top-level window that goes while it is active hands the activation on: to the innermost
// modal dialog, else to the last made visible top-level window that takes input (the main
// window when the help closes). Without a window manager nobody else would, and the keys
// would go nowhere.
void ActivateNextWindow(const QWidget* pGoing);

// Anchor state.
bool LayerRunning();
// From now on WinMessageBox shows nothing and returns at once (the program is ending in a
// state where a box could wait for ever).
void RefuseMessageBoxes();
void DestroyAllWindows();
void StartQueue();     // creates the waker on the interface thread
void StopQueue();      // posts are dropped from now on
bool PostedMessagesPending();
HWND InnermostModal();
bool InModalLoop();   // a dialog or a message box waits for its answer

}  // namespace plat
