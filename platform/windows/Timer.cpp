// SPDX-License-Identifier: GPL-3.0-or-later
// Window timers: a Qt timer owned by the window's widget for each id, so that it goes with
// the window; a stopped timer is kept for the next start of its id, since a window may start
// one many times a second (each frame of an unfolding move).
#include <QTimer>

#include "platform/windows/Layer.h"

namespace plat {

bool& TimersHeld()
{
    static bool bHeld = false;
    return bHeld;
}

namespace {

QString TimerName(ULONG idTimer)
{
    return QStringLiteral("zymoraTimer%1").arg(idTimer);
}

QTimer* FindTimer(QWidget* pWidget, ULONG idTimer)
{
    return pWidget->findChild<QTimer*>(TimerName(idTimer), Qt::FindDirectChildrenOnly);
}

}  // namespace
}  // namespace plat

using namespace plat;

ULONG WinStartTimer(HAB, HWND hwnd, ULONG idTimer, ULONG dtTimeout)
{
    QWidget* pWidget = WidgetOf(hwnd);
    if (!pWidget)
        return 0;
    QTimer* pTimer = FindTimer(pWidget, idTimer);
    if (!pTimer) {
        pTimer = new QTimer(pWidget);   // owned by the widget
        pTimer->setObjectName(TimerName(idTimer));
        QObject::connect(pTimer, &QTimer::timeout, pTimer, [hwnd, idTimer] {
            if (!TimersHeld())
                SendMessage(hwnd, WM_TIMER, idTimer, 0);
        });
    }
    pTimer->start(static_cast<int>(dtTimeout));
    return idTimer;
}

BOOL WinStopTimer(HAB, HWND hwnd, ULONG idTimer)
{
    QWidget* pWidget = WidgetOf(hwnd);
    QTimer* pTimer = pWidget ? FindTimer(pWidget, idTimer) : nullptr;
    if (!pTimer || !pTimer->isActive())
        return FALSE;
    // Also from the timer's own WM_TIMER: no tick comes after it.
    pTimer->stop();
    return TRUE;
}
