// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the window layer: the window records and the handle table, window classes (the
// built-in controls included), message delivery, and the one place where coordinates flip
// between our bottom-left convention and Qt's top-left one. Only platform/ includes this.
//
// Everything here runs on the interface thread, except PostMessage/WinPostMsg.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/Platform.h"

class QImage;
class QPixmap;

namespace plat {

struct Window;

// ---- Classes -------------------------------------------------------------------------------

// Builds the widget of a new window of the class under pParent (null for a top-level window).
// The returned widget is owned by Qt's parent chain, or by the table for a top-level window.
// Without a factory the window gets a ProcWidget, which turns Qt's events into messages.
using WidgetFactory = std::function<QWidget*(Window& wnd, QWidget* pParent)>;

struct WindowClass {
    std::string name;               // "CLIENT", or "#3" (WC_BUTTON) ...
    PFNWP pfnWndProc = nullptr;
    ULONG flClassStyle = 0;         // CS_SIZEREDRAW
    WidgetFactory makeWidget;       // null: a ProcWidget
};

// WinRegisterClass registers an application class; the control classes (WC_BUTTON, WC_STATIC,
// WC_SPINBUTTON, WC_NOTEBOOK, WC_MLE) are registered with this from RegisterControlClasses.
// Registering a name again replaces the earlier entry.
void RegisterClass(WindowClass cls);
const WindowClass* FindClass(const char* pszName);   // null when unknown

// Defined next to the controls; WinInitialize calls it once, after the QApplication exists.
void RegisterControlClasses();

// ---- Window records ------------------------------------------------------------------------

struct Window {
    HWND hwnd = NULLHANDLE;
    HWND hwndParent = HWND_DESKTOP;   // HWND_DESKTOP for a top-level window
    HWND hwndOwner = NULLHANDLE;
    ULONG id = 0;
    ULONG flStyle = 0;                // WS_*, plus the class's own style bits in the low word
    ULONG flClassStyle = 0;
    std::string className;
    PFNWP pfnWndProc = nullptr;       // null: WinDefWindowProc
    std::string text;                 // WinQueryWindowText; controls keep their own copy too
    QPointer<QWidget> pWidget;        // deleted with the window (a top-level one by the table)

    // Frames (WinCreateStdWindow): the client and the frame creation flags.
    bool bFrame = false;
    ULONG flFrame = 0;                // FCF_*
    HWND hwndClient = NULLHANDLE;

    // Size last announced with WM_SIZE, so that a change is announced once, 0 by 0 included.
    LONG cxAnnounced = -1;
    LONG cyAnnounced = -1;

    // Per-class state of the built-in controls and dialogs (their own record types).
    std::any extra;
};

// Properties the layer sets on its widgets: the handle of the window whose widget it is, and
// the mark of a visible frame that shows once it has a size.
inline constexpr const char* kHwndProperty = "zymoraHwnd";
inline constexpr const char* kShowWhenSizedProperty = "zymoraShowWhenSized";

// The live record of a handle, or null (never created, destroyed, or HWND_DESKTOP).
Window* FindWindow(HWND hwnd);
// The widget of a live window, or null.
QWidget* WidgetOf(HWND hwnd);
// Where a new window of parent hwndParent goes: null for HWND_DESKTOP (a top-level window),
// else the parent's widget. False if hwndParent is neither the desktop nor a live window.
bool ParentWidgetOf(HWND hwndParent, QWidget*& pParentWidget);
// The window whose own widget p is, or NULLHANDLE (p is a Qt child inside a control ...).
HWND HwndOfWidget(const QWidget* p);
// The nearest window at or above p in the widget tree, or NULLHANDLE.
HWND HwndAtOrAbove(const QWidget* p);

// Enters a new record into the table and tags its widget with the handle. pWnd->pWidget must
// be set; it is parented already (a child) or top-level (then the table owns it). Handles
// count up and are never reused, so a stale handle stays invalid.
HWND AddWindow(std::unique_ptr<Window> pWnd);

// Creates a window of a registered class (what WinCreateWindow does): the record, its
// widget from the class factory, WM_CREATE, then the placement with WM_SIZE when cx or cy is
// not 0, then showing it when WS_VISIBLE. x, y are bottom-left in the parent.
HWND CreateWindowOfClass(HWND hwndParent, const char* pszClass, const char* pszText, ULONG flStyle,
                         LONG x, LONG y, LONG cx, LONG cy, HWND hwndOwner, ULONG id);

// Direct children of a window in creation order (HWND_DESKTOP: the top-level windows).
std::vector<HWND> ChildrenOf(HWND hwnd);

// ---- Messages ------------------------------------------------------------------------------

// WinSendMsg: the window's procedure at once (WinDefWindowProc when it has none); 0 for a
// handle that is not live.
// noexcept: an exception from a window procedure (memory exhausted) must end the program
// through std::terminate here, where it is raised, and never unwind through Qt.
MRESULT SendMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) noexcept;

