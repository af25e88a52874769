// SPDX-License-Identifier: GPL-3.0-or-later
// Window-manager hints that Qt has no words for, set on X11 just before a top-level window
// is mapped: what a dialog frame allows (move it, nothing else; a title and a border) and
// that a window has no task-bar entry. Elsewhere the window goes without them.
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include "platform/windows/Layer.h"

namespace plat {
namespace {

// _MOTIF_WM_HINTS, as window managers read it.
constexpr std::uint32_t MWM_HINTS_FUNCTIONS = 1u << 0;
constexpr std::uint32_t MWM_HINTS_DECORATIONS = 1u << 1;
constexpr std::uint32_t MWM_FUNC_MOVE = 1u << 2;
constexpr std::uint32_t MWM_DECOR_BORDER = 1u << 1;
constexpr std::uint32_t MWM_DECOR_TITLE = 1u << 3;

xcb_atom_t Atom(xcb_connection_t* pConnection, const char* pszName)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(pConnection, 0, static_cast<std::uint16_t>(std::strlen(pszName)), pszName);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> pReply(
        xcb_intern_atom_reply(pConnection, cookie, nullptr), &std::free);
    return pReply ? pReply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

void SetDialogFrame(xcb_connection_t* pConnection, xcb_window_t window)
{
    const xcb_atom_t atomHints = Atom(pConnection, "_MOTIF_WM_HINTS");
    const std::array<std::uint32_t, 5> hints = {MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS, MWM_FUNC_MOVE,
                                                MWM_DECOR_BORDER | MWM_DECOR_TITLE, 0, 0};
    xcb_change_property(pConnection, XCB_PROP_MODE_REPLACE, window, atomHints, atomHints, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
}

// Added to the states already there; Qt merges its own into them when it maps the window.
void SetSkipTaskbar(xcb_connection_t* pConnection, xcb_window_t window)
{
    const xcb_atom_t atomState = Atom(pConnection, "_NET_WM_STATE");
    const xcb_atom_t atomSkip = Atom(pConnection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(pConnection, 0, window, atomState, XCB_ATOM_ATOM, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> pReply(
        xcb_get_property_reply(pConnection, cookie, nullptr), &std::free);
    if (pReply && pReply->format == 32) {
        const auto* pAtoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(pReply.get()));
        const int cAtoms = xcb_get_property_value_length(pReply.get()) / 4;
        for (int i = 0; i < cAtoms; ++i) {
            if (pAtoms[i] == atomSkip)
                return;
        }
    }
    xcb_change_property(pConnection, XCB_PROP_MODE_APPEND, window, atomState, XCB_ATOM_ATOM, 32, 1, &atomSkip);
}

class HintsFilter : public QObject {
public:
    HintsFilter(QWidget* pTop, WmHints hints) : QObject(pTop), m_hints(hints) {}

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // Qt has made the native window by now and maps it after this event.
        if (pEvent->type() == QEvent::Show && !pEvent->spontaneous())
            Apply(static_cast<QWidget*>(pWatched));
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    void Apply(QWidget* pTop) const
    {
        // The offscreen platform answers as X11 too, without a connection.
        auto* pX11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* pConnection = pX11 ? pX11->connection() : nullptr;
        if (!pConnection || !pTop->isWindow())
            return;
        const auto window = static_cast<xcb_window_t>(pTop->winId());
        if (m_hints.bDialogFrame)
            SetDialogFrame(pConnection, window);
        if (m_hints.bSkipTaskbar)
            SetSkipTaskbar(pConnection, window);
        xcb_flush(pConnection);
    }

    WmHints m_hints;
};

}  // namespace

void SetWmHints(QWidget* pTop, WmHints hints)
{
    if (!pTop)
        return;
    // The filter has no meta-object of its own, so it is told from the other children by type.
    for (QObject* pChild : pTop->children()) {
        if (auto* pOld = dynamic_cast<HintsFilter*>(pChild)) {
            pTop->removeEventFilter(pOld);
            pOld->deleteLater();
        }
    }
    pTop->installEventFilter(new HintsFilter(pTop, hints));
}

}  // namespace plat
