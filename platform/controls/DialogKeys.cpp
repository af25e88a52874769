// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog manager's keyboard interface. Tab and Shift+Tab go from tab stop to tab stop (a
// radio group is one stop, entered at its checked button); the arrows go round the radio
// buttons of a WS_GROUP group (or its other controls) and check an automatic radio button they
// land on; Enter presses the push button that has the focus. Spin buttons and entry fields keep their own arrow keys.
#include <algorithm>

#include <QKeyEvent>
#include <QWidget>

#include "platform/controls/Controls.h"

namespace plat {
namespace {

bool IsRadio(HWND hwnd)
{
    const Window* pWnd = FindWindow(hwnd);
    return pWnd && IsRadio(*pWnd);
}

bool IsPushButton(HWND hwnd)
{
    const Window* pWnd = FindWindow(hwnd);
    return pWnd && IsButton(*pWnd) && ButtonType(*pWnd) == BS_PUSHBUTTON;
}

bool KeepsItsArrows(HWND hwnd)
{
    const Window* pWnd = FindWindow(hwnd);
    return pWnd && (pWnd->className == WC_SPINBUTTON || pWnd->className == WC_MLE);
}

bool TakesFocus(HWND hwnd)
{
    const Window* pWnd = FindWindow(hwnd);
    const QWidget* pWidget = pWnd ? pWnd->pWidget.data() : nullptr;
    return pWidget && pWidget->focusPolicy() != Qt::NoFocus && pWidget->isEnabled() && !(pWnd->flStyle & WS_DISABLED);
}

bool SameRadioGroup(HWND hwndA, HWND hwndB)
{
    if (!IsRadio(hwndA) || !IsRadio(hwndB))
        return false;
    const std::vector<HWND> group = GroupOf(hwndA);
    return std::find(group.begin(), group.end(), hwndB) != group.end();
}

// The control of the dialog that pWidget is or lies in.
HWND ControlOf(HWND hwndDlg, const QWidget* pWidget)
{
    for (HWND hwnd = HwndAtOrAbove(pWidget); hwnd != NULLHANDLE;) {
        const Window* pWnd = FindWindow(hwnd);
        if (!pWnd)
            return NULLHANDLE;
        if (pWnd->hwndParent == hwndDlg)
            return hwnd;
        hwnd = pWnd->hwndParent;
    }
    return NULLHANDLE;
}

// The next tab stop after hwndFrom, going round; the buttons of hwndFrom's own radio group
// count as hwndFrom itself.
HWND NextTabStop(HWND hwndDlg, HWND hwndFrom, bool bForward)
{
    std::vector<HWND> controls = ChildrenOf(hwndDlg);
    if (!bForward)
        std::reverse(controls.begin(), controls.end());
    const auto itFrom = std::find(controls.begin(), controls.end(), hwndFrom);
    const std::size_t iFrom = itFrom == controls.end() ? controls.size() - 1 : itFrom - controls.begin();
    for (std::size_t step = 1; step <= controls.size(); ++step) {
        const HWND hwnd = controls[(iFrom + step) % controls.size()];
        if (hwnd == hwndFrom || SameRadioGroup(hwnd, hwndFrom))
            continue;
        if ((FindWindow(hwnd)->flStyle & WS_TABSTOP) && TakesFocus(hwnd))
            return hwnd;
    }
    return NULLHANDLE;
}

// The next control of hwndFrom's group that takes the focus, going round; from a radio button
// only the group's radio buttons count, from any other control only the others, so that the
// arrows keep to a set of choices even where push buttons follow it without a group of their own.
HWND NextInGroup(HWND hwndFrom, bool bForward)
{
    std::vector<HWND> group = GroupOf(hwndFrom);
    const bool bRadio = IsRadio(hwndFrom);
    std::erase_if(group, [bRadio](HWND hwnd) { return IsRadio(hwnd) != bRadio; });
    if (!bForward)
        std::reverse(group.begin(), group.end());
    const auto itFrom = std::find(group.begin(), group.end(), hwndFrom);
    if (itFrom == group.end())
        return NULLHANDLE;
    const std::size_t iFrom = itFrom - group.begin();
    for (std::size_t step = 1; step < group.size(); ++step) {
        const HWND hwnd = group[(iFrom + step) % group.size()];
        if (TakesFocus(hwnd))
            return hwnd;
    }
    return NULLHANDLE;
}

class DialogKeys : public QObject {
public:
    DialogKeys(QObject* pParent, HWND hwndDlg) : QObject(pParent), m_hwndDlg(hwndDlg) {}

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::KeyPress || !pWatched->isWidgetType())
            return QObject::eventFilter(pWatched, pEvent);
        const HWND hwndFocus = ControlOf(m_hwndDlg, static_cast<QWidget*>(pWatched));
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        return hwndFocus != NULLHANDLE && Handle(hwndFocus, *pKey);
    }

private:
    bool Handle(HWND hwndFocus, const QKeyEvent& key) const
    {
        const Qt::KeyboardModifiers mods = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (mods != Qt::NoModifier)
            return false;
        switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            const bool bForward = key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier);
            if (const HWND hwnd = NextTabStop(m_hwndDlg, hwndFocus, bForward))
                WinSetFocus(HWND_DESKTOP, FocusTargetOf(hwnd));
            return true;
        }
        case Qt::Key_Up:
        case Qt::Key_Left:
        case Qt::Key_Down:
        case Qt::Key_Right: {
            if (KeepsItsArrows(hwndFocus))
                return false;
            const bool bForward = key.key() == Qt::Key_Down || key.key() == Qt::Key_Right;
            if (const HWND hwnd = NextInGroup(hwndFocus, bForward)) {
                WinSetFocus(HWND_DESKTOP, hwnd);
                const Window* pWnd = FindWindow(hwnd);
                if (pWnd && ButtonType(*pWnd) == BS_AUTORADIOBUTTON && IsRadio(hwnd))
                    ActivateButton(hwnd);
            }
            return true;
        }
        case Qt::Key_Enter:
        case Qt::Key_Return:
            if (!IsPushButton(hwndFocus))
                return false;   // the dialog's default button, if it has one
            ActivateButton(hwndFocus);
            return true;
        default:
            return false;
        }
    }

    HWND m_hwndDlg;
};

}  // namespace

HWND FocusTargetOf(HWND hwnd)
{
    if (!IsRadio(hwnd))
        return hwnd;
    for (HWND hwndMember : GroupOf(hwnd)) {
        if (IsRadio(hwndMember) && WinSendMsg(hwndMember, BM_QUERYCHECK, 0, 0) != 0 && TakesFocus(hwndMember))
            return hwndMember;
    }
    return hwnd;
}

void InstallDialogKeys(HWND hwndDlg)
{
    QWidget* pDialog = WidgetOf(hwndDlg);
    if (!pDialog)
        return;
    auto* pKeys = new DialogKeys(pDialog, hwndDlg);
    for (QWidget* pChild : pDialog->findChildren<QWidget*>())
        pChild->installEventFilter(pKeys);
}

}  // namespace plat
