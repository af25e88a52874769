// SPDX-License-Identifier: GPL-3.0-or-later
// The handle table and the class registry, window creation and destruction.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include <QVariant>
#include <QWindow>

#include "platform/windows/Helpers.h"
#include "platform/windows/Layer.h"

namespace plat {
namespace {

// Keeps the windows of the program in a table from handle to owned record, with an index from
// parent to children, and creates and destroys windows through it. Creation takes a registered
// class, builds record and widget, and enters them before WM_CREATE goes out, so that the window's
// procedure can already use its handle. Destruction announces WM_DESTROY through the whole
// subtree, then drops the records and leaves the widgets to Qt's deferred deletion. A window
// procedure may itself destroy windows, so a handle is looked up again after messages were sent.
constexpr HWND kFirstHwnd = 0x10000;   // far from HWND_DESKTOP, HWND_TOP and HWND_BOTTOM

struct Table {
    std::map<HWND, std::unique_ptr<Window>> windows;   // handles rise, so this is creation order
    std::map<HWND, std::set<HWND>> children;           // by parent, so a window's children are
                                                       // found without going through them all
    std::map<std::string, WindowClass> classes;
    HWND hwndNext = kFirstHwnd;
};

Table& TheTable()
{
    return Immortal<Table>();
}

// Frees the record, so Window pointers to it dangle afterwards. Children keep their own records:
// the caller must have collected them before.
void Forget(HWND hwnd)
{
    Table& table = TheTable();
    const auto it = table.windows.find(hwnd);
    if (it == table.windows.end())
        return;
    // The parent is read from the record, so this must come before the record is erased.
    if (const auto itSiblings = table.children.find(it->second->hwndParent); itSiblings != table.children.end()) {
        itSiblings->second.erase(hwnd);
        if (itSiblings->second.empty())
            table.children.erase(itSiblings);
    }
    table.windows.erase(it);
}

// Parents come before their children: A with children B and C, and D under B, gives A, B, D, C.
void CollectSubtree(HWND hwnd, std::vector<HWND>& out)
{
    out.push_back(hwnd);
    for (HWND child : ChildrenOf(hwnd))
        CollectSubtree(child, out);
}

}  // namespace

void RegisterClass(WindowClass cls)
{
    std::string name = cls.name;
    // A name registered again is assigned into the same map node, so a pointer from FindClass
    // stays valid but then shows the new class.
    TheTable().classes[name] = std::move(cls);
}

const WindowClass* FindClass(const char* pszName)
{
    if (!pszName)
        return nullptr;
    auto& classes = TheTable().classes;
    auto it = classes.find(pszName);
    return it == classes.end() ? nullptr : &it->second;
}

Window* FindWindow(HWND hwnd)
{
    auto& windows = TheTable().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second.get();
}

QWidget* WidgetOf(HWND hwnd)
{
    Window* pWnd = FindWindow(hwnd);
    return pWnd ? pWnd->pWidget.data() : nullptr;
}

bool ParentWidgetOf(HWND hwndParent, QWidget*& pParentWidget)
{
    pParentWidget = hwndParent == HWND_DESKTOP ? nullptr : WidgetOf(hwndParent);
    // Tells the two null widgets apart: right for the desktop, a failure for any other parent.
    return hwndParent == HWND_DESKTOP || pParentWidget != nullptr;
}

HWND HwndOfWidget(const QWidget* p)
{
    if (!p)
        return NULLHANDLE;
    QVariant v = p->property(kHwndProperty);
    if (!v.isValid())
        return NULLHANDLE;
    HWND hwnd = v.toUInt();
    Window* pWnd = FindWindow(hwnd);
    // The property alone is not enough: the record must still exist and name this very widget.
    return (pWnd && pWnd->pWidget == p) ? hwnd : NULLHANDLE;
}

HWND HwndAtOrAbove(const QWidget* p)
{
    for (; p; p = p->parentWidget()) {
        if (HWND hwnd = HwndOfWidget(p))
            return hwnd;
    }
    return NULLHANDLE;
}

HWND AddWindow(std::unique_ptr<Window> pWnd)
{
    Table& table = TheTable();
    HWND hwnd = table.hwndNext++;
    pWnd->hwnd = hwnd;
    if (pWnd->pWidget)
        pWnd->pWidget->setProperty(kHwndProperty, QVariant::fromValue(static_cast<uint>(hwnd)));
    // Reads the parent while pWnd still holds the record; the next line moves it away.
    table.children[pWnd->hwndParent].insert(hwnd);
    table.windows[hwnd] = std::move(pWnd);
    return hwnd;
}

// Returns a copy, so callers can destroy or create windows while they walk it; a handle in it may
// have gone by its turn.
std::vector<HWND> ChildrenOf(HWND hwnd)
{
    const auto& children = TheTable().children;
    const auto it = children.find(hwnd);
    return it == children.end() ? std::vector<HWND>{} : std::vector<HWND>(it->second.begin(), it->second.end());
}

HWND CreateWindowOfClass(HWND hwndParent, const char* pszClass, const char* pszText, ULONG flStyle,
                         LONG x, LONG y, LONG cx, LONG cy, HWND hwndOwner, ULONG id)
{
    const WindowClass* pClass = FindClass(pszClass);
    if (!pClass || !LayerRunning())
        return NULLHANDLE;
    QWidget* pParentWidget = nullptr;
    if (!ParentWidgetOf(hwndParent, pParentWidget))
        return NULLHANDLE;

    auto pWnd = std::make_unique<Window>();
    pWnd->hwndParent = pParentWidget ? hwndParent : HWND_DESKTOP;
    pWnd->hwndOwner = hwndOwner;
    pWnd->id = id;
    pWnd->flStyle = flStyle;
    pWnd->flClassStyle = pClass->flClassStyle;
    pWnd->className = pClass->name;
    pWnd->pfnWndProc = pClass->pfnWndProc;
    pWnd->text = pszText ? pszText : "";
    // Zero instead of the default -1 matches the empty geometry set below, so 0 by 0 counts as
    // announced already.
    pWnd->cxAnnounced = 0;
    pWnd->cyAnnounced = 0;
    Window& wnd = *pWnd;
    // The factory runs before AddWindow, so wnd.hwnd is still NULLHANDLE and wnd.pWidget still
    // null in there.
    QWidget* pWidget = pClass->makeWidget ? pClass->makeWidget(wnd, pParentWidget) : new ProcWidget(pParentWidget);
    if (!pWidget)
        return NULLHANDLE;
    pWidget->hide();
    pWidget->setGeometry(QtGeometryFromPos(pWidget, 0, 0, 0, 0));
    wnd.pWidget = pWidget;
    HWND hwnd = AddWindow(std::move(pWnd));

    // A creation message answered non-zero refuses the window.
    if (SendMessage(hwnd, WM_CREATE, 0, 0) != 0) {
        WinDestroyWindow(hwnd);
        return NULLHANDLE;
    }
    // The procedure may have destroyed the window during WM_CREATE and still answered 0.
    Window* pLive = FindWindow(hwnd);
    if (!pLive)
        return NULLHANDLE;
    // All four zero leaves the window empty at the parent's bottom-left corner. A negative size
    // counts as 0: cx -5 with cy 20 gives 0 by 20.
    if (x != 0 || y != 0 || cx != 0 || cy != 0)
        PlaceWindow(*pLive, QtGeometryFromPos(pWidget, x, y, std::max<LONG>(cx, 0), std::max<LONG>(cy, 0)));
    // PlaceWindow may send WM_SIZE, whose handler can destroy the window too.
    pLive = FindWindow(hwnd);
    if (pLive && (flStyle & WS_VISIBLE) && pLive->pWidget)
        pLive->pWidget->show();
    if (pLive && (flStyle & WS_DISABLED) && pLive->pWidget)
        pLive->pWidget->setEnabled(false);
    return pLive ? hwnd : NULLHANDLE;
}

// The window of InnermostModal comes first, else the newest visible, enabled top-level one. With
// 0x10000 usable, 0x10001 going and 0x10002 disabled, the walk from the back picks 0x10000.
void ActivateNextWindow(const QWidget* pGoing)
{
    QWidget* pNext = WidgetOf(InnermostModal());
    const std::vector<HWND> tops = ChildrenOf(HWND_DESKTOP);
    for (auto it = tops.rbegin(); it != tops.rend() && !pNext; ++it) {
        QWidget* pTop = WidgetOf(*it);
        if (pTop && pTop != pGoing && pTop->isVisible() && pTop->isEnabled())
            pNext = pTop;
    }
    if (pNext && pNext != pGoing) {
        pNext->activateWindow();
        if (QWindow* pWindow = pNext->windowHandle())
            pWindow->requestActivate();
    }
}

// Handles already gone by their turn in the first loop just return FALSE. The second loop starts
// again from the lowest handle each time, since one destruction can remove several records.
void DestroyAllWindows()
{
    for (HWND hwnd : ChildrenOf(HWND_DESKTOP))
        WinDestroyWindow(hwnd);
    // Anything left over (records whose parent went first) goes too.
    while (!TheTable().windows.empty())
        WinDestroyWindow(TheTable().windows.begin()->first);
}

}  // namespace plat

