// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where coordinates flip between bottom-left (ours) and top-left (Qt's), and
// the calls that place windows and map points.
#include <algorithm>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>

#include "platform/windows/Layer.h"

namespace plat {
namespace {

// Converts between coordinates counted upward from the bottom edge and Qt's, counted downward from
// the top, and carries out the window calls that depend on them. Every flip needs a height: the
// screen's for top-level windows and screen points, the parent's for a child's place, the window's
// own for its contents. WinSetWindowPos reads the current place, overlays what the flags ask for
// and hands the result to PlaceWindow, which sets the widget's geometry and calls SizeChanged.
// SizeChanged records the announced size that later flips count from, then sends WM_SIZE, whose
// handler may destroy the window.
int ScreenHeight()
{
    QScreen* pScreen = QGuiApplication::primaryScreen();
    return pScreen ? pScreen->geometry().height() : 0;
}

// Height of the area a widget's own contents are counted in.
int OwnHeight(const QWidget* pWidget)
{
    if (HWND hwnd = HwndOfWidget(pWidget)) {
        const Window* pWnd = FindWindow(hwnd);
        // The announced height wins over the widget's: Qt may already have resized the widget
        // while the children still stand where the old height put them. Negative means no size was
        // announced yet.
        if (pWnd->cyAnnounced >= 0)
            return pWnd->cyAnnounced;
    }
    return pWidget->height();
}

}  // namespace

// For points, which name a pixel row: with cy 100, row 0 becomes 99 and 99 becomes 0. Applying it
// twice gives the row back, so it serves both directions.
int FlippedRow(int cy, int y)
{
    return cy - 1 - y;
}

// Edges lie between pixels, so there is no -1 here as there is for points. With cy 100, left 10,
// bottom 20, right 40, top 50 give a Qt rectangle at (10, 50), 30 by 30.
QRect QtRectFromRectlIn(int cy, const RECTL& rcl)
{
    return QRect(rcl.xLeft, cy - rcl.yTop, rcl.xRight - rcl.xLeft, rcl.yTop - rcl.yBottom);
}

RECTL RectlFromQtRectIn(int cy, const QRect& rc)
{
    // Adds y and height because QRect::bottom() is one less than the edge needed here.
    return RECTL{rc.x(), cy - (rc.y() + rc.height()), rc.x() + rc.width(), cy - rc.y()};
}

// Both corners belong to the box and may come in either order. With cy 100, (5, 10) and (2, 30)
// give columns 2 to 5 and rows 69 to 89, so 4 by 21 pixels.
QRect QtBoxFromCorners(int cy, POINTL a, POINTL b)
{
    const LONG xLeft = std::min(a.x, b.x), xRight = std::max(a.x, b.x);
    const LONG yBottom = std::min(a.y, b.y), yTop = std::max(a.y, b.y);
    return QRect(QPoint(xLeft, FlippedRow(cy, yTop)), QPoint(xRight, FlippedRow(cy, yBottom)));
}

int ParentHeight(const QWidget* pChild)
{
    // A top-level window may have a parent widget too, yet its place is counted from the screen.
    if (pChild->isWindow() || !pChild->parentWidget())
        return ScreenHeight();
    return OwnHeight(pChild->parentWidget());
}

QPoint QtPointFromPointl(const QWidget* pWidget, POINTL ptl)
{
    return QPoint(ptl.x, FlippedRow(OwnHeight(pWidget), ptl.y));
}

POINTL PointlFromQtPoint(const QWidget* pWidget, QPoint pt)
{
    return POINTL{pt.x(), FlippedRow(OwnHeight(pWidget), pt.y())};
}

QRect QtRectFromRectl(const QWidget* pWidget, const RECTL& rcl)
{
    return QtRectFromRectlIn(OwnHeight(pWidget), rcl);
}

RECTL RectlFromQtRect(const QWidget* pWidget, const QRect& rc)
{
    return RectlFromQtRectIn(OwnHeight(pWidget), rc);
}

// x and y are the lower left corner: in a parent 100 high, y 20 and cy 30 put the Qt top at 50.
QRect QtGeometryFromPos(const QWidget* pWidget, LONG x, LONG y, LONG cx, LONG cy)
{
    return QtRectFromRectlIn(ParentHeight(pWidget), RECTL{x, y, x + cx, y + cy});
}

SWP PosFromQtGeometry(const QWidget* pWidget)
{
    const RECTL rcl = RectlFromQtRectIn(ParentHeight(pWidget), pWidget->geometry());
    SWP swp{};
    swp.cx = rcl.xRight - rcl.xLeft;
    swp.cy = rcl.yTop - rcl.yBottom;
    swp.x = rcl.xLeft;
    swp.y = rcl.yBottom;
    return swp;
}

QPoint QtScreenPointFromPointl(POINTL ptl)
{
    return QPoint(ptl.x, FlippedRow(ScreenHeight(), ptl.y));
}

POINTL PointlFromQtScreenPoint(QPoint pt)
{
    return POINTL{pt.x(), FlippedRow(ScreenHeight(), pt.y())};
}

void SizeChanged(Window& wnd, QSize size)
{
    // PlaceWindow and a widget's resize event can both report one change; the second report ends
    // here, so WM_SIZE goes out once.
    if (size.width() == wnd.cxAnnounced && size.height() == wnd.cyAnnounced)
        return;
    // Copied now, since wnd may no longer exist once WM_SIZE has been handled.
    HWND hwnd = wnd.hwnd;
    LONG cxOld = std::max<LONG>(wnd.cxAnnounced, 0);
    LONG cyOld = std::max<LONG>(wnd.cyAnnounced, 0);
    int dy = size.height() - cyOld;
    // Stored before children move and messages go out, so that conversions made by their handlers
    // count from the new height.
    wnd.cxAnnounced = size.width();
    wnd.cyAnnounced = size.height();
    // Children keep their distance from the bottom edge. A frame places its client itself.
    if (dy != 0 && !wnd.bFrame) {
        // From height 100 to 130, a child at Qt row 60 and 20 high moves to row 90; its bottom
        // stays 20 above the parent's.
        for (HWND hwndChild : ChildrenOf(hwnd)) {
            QWidget* pChild = WidgetOf(hwndChild);
            if (pChild && pChild->parentWidget() == wnd.pWidget && !pChild->isWindow())
                pChild->move(pChild->x(), pChild->y() + dy);
        }
    }
    if ((wnd.flClassStyle & CS_SIZEREDRAW) && wnd.pWidget)
        wnd.pWidget->update();
    // A visible frame created before it had a size shows with its first size.
    if (wnd.pWidget && !size.isEmpty() && wnd.pWidget->property(kShowWhenSizedProperty).toBool()) {
        // Cleared before show(), so a size change during showing does not find it again.
        wnd.pWidget->setProperty(kShowWhenSizedProperty, QVariant());
        wnd.pWidget->show();
    }
    SendMessage(hwnd, WM_SIZE, MPFROM2SHORT(static_cast<USHORT>(cxOld), static_cast<USHORT>(cyOld)),
                MPFROM2SHORT(static_cast<USHORT>(size.width()), static_cast<USHORT>(size.height())));
    // Looked up afresh, because the WM_SIZE handler may have destroyed the window.
    if (Window* pLive = FindWindow(hwnd); pLive && pLive->bFrame)
        LayoutFrame(*pLive);
}

void PlaceWindow(Window& wnd, const QRect& rcQt)
{
    if (!wnd.pWidget)
        return;
    QRect rc(rcQt.topLeft(), QSize(std::max(rcQt.width(), 0), std::max(rcQt.height(), 0)));
    // A window of fixed size (a dialog) cannot be resized by the user, but can by its program.
    QWidget* pWidget = wnd.pWidget;
    // Qt would hold setGeometry() to the old fixed size, so the limits move first.
    if (pWidget->isWindow() && pWidget->minimumSize() == pWidget->maximumSize() && rc.size() != pWidget->size())
        pWidget->setFixedSize(rc.size());
    wnd.pWidget->setGeometry(rc);
    // Needed even after setGeometry(): Qt puts off the resize event of a hidden widget until it is
    // shown.
    SizeChanged(wnd, rc.size());
}

}  // namespace plat