// The posted queue is one FIFO for the interface thread. WinPostMsg appends (any thread) and
// wakes the interface thread; WinGetMsg takes from it; nested loops dispatch from it
// themselves. A message whose window has gone by delivery time is dropped.
// Dispatches every message posted so far except WM_QUIT, which stays for WinGetMsg.
void DispatchPostedMessages();

// A modal loop on the interface thread that runs until bDone turns true: Qt events, paints
// and posted messages are all delivered meanwhile (a computer move arriving during a dialog
// is shown). WM_QUIT posted meanwhile is kept for the outer WinGetMsg. hwndModal (may be
// NULLHANDLE) is what PlatActiveDialog answers while the loop runs.
void RunModalLoop(const bool& bDone, HWND hwndModal);

// Runs fn on the interface thread from inside whatever loop runs there. Any thread.
void RunOnInterfaceThread(std::function<void()> fn);
bool OnInterfaceThread();

// ---- Coordinates: all flipping is here -------------------------------------------------------

// Within an area cy pixels high (a window, a bitmap, a picture): the row of a pixel counted
// from the top <-> its y counted from the bottom (the same sum both ways); a rectangle (right
// and top edges outside); the box of pixels from one corner to the other, both included.
int FlippedRow(int cy, int y);
QRect QtRectFromRectlIn(int cy, const RECTL& rcl);
RECTL RectlFromQtRectIn(int cy, const QRect& rc);
QRect QtBoxFromCorners(int cy, POINTL a, POINTL b);

// A point of a window's own contents: ours (bottom-left, y up) <-> Qt's (top-left, y down).
QPoint QtPointFromPointl(const QWidget* pWidget, POINTL ptl);
POINTL PointlFromQtPoint(const QWidget* pWidget, QPoint pt);
// Rectangles exclude their right and top edges in both conventions (Qt's QRect as
// x, y, width, height), so a RECTL maps to exactly the same pixels.
QRect QtRectFromRectl(const QWidget* pWidget, const RECTL& rcl);
RECTL RectlFromQtRect(const QWidget* pWidget, const QRect& rc);
// A window's place in its parent (or on the screen for a top-level window), bottom-left.
QRect QtGeometryFromPos(const QWidget* pWidget, LONG x, LONG y, LONG cx, LONG cy);
SWP PosFromQtGeometry(const QWidget* pWidget);
// Screen points, bottom-left of the primary screen.
QPoint QtScreenPointFromPointl(POINTL ptl);
POINTL PointlFromQtScreenPoint(QPoint pt);

// Sets a window's geometry at once and announces a size change with WM_SIZE before it
// returns (what WinSetWindowPos does for SWP_MOVE | SWP_SIZE). When the height changes, the
// children move so as to keep their distance from the bottom edge.
void PlaceWindow(Window& wnd, const QRect& rcQt);

// ---- The widget of application windows ------------------------------------------------------

// Turns Qt's paint, resize, mouse, key and focus events into the window's messages: WM_PAINT
// (after WM_ERASEBACKGROUND; answered non-zero the region is filled with the window colour
// first), WM_MOUSEMOVE with tracking, WM_BUTTON1DOWN/UP to the window under the pointer
// (Qt's implicit grab undone), WM_SETFOCUS. Used for every class without a factory; dialogs
// may use it too.
class ProcWidget : public QWidget {
public:
    explicit ProcWidget(QWidget* pParent = nullptr);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
};

// ---- Texts and pictures ------------------------------------------------------------------------

// Texts are UTF-8 (plain text, never markup). For Qt's widgets that show mnemonics: "~x"
// becomes "&x" and a literal "&" becomes "&&", so it shows as "&".
QString QtText(const char* psz);
QString QtMnemonicText(const char* psz);

// The DT_ alignment and word-break flags (of WinDrawText and of static texts) as Qt's text
// flags: left and top unless told otherwise.
int QtTextFlags(ULONG flDt);

// ---- Resources: the one lookup in the set handed with PlatSetResources --------------------------

// The entry of the identifier, or null when there is none.
const MenuDef* FindMenu(ULONG id);
const StringDef* FindString(ULONG id);
const DlgTemplateDef* FindDialogTemplate(ULONG id);
// A picture (RT_POINTER or RT_BITMAP) with rows and a size: the first of the identifier, or
// every one of it in table order (an icon drawn at several sizes).
const PictureDef* FindPicture(ULONG type, ULONG id);
std::vector<const PictureDef*> FindPictures(ULONG type, ULONG id);

// A picture as an image with alpha ('.' transparent).
QImage ImageFromPicture(const PictureDef& pic);

// The image resized to size by nearest neighbour: each target pixel takes the colour of the
// source pixel it falls in. Done here on the calling thread (Qt's own scaling may hand the
// work to its thread pool, whose threads outlive the windows).
QImage NearestScaled(const QImage& image, QSize size);

// The image for a screen of device pixel ratio dpr: each pixel enlarged to the device pixels
// it covers, nearest neighbour (pixel art stays sharp), same size in logical pixels.
QPixmap PixmapForRatio(const QImage& image, qreal dpr);

}  // namespace plat