using namespace plat;

BOOL WinRegisterClass(HAB, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG)
{
    if (!pszClassName || !*pszClassName)
        return FALSE;
    WindowClass cls;
    // makeWidget stays empty, so windows of an application class get a ProcWidget.
    cls.name = pszClassName;
    cls.pfnWndProc = pfnWndProc;
    cls.flClassStyle = flStyle;
    RegisterClass(std::move(cls));
    return TRUE;
}

HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y, LONG cx, LONG cy,
                     HWND hwndOwner, HWND, ULONG id, void*, void*)
{
    return CreateWindowOfClass(hwndParent, pszClass, pszName, flStyle, x, y, cx, cy, hwndOwner, id);
}

BOOL WinDestroyWindow(HWND hwnd)
{
    if (!FindWindow(hwnd))
        return FALSE;
    std::vector<HWND> subtree;
    CollectSubtree(hwnd, subtree);
    // The window hears of its end before its children do.
    for (HWND h : subtree)
        SendMessage(h, WM_DESTROY, 0, 0);
    // Fetched only after WM_DESTROY, whose handlers may have removed the record; the QPointer
    // turns null if the widget itself is deleted.
    QPointer<QWidget> pRootWidget;
    if (Window* pWnd = FindWindow(hwnd))
        pRootWidget = pWnd->pWidget;
    // Must be asked before hide(), which takes the activation away.
    const bool bWasActive = pRootWidget && pRootWidget->isWindow() && pRootWidget->isActiveWindow();
    std::vector<HWND> gone;
    CollectSubtree(hwnd, gone);    // again: WM_DESTROY may have made children
    for (HWND h : gone) {
        Window* pWnd = FindWindow(h);
        // The widget outlives its record until the event loop deletes it, so its tag goes now.
        if (pWnd && pWnd->pWidget)
            pWnd->pWidget->setProperty(kHwndProperty, QVariant());
        Forget(h);
    }
    // Later, not now: we may be inside one of the widget's own event handlers.
    if (pRootWidget) {
        // Only the root widget is deleted here; Qt deletes the child widgets along with it.
        pRootWidget->hide();
        pRootWidget->deleteLater();
    }
    if (bWasActive)
        ActivateNextWindow(pRootWidget);
    return TRUE;
}

BOOL WinIsWindow(HAB, HWND hwnd)
{
    return FindWindow(hwnd) ? TRUE : FALSE;
}

HWND WinQueryWindow(HWND hwnd, LONG cmd)
{
    Window* pWnd = FindWindow(hwnd);
    if (!pWnd)
        return NULLHANDLE;
    if (cmd == QW_PARENT)
        return pWnd->hwndParent;
    if (cmd == QW_OWNER)
        return pWnd->hwndOwner;
    return NULLHANDLE;
}

// Looks at direct children only; of several with the same id the oldest wins.
HWND WinWindowFromID(HWND hwndParent, ULONG id)
{
    // No message is sent inside the loop, so the copied list cannot go stale while it is read.
    for (HWND h : ChildrenOf(hwndParent)) {
        if (FindWindow(h)->id == id)
            return h;
    }
    return NULLHANDLE;
}

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PSZ pchBuffer)
{
    const Window* pWnd = FindWindow(hwnd);
    // A handle without a record reads as an empty text.
    return static_cast<LONG>(CopyToBuffer(pWnd ? std::string_view(pWnd->text) : "", pchBuffer, cchBufferMax));
}
