// SPDX-License-Identifier: GPL-3.0-or-later
// Frame windows: title, icon, menu bar from the menu resource, an optional one-pixel border,
// and the client laid out inside.
#include <algorithm>
#include <chrono>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMargins>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/controls/Controls.h"
#include "platform/windows/Layer.h"

namespace plat {
namespace {

constexpr ULONG kFidClient = 0x8008;

class FrameWidget : public QWidget {
public:
    explicit FrameWidget(QWidget* pParent) : QWidget(pParent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
    QMenuBar* pMenuBar = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Window* pWnd = FindWindow(HwndOfWidget(this));
        if (!pWnd || !(pWnd->flFrame & FCF_BORDER))
            return;
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QtColour(CLR_BLACK));
        int cx = width(), cy = height();
        painter.drawRect(0, 0, cx, 1);
        painter.drawRect(0, cy - 1, cx, 1);
        painter.drawRect(0, 0, 1, cy);
        painter.drawRect(cx - 1, 0, 1, cy);
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (Window* pWnd = FindWindow(HwndOfWidget(this)))
            SizeChanged(*pWnd, size());
        if (isWindow() && !minimumSize().isEmpty() && (width() < minimumWidth() || height() < minimumHeight()))
            QTimer::singleShot(0, this, [this] { TakeMinimumBack(); });
    }
    // Without a window manager nothing holds a window to its minimum size: it takes it back
    // through its native window, and gives in to one that insists.
    void TakeMinimumBack()
    {
        QWindow* pWindow = windowHandle();
        if (!pWindow || (pWindow->width() >= minimumWidth() && pWindow->height() >= minimumHeight()))
            return;
        const auto now = std::chrono::steady_clock::now();
        m_cRefusals = now - m_tLastRefusal > std::chrono::seconds(1) ? 1 : m_cRefusals + 1;
        m_tLastRefusal = now;
        if (m_cRefusals <= 3)
            pWindow->resize(pWindow->size().expandedTo(minimumSize()));
    }
    int m_cRefusals = 0;
    std::chrono::steady_clock::time_point m_tLastRefusal;
    void closeEvent(QCloseEvent* pEvent) override
    {
        pEvent->ignore();
        // While it waits for a dialog it takes no close request: the dialog comes to the front
        // instead, to be answered first.
        if (!isEnabled()) {
            if (QWidget* pDialog = WidgetOf(InnermostModal())) {
                pDialog->raise();
                pDialog->activateWindow();
            }
            return;
        }
        if (HWND hwnd = HwndOfWidget(this))
            SendMessage(hwnd, WM_CLOSE, 0, 0);
    }
    // Keys the frame has the focus for; one passed up from the client it has heard already.
    void keyPressEvent(QKeyEvent* pEvent) override
    {
        if (hasFocus())
            RouteKey(this, pEvent);
        else
            pEvent->ignore();
    }
};

MRESULT FrameWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    Window* pWnd = FindWindow(hwnd);
    switch (msg) {
    case WM_COMMAND:
        // One dialog at a time: a command that comes while one waits for its answer (a menu
        // item pressed through a screen reader, or posted just before the dialog opened) is
        // dropped, as the keys and clicks the disabled window does not get.
        if (InModalLoop())
            return 0;
        [[fallthrough]];
    case WM_CLOSE:
    case WM_CHAR:
        // The frame hands these to its client, which decides.
        if (pWnd && FindWindow(pWnd->hwndClient))
            return SendMessage(pWnd->hwndClient, msg, mp1, mp2);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_PAINT:
    case WM_ERASEBACKGROUND:
        return 0;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

void AddMenuItems(HWND hwndFrame, QWidget* pMenu, const MenuItemDef* pItems, std::uint32_t cItems)
{
    for (std::uint32_t i = 0; i < cItems; ++i) {
        const MenuItemDef& item = pItems[i];
        QString text = QtMnemonicText(item.pszText);
        if (item.pSubmenu) {
            auto* pSub = new QMenu(text, pMenu);
            AddMenuItems(hwndFrame, pSub, item.pSubmenu, item.cSubmenu);
            if (auto* pBar = qobject_cast<QMenuBar*>(pMenu))
                pBar->addMenu(pSub);
            else
                static_cast<QMenu*>(pMenu)->addMenu(pSub);
            continue;
        }
        auto* pAction = new QAction(text, pMenu);
        ULONG id = item.id;
        // Posted, as a menu does: the command runs after the menu has closed.
        QObject::connect(pAction, &QAction::triggered, pAction, [hwndFrame, id] {
            WinPostMsg(hwndFrame, WM_COMMAND, MPFROMSHORT(static_cast<USHORT>(id)), MPFROM2SHORT(CMDSRC_MENU, 0));
        });
        pMenu->addAction(pAction);
    }
}

// Every size the resources hold of the icon, so the window manager can pick the 16 by 16
// picture for a title bar or a task list and the 32 by 32 one elsewhere.
QIcon IconOfAllSizes(ULONG id)
{
    QIcon icon;
    // A picture whose memory could not be had is left out, not handed on empty.
    const auto Add = [&icon](const QImage& image) {
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    };
    const auto pictures = FindPictures(RT_POINTER, id);
    for (const PictureDef* pPic : pictures)
        Add(ImageFromPicture(*pPic));
    // Whole enlargements for the sizes no picture has, so a HiDPI title bar gets sharp
    // pixels rather than a blur.
    for (const PictureDef* pPic : pictures) {
        for (int iFactor : {2, 4}) {
            const QSize size(pPic->cx * iFactor, pPic->cy * iFactor);
            if (!icon.availableSizes().contains(size))
                Add(NearestScaled(ImageFromPicture(*pPic), size));
        }
    }
    return icon;
}

// The frame's border on each side: one pixel, or none.
int BorderOf(const Window& frame)
{
    return (frame.flFrame & FCF_BORDER) ? 1 : 0;
}

// What the frame puts around a client cxClient wide: its border on every side and, above the
// client, its menu bar as high as the bar wraps at that width.
QMargins AroundClient(const Window& frame, const FrameWidget& widget, int cxClient)
{
    const int border = BorderOf(frame);
    int cyMenu = 0;
    if (widget.pMenuBar) {
        cyMenu = widget.pMenuBar->heightForWidth(std::max(cxClient, 1));
        if (cyMenu < 0)
            cyMenu = widget.pMenuBar->sizeHint().height();
    }
    return QMargins(border, border + cyMenu, border, border);
}

}  // namespace

void LayoutFrame(Window& frame)
{
    auto* pFrame = dynamic_cast<FrameWidget*>(frame.pWidget.data());
    if (!pFrame)
        return;
    const int border = BorderOf(frame);
    const int cxClient = std::max(pFrame->width() - 2 * border, 0);
    const int cyInside = std::max(pFrame->height() - 2 * border, 0);
    // A frame lower than its menu bar gives the bar what there is.
    const int cyMenu = std::min(AroundClient(frame, *pFrame, cxClient).top() - border, cyInside);
    if (pFrame->pMenuBar)
        pFrame->pMenuBar->setGeometry(border, border, cxClient, cyMenu);
    if (Window* pClient = FindWindow(frame.hwndClient))
        PlaceWindow(*pClient, QRect(border, border + cyMenu, cxClient, cyInside - cyMenu));
    pFrame->update();
}

namespace {

// ---- The steps of WinCreateStdWindow ---------------------------------------------------------

Qt::WindowFlags TopLevelFlags(ULONG flFrame)
{
    Qt::WindowFlags fl = Qt::Window | Qt::CustomizeWindowHint;
    if (flFrame & FCF_TITLEBAR)
        fl |= Qt::WindowTitleHint;
    if (flFrame & FCF_SYSMENU)
        fl |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (flFrame & FCF_MINBUTTON)
        fl |= Qt::WindowMinimizeButtonHint;
    if (flFrame & FCF_MAXBUTTON)
        fl |= Qt::WindowMaximizeButtonHint;
    return fl;
}

// The frame's widget, hidden: the decorations of a top-level window, and an empty menu bar
// when the frame asks for the menu and the resources have it.
FrameWidget* MakeFrameWidget(QWidget* pParentWidget, ULONG flFrame, PCSZ pszTitle, ULONG idResources)
{
    auto* pWidget = new FrameWidget(pParentWidget);
    pWidget->hide();
    if (!pParentWidget) {
        pWidget->setWindowFlags(TopLevelFlags(flFrame));
        if (pszTitle)
            pWidget->setWindowTitle(QtText(pszTitle));
        if (flFrame & FCF_ICON) {
            pWidget->setWindowIcon(IconOfAllSizes(idResources));
        }
        if (!(flFrame & FCF_TASKLIST))
            SetWmHints(pWidget, WmHints{false, true});
    }
    if (flFrame & FCF_MENU) {
        if (FindMenu(idResources)) {
            pWidget->pMenuBar = new QMenuBar(pWidget);
            pWidget->pMenuBar->setNativeMenuBar(false);
            pWidget->pMenuBar->show();
            AddMenuBarKey(*pWidget, *pWidget->pMenuBar);
        }
    }
    return pWidget;
}

// Enters the frame into the table, at 0 by 0 until it is placed.
HWND AddFrameRecord(FrameWidget* pWidget, HWND hwndParent, ULONG flStyle, ULONG flFrame, PCSZ pszTitle)
{
    auto pWnd = std::make_unique<Window>();
    pWnd->hwndParent = hwndParent;
    pWnd->hwndOwner = NULLHANDLE;
    pWnd->flStyle = flStyle;
    pWnd->className = WC_FRAME;
    pWnd->pfnWndProc = FrameWndProc;
    pWnd->text = pszTitle ? pszTitle : "";
    pWnd->pWidget = pWidget;
    pWnd->bFrame = true;
    pWnd->flFrame = flFrame;
    pWnd->cxAnnounced = 0;
    pWnd->cyAnnounced = 0;
    pWidget->setGeometry(QtGeometryFromPos(pWidget, 0, 0, 0, 0));
    return AddWindow(std::move(pWnd));
}

// The menu's items, once the frame has the handle that their commands go to.
void FillMenuBar(HWND hwndFrame, FrameWidget& frame, ULONG idResources)
{
    if (!frame.pMenuBar)
        return;
    const MenuDef* pMenu = FindMenu(idResources);
    AddMenuItems(hwndFrame, frame.pMenuBar, pMenu->pItems, pMenu->cItems);
}

// The client window of the class (none without a class name), entered in its frame.
HWND CreateClient(HWND hwndFrame, PCSZ pszClientClass, ULONG styleClient)
{
    if (!pszClientClass || !*pszClientClass)
        return NULLHANDLE;
    const HWND hwndClient = CreateWindowOfClass(hwndFrame, pszClientClass, nullptr, styleClient | WS_VISIBLE, 0, 0,
                                                0, 0, hwndFrame, kFidClient);
    if (Window* pFrame = FindWindow(hwndFrame))
        pFrame->hwndClient = hwndClient;
    return hwndClient;
}

void PlaceNewFrame(Window& frame, bool bChild)
{
    if (frame.flFrame & FCF_SHELLPOSITION) {
        // The shell's choice: a comfortable size, centred.
        QRect rcScreen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
        int cx = rcScreen.width() / 2, cy = rcScreen.height() / 2;
        if (bChild)
            cx = cy = 100;
        PlaceWindow(frame, QRect(rcScreen.width() / 4, rcScreen.height() / 4, cx, cy));
    } else {
        LayoutFrame(frame);
    }
}

// A visible frame shows now if it has a size, else with its first size; false when the frame
// has gone meanwhile.
bool ShowNewFrame(HWND hwndFrame, ULONG flStyle)
{
    Window* pFrame = FindWindow(hwndFrame);
    if (!pFrame)
        return false;
    if ((flStyle & WS_VISIBLE) && pFrame->pWidget && !pFrame->pWidget->size().isEmpty())
        pFrame->pWidget->show();
    else if ((flStyle & WS_VISIBLE) && pFrame->pWidget)
        pFrame->pWidget->setProperty(kShowWhenSizedProperty, true);
    return true;
}

}  // namespace

}  // namespace plat

