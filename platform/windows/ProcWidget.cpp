// SPDX-License-Identifier: GPL-3.0-or-later
// The widget of application windows: Qt's events become the window's messages. The mouse
// goes to the window under the pointer, also while a button is held (Qt's grab undone).
#include <cmath>

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/accessibility/Accessible.h"
#include "platform/windows/Layer.h"

namespace plat {
namespace {

PaintInProgress* g_pPaint = nullptr;

// The window under a screen point: the top-level widget there, then its deepest child.
HWND WindowAtScreenPoint(QPoint ptGlobal)
{
    QWidget* pWidget = QApplication::widgetAt(ptGlobal);
    if (!pWidget) {
        // Fall back to our own top-level windows, the last created first.
        std::vector<HWND> tops = ChildrenOf(HWND_DESKTOP);
        for (auto it = tops.rbegin(); it != tops.rend() && !pWidget; ++it) {
            QWidget* pTop = WidgetOf(*it);
            if (pTop && pTop->isVisible() && pTop->geometry().contains(ptGlobal)) {
                QWidget* pChild = pTop->childAt(pTop->mapFromGlobal(ptGlobal));
                pWidget = pChild ? pChild : pTop;
            }
        }
    }
    return HwndAtOrAbove(pWidget);
}

MPARAM PackPoint(POINTL ptl)
{
    return MPFROM2SHORT(static_cast<USHORT>(static_cast<SHORT>(ptl.x)), static_cast<USHORT>(static_cast<SHORT>(ptl.y)));
}

}  // namespace

PaintInProgress* CurrentPaintOf(HWND hwnd)
{
    for (PaintInProgress* p = g_pPaint; p; p = p->pOuter) {
        if (p->hwnd == hwnd)
            return p;
    }
    return nullptr;
}

void PaintWindow(HWND hwnd, QWidget* pWidget, const QRegion& region)
{
    QPainter painter(pWidget);
    // No image to paint into (the backing store's memory could not be had): the window stays
    // as it was, to be painted at the next chance.
    if (!painter.isActive())
        return;
    PaintInProgress paint;
    paint.hwnd = hwnd;
    paint.pPainter = &painter;
    paint.region = region;
    paint.pOuter = g_pPaint;
    g_pPaint = &paint;
    RECTL rcl = RectlFromQtRect(pWidget, region.boundingRect());
    if (SendMessage(hwnd, WM_ERASEBACKGROUND, 0, MPFROMP(&rcl)) != 0) {
        for (const QRect& rc : region)
            painter.fillRect(rc, QtColour(CLR_BACKGROUND));
    }
    SendMessage(hwnd, WM_PAINT, 0, 0);
    g_pPaint = paint.pOuter;
    NoteAccessibleName(hwnd, pWidget);
}

// The left button as the last mouse event found it.
static bool& Button1Held()
{
    static bool bHeld = false;
    return bHeld;
}

void RouteMouse(QWidget* pReceiver, QMouseEvent* pEvent, ULONG msg)
{
    pEvent->accept();
    // Also for a release that no window of ours is under.
    Button1Held() = (pEvent->buttons() & Qt::LeftButton) != 0;
    QPoint ptGlobal = pEvent->globalPosition().toPoint();
    HWND hwndTarget = HwndOfWidget(pReceiver);
    // While a button is held Qt keeps sending to the widget that got the press; the old
    // platform sends to the window under the pointer, and so do we.
    if (pEvent->buttons() != Qt::NoButton || msg == WM_BUTTON1UP)
        hwndTarget = WindowAtScreenPoint(ptGlobal);
    QWidget* pTarget = WidgetOf(hwndTarget);
    if (!pTarget || !pTarget->isEnabled())   // a disabled window (a modal dialog's owner) hears nothing
        return;
    QPoint ptLocal = pTarget == pReceiver ? pEvent->position().toPoint() : pTarget->mapFromGlobal(ptGlobal);
    NoteMouseWindow(pTarget);
    SendMessage(hwndTarget, msg, PackPoint(PointlFromQtPoint(pTarget, ptLocal)), 0);
}

ProcWidget::ProcWidget(QWidget* pParent) : QWidget(pParent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ProcWidget::paintEvent(QPaintEvent* pEvent)
{
    if (HWND hwnd = HwndOfWidget(this))
        PaintWindow(hwnd, this, pEvent->region());
}

void ProcWidget::resizeEvent(QResizeEvent*)
{
    if (Window* pWnd = FindWindow(HwndOfWidget(this)))
        SizeChanged(*pWnd, size());
}

void ProcWidget::mouseMoveEvent(QMouseEvent* pEvent)
{
    RouteMouse(this, pEvent, WM_MOUSEMOVE);
}

void ProcWidget::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        RouteMouse(this, pEvent, WM_BUTTON1DOWN);
}

void ProcWidget::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        RouteMouse(this, pEvent, WM_BUTTON1UP);
}

void ProcWidget::focusInEvent(QFocusEvent*)
{
    if (HWND hwnd = HwndOfWidget(this))
        SendMessage(hwnd, WM_SETFOCUS, 0, TRUE);
}

void ProcWidget::focusOutEvent(QFocusEvent*)
{
    if (HWND hwnd = HwndOfWidget(this))
        SendMessage(hwnd, WM_SETFOCUS, HwndAtOrAbove(QApplication::focusWidget()), FALSE);
}

void ProcWidget::keyPressEvent(QKeyEvent* pEvent)
{
    RouteKey(this, pEvent);
}

void ProcWidget::closeEvent(QCloseEvent* pEvent)
{
    // Closing is the window's own decision (WM_CLOSE), never Qt's.
    pEvent->ignore();
    if (HWND hwnd = HwndOfWidget(this))
        SendMessage(hwnd, WM_CLOSE, 0, 0);
}

}  // namespace plat

using namespace plat;

BOOL WinSetFocus(HWND, HWND hwndSetFocus)
{
    QWidget* pWidget = WidgetOf(hwndSetFocus);
    if (!pWidget)
        return FALSE;
    QWidget* pTop = pWidget->window();
    if (pTop->isVisible() && !pTop->isActiveWindow())
        pTop->activateWindow();
    if (pWidget->focusPolicy() == Qt::NoFocus)
        pWidget->setFocusPolicy(Qt::ClickFocus);
    pWidget->setFocus(Qt::OtherFocusReason);
    return TRUE;
}

SHORT WinGetKeyState(HWND, LONG vkey)
{
    return vkey == VK_BUTTON1 && Button1Held() ? static_cast<SHORT>(0x8000) : 0;
}

HWND WinQueryFocus(HWND)
{
    return HwndAtOrAbove(QApplication::focusWidget());
}
