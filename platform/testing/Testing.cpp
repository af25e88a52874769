// SPDX-License-Identifier: GPL-3.0-or-later
// Test support: pumping, grabbing painted pixels, and real input through Qt's event path.
#include "platform/Testing.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPalette>
#include <QStyle>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "platform/accessibility/Accessible.h"
#include "platform/controls/Controls.h"
#include "platform/windows/Layer.h"

using namespace plat;

namespace {

// Where a bottom-left point of a window lies in its top-level Qt window.
bool Locate(HWND hwnd, LONG x, LONG y, QWindow** ppWindow, QPoint* pptInWindow)
{
    // Fails for a handle without a widget and leaves both out parameters unwritten then, so
    // callers must test the result before using them.
    QWidget* pWidget = WidgetOf(hwnd);
    if (!pWidget)
        return false;
    QWidget* pTop = pWidget->window();
    // Qt gives a top-level widget its QWindow when the native window is created, so a window that
    // has not been created yet yields false here and gets no mouse input.
    QWindow* pWindow = pTop->windowHandle();
    if (!pWindow)
        return false;
    *ppWindow = pWindow;
    *pptInWindow = pWidget->mapTo(pTop, QtPointFromPointl(pWidget, POINTL{x, y}));
    return true;
}

// The shared path of PlatMouseMove (kind 0), PlatMouseDown (1) and PlatMouseUp (any other value).
// x and y count from the window's bottom-left corner; Locate turns them into a point of the
// top-level window, because QTest delivers to a QWindow and Qt then finds the child under the
// point itself. When Locate fails, nothing is sent and nothing is pumped.
void SendMouse(HWND hwnd, LONG x, LONG y, int kind)
{
    QWindow* pWindow = nullptr;
    QPoint pt;
    if (!Locate(hwnd, x, y, &pWindow, &pt))
        return;
    // A Wayland client cannot place the pointer; the events below carry the position.
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        QCursor::setPos(pWindow->mapToGlobal(pt));
    switch (kind) {
    case 0: QTest::mouseMove(pWindow, pt); break;
    case 1: QTest::mousePress(pWindow, Qt::LeftButton, Qt::NoModifier, pt); break;
    default: QTest::mouseRelease(pWindow, Qt::LeftButton, Qt::NoModifier, pt); break;
    }
    // Pumped before returning, so a test can check what the event caused straight after the call.
    PlatProcessEvents();
}

// Copies row by row from the top, so pixel (col, row) lands at index row * cx + col. A null image
// gives 0 by 0 with no pixels, which is how a failed grab reaches the caller.
PlatImage ImageToPlat(const QImage& source)
{
    // One known format for whatever the source holds; it has no alpha, so the three channels are
    // all there is to copy.
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    PlatImage out;
    out.cx = image.width();
    out.cy = image.height();
    out.pixels.reserve(static_cast<std::size_t>(out.cx) * static_cast<std::size_t>(out.cy));
    for (int row = 0; row < image.height(); ++row) {
        for (int col = 0; col < image.width(); ++col) {
            QRgb rgb = image.pixel(col, row);
            out.pixels.push_back(Rgb{static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                                     static_cast<std::uint8_t>(qBlue(rgb))});
        }
    }
    return out;
}

// Returns a null image for a handle without a widget, a hidden widget or a missing screen.
// Otherwise the picture comes from the screen or from the widget painting itself. Only the screen
// shows a missed repaint; a widget that paints itself anew hides it, so a test for stale pixels
// needs the first way.
QImage GrabImage(HWND hwnd)
{
    // Pending paints and posted messages must land first, or the grab would show the window as it
    // was before them.
    PlatProcessEvents();
    QWidget* pWidget = WidgetOf(hwnd);
    if (!pWidget || !pWidget->isVisible())
        return QImage();
    QWidget* pTop = pWidget->window();
    QScreen* pScreen = pTop->screen();
    if (!pScreen)
        return QImage();
    // A screen of its own device pixel ratio is read in device pixels: the window paints
    // itself once more at that resolution.
    if (pTop->devicePixelRatioF() != 1.0)
        return pWidget->grab().toImage();
    // From the screen (the backing store), so that what was not repainted is not redrawn.
    QPoint ptOrigin = pWidget->mapTo(pTop, QPoint(0, 0));
    // The ratio is 1 here, so the widget's size and its offset in the top-level window serve
    // directly as pixel counts.
    QImage image = pScreen->grabWindow(pTop->winId(), ptOrigin.x(), ptOrigin.y(), pWidget->width(),
                                       pWidget->height()).toImage();
    // A Wayland client may not read the screen: the window paints itself once more instead.
    return image.isNull() ? pWidget->grab().toImage() : image;
}

}  // namespace

