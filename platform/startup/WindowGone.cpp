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

class DestroyWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* pMessage, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* pEvent = static_cast<const xcb_generic_event_t*>(pMessage);
        if ((pEvent->response_type & 0x7F) != XCB_DESTROY_NOTIFY)
            return false;
        const xcb_window_t window = reinterpret_cast<const xcb_destroy_notify_event_t*>(pEvent)->window;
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