using namespace plat;

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl)
{
    Window* pWnd = FindWindow(hwnd);
    if (!pWnd || !pWnd->pWidget)
        return FALSE;
    QWidget* pWidget = pWnd->pWidget;
    if (fl & (SWP_MOVE | SWP_SIZE)) {
        // Starting from the current place lets either flag work alone. Sizing without moving keeps
        // the lower left corner, so a taller window grows upward and its Qt top changes.
        SWP swp = PosFromQtGeometry(pWidget);
        if (fl & SWP_MOVE) {
            swp.x = x;
            swp.y = y;
        }
        if (fl & SWP_SIZE) {
            swp.cx = std::max<LONG>(cx, 0);
            swp.cy = std::max<LONG>(cy, 0);
        }
        PlaceWindow(*pWnd, QtGeometryFromPos(pWidget, swp.x, swp.y, swp.cx, swp.cy));
        pWnd = FindWindow(hwnd);   // WM_SIZE may have destroyed it
        if (!pWnd || !pWnd->pWidget)
            return TRUE;
        pWidget = pWnd->pWidget;
    }
    if (fl & SWP_HIDE)
        pWidget->hide();
    // Only one state is applied: minimise goes before maximise, and maximise before restore.
    if (fl & SWP_MINIMIZE)
        pWidget->showMinimized();
    else if (fl & SWP_MAXIMIZE)
        pWidget->showMaximized();
    else if (fl & SWP_RESTORE)
        pWidget->showNormal();
    if (fl & SWP_SHOW)
        pWidget->show();
    if (fl & SWP_ZORDER) {
        // Only HWND_BOTTOM lowers; any other value, a sibling's handle included, raises to the
        // top.
        if (hwndInsertBehind == HWND_BOTTOM)
            pWidget->lower();
        else
            pWidget->raise();
    }
    // Comes after showing, so one call can show and activate.
    if ((fl & SWP_ACTIVATE) && pWidget->isWindow() && pWidget->isVisible()) {
        pWidget->raise();
        pWidget->activateWindow();
    }
    return TRUE;
}