// Takes y from the bottom edge, while the pixels are stored from the top row down, hence the
// flipped row. Points outside read as black, so a black result does not prove that the point lies
// in the image.
Rgb PlatImage::At(LONG x, LONG y) const
{
    if (x < 0 || y < 0 || x >= cx || y >= cy)
        return Rgb{0, 0, 0};
    const auto row = static_cast<std::size_t>(FlippedRow(cy, y));
    // In an image 4 wide, row 2 and x 1 give index 2 * 4 + 1 = 9.
    return pixels[row * static_cast<std::size_t>(cx) + static_cast<std::size_t>(x)];
}

// Pumps Qt's queue and the layer's own message queue in turn, since each can feed the other. Does
// nothing while the layer is not running.
void PlatProcessEvents()
{
    if (!LayerRunning())
        return;
    // A few rounds: handling one event (a posted message, a paint) may queue the next.
    for (int round = 0; round < 50; ++round) {
        QCoreApplication::sendPostedEvents();
        // Sent by name because processEvents may leave deleteLater requests waiting for an outer
        // event loop; this way such objects are gone when the pump returns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        DispatchPostedMessages();
        // At least three rounds run (0, 1 and 2) even when nothing is pending, as Qt events may
        // post messages late. A message that keeps posting itself stops the loop after 50 rounds
        // instead of hanging the test.
        if (!PostedMessagesPending() && round >= 2)
            break;
    }
    // The last round ended with dispatched messages, whose handlers may have queued Qt events;
    // these are handled here.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

PlatImage PlatGrabWindow(HWND hwnd)
{
    return ImageToPlat(GrabImage(hwnd));
}

// False when the grab gave no image or the file could not be written.
bool PlatSaveWindowPng(HWND hwnd, const char* pszPath)
{
    QImage image = GrabImage(hwnd);
    return !image.isNull() && image.save(QString::fromUtf8(pszPath), "PNG");
}

// Writes the rows as stored, top first, so no flip is needed. The pixels must number cx * cy,
// because the loops index them without a further check.
bool PlatSavePng(const PlatImage& image, const char* pszPath)
{
    if (image.cx <= 0 || image.cy <= 0)
        return false;
    QImage out(static_cast<int>(image.cx), static_cast<int>(image.cy), QImage::Format_RGB32);
    for (int row = 0; row < out.height(); ++row) {
        for (int col = 0; col < out.width(); ++col) {
            const Rgb rgb = image.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(image.cx) +
                                         static_cast<std::size_t>(col)];
            out.setPixel(col, row, qRgb(rgb.r, rgb.g, rgb.b));
        }
    }
    return out.save(QString::fromUtf8(pszPath), "PNG");
}

void PlatUseDarkPalette(bool bDark)
{
    // Starts from the style's own palette on each call, so passing false undoes an earlier dark
    // palette.
    QPalette palette = QApplication::style()->standardPalette();
    if (bDark) {
        const QColor window(53, 53, 53), base(35, 35, 35), text(238, 238, 238);
        for (const auto role : {QPalette::Window, QPalette::Button})
            palette.setColor(role, window);
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::AlternateBase, window);
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
            palette.setColor(role, text);
        palette.setColor(QPalette::Light, QColor(90, 90, 90));
        palette.setColor(QPalette::Dark, QColor(20, 20, 20));
        palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
        palette.setColor(QPalette::HighlightedText, Qt::white);
    }
    QApplication::setPalette(palette);
    PlatProcessEvents();
}

void PlatMouseMove(HWND hwnd, LONG x, LONG y)
{
    SendMouse(hwnd, x, y, 0);
}

void PlatMouseDown(HWND hwnd, LONG x, LONG y)
{
    SendMouse(hwnd, x, y, 1);
}

void PlatMouseUp(HWND hwnd, LONG x, LONG y)
{
    SendMouse(hwnd, x, y, 2);
}