using namespace plat;

HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, ULONG* pflCreateFlags, PCSZ pszClientClass, PCSZ pszTitle,
                        ULONG styleClient, HMODULE, ULONG idResources, HWND* phwndClient)
{
    if (phwndClient)
        *phwndClient = NULLHANDLE;
    if (!LayerRunning())
        return NULLHANDLE;
    QWidget* pParentWidget = nullptr;
    if (!ParentWidgetOf(hwndParent, pParentWidget))
        return NULLHANDLE;
    const ULONG flFrame = pflCreateFlags ? *pflCreateFlags : 0;
    FrameWidget* pWidget = MakeFrameWidget(pParentWidget, flFrame, pszTitle, idResources);
    const HWND hwndFrame = AddFrameRecord(pWidget, pParentWidget ? hwndParent : HWND_DESKTOP, flStyle, flFrame, pszTitle);
    FillMenuBar(hwndFrame, *pWidget, idResources);
    // The client exists, and has had WM_CREATE, before this call returns.
    const HWND hwndClient = CreateClient(hwndFrame, pszClientClass, styleClient);
    Window* pFrame = FindWindow(hwndFrame);
    if (!pFrame)
        return NULLHANDLE;
    PlaceNewFrame(*pFrame, pParentWidget != nullptr);
    if (phwndClient)
        *phwndClient = hwndClient;
    return ShowNewFrame(hwndFrame, flStyle) ? hwndFrame : NULLHANDLE;
}

BOOL WinSetMinimumClientSize(HWND hwndFrame, LONG cx, LONG cy)
{
    Window* pFrame = FindWindow(hwndFrame);
    auto* pWidget = pFrame ? dynamic_cast<FrameWidget*>(pFrame->pWidget.data()) : nullptr;
    if (!pWidget || cx < 0 || cy < 0)
        return FALSE;
    const QSize sizeClient(static_cast<int>(cx), static_cast<int>(cy));
    pWidget->setMinimumSize(sizeClient.grownBy(AroundClient(*pFrame, *pWidget, sizeClient.width())));
    return TRUE;
}
