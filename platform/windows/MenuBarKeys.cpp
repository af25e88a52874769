// SPDX-License-Identifier: GPL-3.0-or-later
// F10 takes the keyboard to a frame's menu bar and back, as desktops have it, under every style.
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>

#include "platform/windows/Layer.h"

namespace plat {
namespace {

// The bar's keyboard mode (its first item highlighted, the arrows going along it, Enter or Down
// opening, Escape leaving with the focus given back where it was) is Qt's own, entered and left
// by a press and release of Alt, but only where the bar's style navigates with Alt, which
// Adwaita's styles do not. So the bar has a style of its own: the application's, except that
// it says yes while F10 has put the bar in that mode, and Alt alone stays what the desktop's
// style makes it.
class MenuBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    bool bKeyboardMode = false;

    int styleHint(StyleHint hint, const QStyleOption* pOption, const QWidget* pWidget,
                  QStyleHintReturn* pReturn) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation && bKeyboardMode)
            return 1;
        return QProxyStyle::styleHint(hint, pOption, pWidget, pReturn);
    }

    // Most styles mark a bar's item only while its menu is open (pressed), so in the keyboard
    // mode nothing showed where the arrows were: the item under the keyboard is drawn as the
    // style draws an item whose menu is open.
    void drawControl(ControlElement element, const QStyleOption* pOption, QPainter* pPainter,
                     const QWidget* pWidget) const override
    {
        const auto* pItem = qstyleoption_cast<const QStyleOptionMenuItem*>(pOption);
        if (element == CE_MenuBarItem && pItem && pWidget && pWidget->hasFocus() && (pItem->state & State_Selected)) {
            QStyleOptionMenuItem marked = *pItem;
            marked.state |= State_Sunken;
            QProxyStyle::drawControl(element, &marked, pPainter, pWidget);
            return;
        }
        QProxyStyle::drawControl(element, pOption, pPainter, pWidget);
    }
};

// A press and release of Alt, where the bar watches for them: on the widget it sits in.
void TapAlt(QMenuBar& bar)
{
    QWidget* pHolder = bar.parentWidget();
    QKeyEvent altOverride(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(pHolder, &altOverride);
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(pHolder, &altDown);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(pHolder, &altUp);
}

// Closes the bar's menus that are open; true if there were any.
bool CloseMenus()
{
    bool bClosed = false;
    for (int i = 0; i < 16 && QApplication::activePopupWidget(); ++i) {
        QApplication::activePopupWidget()->close();
        bClosed = true;
    }
    return bClosed;
}

// F10 and the mode's end, for one bar.
class MenuBarKeys : public QObject {
public:
    MenuBarKeys(QMenuBar& bar, MenuBarStyle& style) : QObject(&bar), m_bar(bar), m_style(style) {}

    // F10 enters the mode; in it, or in one of the bar's menus, it leaves it.
    void Press()
    {
        const bool bWasInMenus = CloseMenus();
        if (bWasInMenus && !m_bar.hasFocus())
            return;
        m_style.bKeyboardMode = true;
        TapAlt(m_bar);
        m_style.bKeyboardMode = m_bar.hasFocus();
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        switch (pEvent->type()) {
        case QEvent::FocusOut:
            // Its menus take the keyboard for a while; anything else ends the mode.
            if (static_cast<QFocusEvent*>(pEvent)->reason() != Qt::PopupFocusReason)
                m_style.bKeyboardMode = false;
            break;
        case QEvent::KeyPress:
            // A key that an open menu has no use for is handed to its bar.
            if (static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_F10 && QApplication::activePopupWidget()) {
                Press();
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    QMenuBar& m_bar;
    MenuBarStyle& m_style;
};

}  // namespace

void AddMenuBarKey(QWidget& frame, QMenuBar& bar)
{
    auto* pStyle = new MenuBarStyle(QApplication::style()->name());
    pStyle->setParent(&bar);
    bar.setStyle(pStyle);
    auto* pKeys = new MenuBarKeys(bar, *pStyle);
    bar.installEventFilter(pKeys);
    auto* pF10 = new QShortcut(QKeySequence(Qt::Key_F10), &frame);
    pF10->setContext(Qt::WindowShortcut);
    QObject::connect(pF10, &QShortcut::activated, pKeys, [pKeys] { pKeys->Press(); });
}

}  // namespace plat