// With a null handle the key goes to the open popup, then the focus widget, then the active
// window. A handle without a widget skips the popup and starts at the focus widget. With no target
// at all the key is dropped.
void PlatKeyPress(HWND hwnd, PlatKey key)
{
    // An open menu takes the keyboard, as it does from a real one.
    QWidget* pWidget = hwnd ? WidgetOf(hwnd) : QApplication::activePopupWidget();
    if (!pWidget)
        pWidget = QApplication::focusWidget();
    if (!pWidget)
        pWidget = QApplication::activeWindow();
    if (!pWidget)
        return;
    Qt::Key qtKey = Qt::Key_Return;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    switch (key) {
    case PlatKey::Escape: qtKey = Qt::Key_Escape; break;
    case PlatKey::Enter: qtKey = Qt::Key_Return; break;
    case PlatKey::Tab: qtKey = Qt::Key_Tab; break;
    // Qt reports Shift+Tab as its own key, Key_Backtab, with Shift still held, so both are set.
    case PlatKey::BackTab: qtKey = Qt::Key_Backtab; mods = Qt::ShiftModifier; break;
    case PlatKey::Up: qtKey = Qt::Key_Up; break;
    case PlatKey::Down: qtKey = Qt::Key_Down; break;
    case PlatKey::Left: qtKey = Qt::Key_Left; break;
    case PlatKey::Right: qtKey = Qt::Key_Right; break;
    case PlatKey::Space: qtKey = Qt::Key_Space; break;
    case PlatKey::Backspace: qtKey = Qt::Key_Backspace; break;
    case PlatKey::F1: qtKey = Qt::Key_F1; break;
    case PlatKey::F10: qtKey = Qt::Key_F10; break;
    case PlatKey::CtrlN: qtKey = Qt::Key_N; mods = Qt::ControlModifier; break;
    case PlatKey::CtrlQ: qtKey = Qt::Key_Q; mods = Qt::ControlModifier; break;
    case PlatKey::CtrlZ: qtKey = Qt::Key_Z; mods = Qt::ControlModifier; break;
    case PlatKey::CtrlPgDn: qtKey = Qt::Key_PageDown; mods = Qt::ControlModifier; break;
    case PlatKey::CtrlShiftZ: qtKey = Qt::Key_Z; mods = Qt::ControlModifier | Qt::ShiftModifier; break;
    case PlatKey::CtrlY: qtKey = Qt::Key_Y; mods = Qt::ControlModifier; break;
    case PlatKey::H: qtKey = Qt::Key_H; break;
    case PlatKey::P: qtKey = Qt::Key_P; break;
    case PlatKey::S: qtKey = Qt::Key_S; break;
    case PlatKey::T: qtKey = Qt::Key_T; break;
    case PlatKey::L: qtKey = Qt::Key_L; break;
    case PlatKey::Alt: qtKey = Qt::Key_Alt; mods = Qt::AltModifier; break;
    }
    QTest::keyClick(pWidget, qtKey, mods);
    PlatProcessEvents();
}

void PlatHoldTimers(bool bHold)
{
    TimersHeld() = bHold;
}

void PlatSetPointerPos(LONG x, LONG y)
{
    if (LayerRunning())
        QCursor::setPos(QtScreenPointFromPointl(POINTL{x, y}));
}

PlatImage PlatPointerImage(HPOINTER hptr)
{
    return ImageToPlat(PointerPixmap(hptr).toImage());
}

ULONG PlatShownPointerId()
{
    return ShownPointerId();
}

// 0 also stands for a layer that is not running and for a point where no widget of this
// application lies.
ULONG PlatPointerIdAt(LONG x, LONG y)
{
    if (!LayerRunning())
        return 0;
    const QWidget* pWidget = QApplication::widgetAt(QtScreenPointFromPointl(POINTL{x, y}));
    return pWidget ? PointerIdOver(pWidget) : 0;
}

// Answers the first visible message box among the top-level widgets and leaves others open.
// Without one it returns false and does not touch pText.
bool PlatDismissMessageBox(std::string* pText)
{
    for (QWidget* pTop : QApplication::topLevelWidgets()) {
        auto* pBox = qobject_cast<QMessageBox*>(pTop);
        if (!pBox || !pBox->isVisible())
            continue;
        // Read before the click, which closes the box and may destroy it.
        if (pText)
            *pText = pBox->text().toStdString();
        // A box without a default button is closed with result 0.
        if (QAbstractButton* pButton = pBox->defaultButton())
            pButton->click();
        else
            pBox->done(0);
        return true;
    }
    return false;
}

