// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog whose X window another client destroys (a close request carried out by force,
// `xdotool windowclose`): Qt keeps the widget and its modal loop would wait for ever, its
// owner disabled. The dialog is ended as Cancel would end it.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QTimer>

#include "platform/controls/Controls.h"
#include "platform/windows/Layer.h"

namespace plat {
namespace {

// The window an X event says was destroyed, 0 for any other event. Qt's event-queue thread
// reads each event into memory that libxcb allocates there, and hands it to this thread
// through a lock-free queue of Qt's, which ThreadSanitizer does not see (Qt is not built for
// it): its reads of the event here are passed over by name (cmake/SanitizerOptions.cpp), so
// this function reads the event and nothing else.
[[gnu::noinline]] xcb_window_t DestroyedWindowOf(const void* pMessage)
{
    const auto* pEvent = static_cast<const xcb_generic_event_t*>(pMessage);
    if ((pEvent->response_type & 0x7F) != XCB_DESTROY_NOTIFY)
        return 0;
    return reinterpret_cast<const xcb_destroy_notify_event_t*>(pEvent)->window;
}

class DestroyWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* pMessage, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const xcb_window_t window = DestroyedWindowOf(pMessage);
        if (window == 0)
            return false;
        for (HWND hwnd : ChildrenOf(HWND_DESKTOP)) {
            const Window* pWnd = FindWindow(hwnd);
            if (pWnd && pWnd->className == WC_DIALOG_INTERNAL && pWnd->pWidget &&
                pWnd->pWidget->internalWinId() == window) {
                // Not from inside Qt's event delivery: the dialog's procedure may open windows.
                QTimer::singleShot(0, [hwnd] { EndDialogFromOutside(hwnd); });
            }
        }
        return false;
    }
};

}  // namespace

void WatchForDestroyedDialogs()
{
    static DestroyWatch watch;
    QCoreApplication::instance()->installNativeEventFilter(&watch);
}

}  // namespace plat