BOOL WinQueryWindowPos(HWND hwnd, SWP* pswp)
{
    QWidget* pWidget = WidgetOf(hwnd);
    if (!pWidget || !pswp)
        return FALSE;
    *pswp = PosFromQtGeometry(pWidget);
    pswp->hwnd = hwnd;
    // A fixed answer, not read from the stacking order.
    pswp->hwndInsertBehind = HWND_TOP;
    pswp->fl = (pWidget->isVisible() ? SWP_SHOW : SWP_HIDE) | (pWidget->isMinimized() ? SWP_MINIMIZE : 0) |
               (pWidget->isMaximized() ? SWP_MAXIMIZE : 0);
    return TRUE;
}

// In the window's own coordinates, so the lower left is (0, 0) and right and top equal width and
// height.
BOOL WinQueryWindowRect(HWND hwnd, RECTL* prcl)
{
    QWidget* pWidget = WidgetOf(hwnd);
    if (!pWidget || !prcl)
        return FALSE;
    *prcl = RECTL{0, 0, pWidget->width(), pWidget->height()};
    return TRUE;
}

// Qt counts a widget as visible only if its ancestors are too.
BOOL WinIsWindowVisible(HWND hwnd)
{
    QWidget* pWidget = WidgetOf(hwnd);
    return (pWidget && pWidget->isVisible()) ? TRUE : FALSE;
}

BOOL WinIsWindowEnabled(HWND hwnd)
{
    QWidget* pWidget = WidgetOf(hwnd);
    return (pWidget && pWidget->isEnabled()) ? TRUE : FALSE;
}

LONG WinQuerySysValue(HWND, LONG iSysValue)
{
    QScreen* pScreen = QGuiApplication::primaryScreen();
    if (!pScreen)
        return 0;
    switch (iSysValue) {
    case SV_CXSCREEN: return pScreen->geometry().width();
    case SV_CYSCREEN: return pScreen->geometry().height();
    default: return 0;
    }
}

BOOL WinQueryPointerPos(HWND, POINTL* pptl)
{
    if (!pptl || !LayerRunning())
        return FALSE;
    *pptl = PointlFromQtScreenPoint(QCursor::pos());
    return TRUE;
}

// Each point goes through Qt screen coordinates and is replaced in place. On a screen 1000 high,
// (10, 0) in a window 200 high whose Qt corner is at (50, 100) is row 199, screen row 299, and so
// (60, 700) on the desktop.
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, POINTL* prgptl, LONG cwpt)
{
    QWidget* pFrom = hwndFrom == HWND_DESKTOP ? nullptr : WidgetOf(hwndFrom);
    QWidget* pTo = hwndTo == HWND_DESKTOP ? nullptr : WidgetOf(hwndTo);
    // Checked before the loop, so a failed call leaves the points unchanged.
    if ((hwndFrom != HWND_DESKTOP && !pFrom) || (hwndTo != HWND_DESKTOP && !pTo) || !prgptl)
        return FALSE;
    for (LONG i = 0; i < cwpt; ++i) {
        QPoint ptScreen = pFrom ? pFrom->mapToGlobal(QtPointFromPointl(pFrom, prgptl[i]))
                                : QtScreenPointFromPointl(prgptl[i]);
        prgptl[i] = pTo ? PointlFromQtPoint(pTo, pTo->mapFromGlobal(ptScreen)) : PointlFromQtScreenPoint(ptScreen);
    }
    return TRUE;
}