// Child windows are passed over. For a frame, close() does not close by itself: its closeEvent
// ignores the event and sends WM_CLOSE, or raises the waiting dialog when the frame is disabled.
void PlatRequestClose(HWND hwnd)
{
    if (QWidget* pWidget = WidgetOf(hwnd); pWidget && pWidget->isWindow())
        pWidget->close();
    PlatProcessEvents();
}

void PlatRunSoon(std::function<void()> fn)
{
    RunOnInterfaceThread(std::move(fn));
}

HWND PlatActiveDialog()
{
    return InnermostModal();
}

// Returns the procedure that was in force, WinDefWindowProc when none was set, so the new one can
// pass messages on and a later call can put the old one back. Null means there is no such window.
PFNWP PlatSubclassWindow(HWND hwnd, PFNWP pfnWndProc)
{
    Window* pWnd = FindWindow(hwnd);
    if (!pWnd)
        return nullptr;
    PFNWP pfnOld = pWnd->pfnWndProc ? pWnd->pfnWndProc : WinDefWindowProc;
    pWnd->pfnWndProc = pfnWndProc;
    return pfnOld;
}

std::string PlatAccAnnounced(HWND hwnd)
{
    const std::vector<std::string> heard = PlatAccAnnouncements(hwnd);
    return heard.empty() ? std::string() : heard.back();
}

// Read from the top-level window, so a child's handle gives the same list as its frame's.
std::vector<std::string> PlatAccAnnouncements(HWND hwnd)
{
    std::vector<std::string> heard;
    if (QWidget* pWidget = WidgetOf(hwnd)) {
        for (const QString& text : Announcements(*pWidget->window()))
            heard.push_back(text.toStdString());
    }
    return heard;
}

namespace {

// Filled by RecordEvent, cleared by PlatAccRecordEvents and emptied by PlatAccEvents.
std::vector<std::string> recordedEvents;

// Stores one line per event, kind first: a focus event on an object named Open becomes "focus
// Open". Without an interface the name is empty and the space remains. Other kinds are dropped.
void RecordEvent(QAccessibleEvent* pEvent)
{
    const char* pszKind = nullptr;
    switch (pEvent->type()) {
    case QAccessible::Focus: pszKind = "focus"; break;
    case QAccessible::NameChanged: pszKind = "name"; break;
    case QAccessible::ObjectShow: pszKind = "show"; break;
    default: return;
    }
    QAccessibleInterface* pIface = pEvent->accessibleInterface();
    recordedEvents.push_back(std::string(pszKind) + " " + (pIface ? pIface->text(QAccessible::Name).toStdString() : ""));
}

}  // namespace

// Stopping clears the list as well as starting, so PlatAccEvents must be called before recording
// is switched off.
void PlatAccRecordEvents(bool bRecord)
{
    recordedEvents.clear();
    StandInForReader(bRecord ? RecordEvent : nullptr);
}

// Pumps first so that events still on their way are counted, then swaps the list out: a second
// call returns just what came after the first.
std::vector<std::string> PlatAccEvents()
{
    PlatProcessEvents();
    std::vector<std::string> events;
    events.swap(recordedEvents);
    return events;
}

// Roles other than the three named ones appear as their number. A handle without an accessible
// interface gives an empty string.
std::string PlatAccRoleAndName(HWND hwnd)
{
    QAccessibleInterface* pIface = QAccessible::queryAccessibleInterface(WidgetOf(hwnd));
    if (!pIface)
        return {};
    const QString role = pIface->role() == QAccessible::Canvas   ? QStringLiteral("canvas")
                         : pIface->role() == QAccessible::Client ? QStringLiteral("client")
                         : pIface->role() == QAccessible::Pane   ? QStringLiteral("pane")
                                                                 : QString::number(pIface->role());
    return (role + " " + pIface->text(QAccessible::Name)).toStdString();
}

// Gives the name of the first child in the focused state; an empty string means no interface, no
// focused child, or a focused child without a name.
std::string PlatAccFocusedChild(HWND hwnd)
{
    QAccessibleInterface* pTable = QAccessible::queryAccessibleInterface(WidgetOf(hwnd));
    for (int i = 0; pTable && i < pTable->childCount(); ++i) {
        QAccessibleInterface* pCell = pTable->child(i);
        if (pCell && pCell->state().focused)
            return pCell->text(QAccessible::Name).toStdString();
    }
    return {};
}
