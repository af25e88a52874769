// SPDX-License-Identifier: GPL-3.0-or-later
// Modal dialogs built from the RT_DIALOG templates: WinDlgBox with its nested loop,
// WinDismissDlg, WinDefDlgProc and WinSendDlgItemMsg; and the registration of the controls.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>

#include "platform/accessibility/Accessible.h"
#include "platform/controls/Controls.h"
#include "platform/windows/Layer.h"

namespace plat {
namespace {

constexpr ULONG DID_ERROR = 0xFFFF;

struct DialogState {
    bool bDone = false;
    ULONG ulResult = DID_ERROR;
};
using DialogStatePtr = std::shared_ptr<DialogState>;

DialogStatePtr StateOf(HWND hwnd)
{
    Window* pWnd = FindWindow(hwnd);
    if (!pWnd || pWnd->className != WC_DIALOG_INTERNAL)
        return nullptr;
    const auto* ppState = std::any_cast<DialogStatePtr>(&pWnd->extra);
    return ppState ? *ppState : nullptr;
}

void SendCancel(HWND hwndDlg)
{
    SendMessage(hwndDlg, WM_COMMAND, MPFROMSHORT(static_cast<USHORT>(DID_CANCEL)), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

class DialogWidget : public QWidget {
public:
    DialogWidget(QWidget* pParent, DialogStatePtr pState)
        : QWidget(pParent, pParent ? Qt::Widget : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
          m_pState(std::move(pState))
    {
        setAutoFillBackground(true);
        m_sizeCheck.setSingleShot(true);
        QObject::connect(&m_sizeCheck, &QTimer::timeout, this, [this] { TakeSizeBack(); });
    }
    // A dialog that goes without WinDismissDlg still ends its loop.
    ~DialogWidget() override { m_pState->bDone = true; }

protected:
    void keyPressEvent(QKeyEvent* pEvent) override
    {
        const HWND hwnd = HwndOfWidget(this);
        switch (pEvent->key()) {
        case Qt::Key_Escape:
            SendCancel(hwnd);
            return;
        case Qt::Key_Enter:
        case Qt::Key_Return:
            // Only a default button answers Enter; the program's dialogs have none.
            if (const HWND hwndDefault = DefaultButtonOf(hwnd))
                ActivateButton(hwndDefault);
            return;
        default:
            QWidget::keyPressEvent(pEvent);
        }
    }

    // The window manager's close: the dialog's procedure decides (WM_CLOSE, then cancel).
    void closeEvent(QCloseEvent* pEvent) override
    {
        pEvent->ignore();
        SendMessage(HwndOfWidget(this), WM_CLOSE, 0, 0);
    }

    void resizeEvent(QResizeEvent* pEvent) override
    {
        QWidget::resizeEvent(pEvent);
        if (IsFixedSize() && size() != minimumSize() && !m_sizeCheck.isActive())
            m_sizeCheck.start(0);
    }

private:
    bool IsFixedSize() const { return isWindow() && minimumSize() == maximumSize(); }

    // Some window managers (icewm) grant a pager's or a tool's resize request in spite of the
    // fixed size. The dialog takes its size back through its native window (the widget may
    // believe it has it already), looks again a moment later (requests may cross on their way),
    // and gives in to a window manager that insists (a tiling one would resize it each time).
    void TakeSizeBack()
    {
        QWindow* pWindow = windowHandle();
        if (!pWindow || !IsFixedSize() || pWindow->size() == minimumSize())
            return;
        const auto now = std::chrono::steady_clock::now();
        if (now - m_tLastRefusal > std::chrono::seconds(1))
            m_cSizeRefused = 0;
        m_tLastRefusal = now;
        if (++m_cSizeRefused > MAX_SIZE_REFUSALS)
            return;
        pWindow->resize(minimumSize());
        m_sizeCheck.start(SIZE_RECHECK_MS);
    }

    static constexpr int MAX_SIZE_REFUSALS = 3;
    static constexpr int SIZE_RECHECK_MS = 250;
    DialogStatePtr m_pState;
    QTimer m_sizeCheck;
    int m_cSizeRefused = 0;
    std::chrono::steady_clock::time_point m_tLastRefusal;
};

QWidget* MakeDialog(Window& wnd, QWidget* pParent)
{
    auto pState = std::make_shared<DialogState>();
    wnd.extra = pState;
    auto* pDialog = new DialogWidget(pParent, pState);
    pDialog->setWindowTitle(QtText(wnd.text.c_str()));
    ShowArrowOver(pDialog);
    return pDialog;
}

bool SameClass(const char* pszA, const char* pszB)
{
    return pszA && pszB && std::strcmp(pszA, pszB) == 0;
}

void CreateItems(HWND hwndDlg, const DlgTemplateDef& tmpl, const DialogUnits& units)
{
    for (std::uint32_t i = 0; i < tmpl.cItems; ++i) {
        const DlgItemDef& item = tmpl.pItems[i];
        std::string text = item.pszText ? item.pszText : "";
        // An icon control's text names its icon.
        if (SameClass(item.pszClass, WC_STATIC) && (item.flStyle & SS_TYPEMASK) == SS_ICON && item.idIcon != 0)
            text = "#" + std::to_string(item.idIcon);
        CreateWindowOfClass(hwndDlg, item.pszClass, text.c_str(), item.flStyle, units.X(item.x), units.Y(item.y),
                            units.X(item.cx), units.Y(item.cy), hwndDlg, item.id);
    }
}

// The control that gets the focus first: the first push button that is a tab stop, so that
// Enter at once answers the dialog (the groups and fields are tab stops only to be reached
// with Tab), else the first tab stop, else the first control that takes focus.
HWND FirstFocusControl(HWND hwndDlg)
{
    HWND hwndStop = NULLHANDLE;
    HWND hwndAny = NULLHANDLE;
    for (HWND hwnd : ChildrenOf(hwndDlg)) {
        const Window* pWnd = FindWindow(hwnd);
        const QWidget* pWidget = pWnd->pWidget;
        if (!pWidget || pWidget->focusPolicy() == Qt::NoFocus || (pWnd->flStyle & WS_DISABLED))
            continue;
        if ((pWnd->flStyle & WS_TABSTOP) && IsButton(*pWnd) && ButtonType(*pWnd) == BS_PUSHBUTTON)
            return hwnd;
        if ((pWnd->flStyle & WS_TABSTOP) && !hwndStop)
            hwndStop = hwnd;
        if (!hwndAny)
            hwndAny = hwnd;
    }
    return hwndStop ? hwndStop : hwndAny;
}

// A top-level dialog as the window manager sees it: a fixed size, a frame that can only be
// moved, no task-bar entry, and modal to its owner's window, above which it stays, so that
// nothing can hide it while that window waits for it.
void MakeDialogFrame(QWidget* pDialog, QWidget* pOwner, bool bTitleBar)
{
    if (!pDialog || !pDialog->isWindow())
        return;
    pDialog->winId();
    pDialog->setFixedSize(pDialog->size());
    SetWmHints(pDialog, WmHints{bTitleBar, true});
    QWidget* pOwnerTop = pOwner ? pOwner->window() : nullptr;
    if (!pOwnerTop || pOwnerTop == pDialog)
        return;
    pOwnerTop->winId();
    pDialog->windowHandle()->setTransientParent(pOwnerTop->windowHandle());
    pDialog->setWindowModality(Qt::WindowModal);
}

// The owner's window takes no input while its dialog is up, as on the old platform.
class OwnerDisabled {
public:
    OwnerDisabled(HWND hwndOwner, HWND hwndDlg)
    {
        QWidget* pOwner = WidgetOf(hwndOwner);
        QWidget* pDialog = WidgetOf(hwndDlg);
        if (!pOwner || !pDialog)
            return;
        QWidget* pTop = pOwner->window();
        if (pTop != pDialog->window() && pTop->isEnabled()) {
            m_pFocus = pTop->focusWidget();
            pTop->setEnabled(false);
            m_pTop = pTop;
        }
    }
    // The window gets its focus widget back, which disabling took: the window may have been
    // activated while still disabled (the dialog hid first), and then nothing in it would have
    // the keyboard.
    ~OwnerDisabled()
    {
        if (!m_pTop)
            return;
        m_pTop->setEnabled(true);
        if (m_pFocus && m_pFocus->window() == m_pTop && !m_pTop->focusWidget())
            m_pFocus->setFocus(Qt::ActiveWindowFocusReason);
        if (m_pTop->isVisible())
            m_pTop->activateWindow();
    }
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;

private:
    QPointer<QWidget> m_pTop;
    QPointer<QWidget> m_pFocus;
};

}  // namespace

void EndDialogFromOutside(HWND hwndDlg)
{
    const DialogStatePtr pState = StateOf(hwndDlg);
    if (!pState || pState->bDone)
        return;
    SendCancel(hwndDlg);
    if (!pState->bDone)
        WinDismissDlg(hwndDlg, DID_CANCEL);
}

void RegisterDialogClass()
{
    WindowClass cls;
    cls.name = WC_DIALOG_INTERNAL;
    cls.pfnWndProc = WinDefDlgProc;
    cls.makeWidget = MakeDialog;
    RegisterClass(std::move(cls));
}

void RegisterControlClasses()
{
    RegisterStaticClass();
    RegisterButtonClass();
    RegisterSpinButtonClass();
    RegisterNotebookClass();
    RegisterMleClass();
    RegisterDialogClass();
}

}  // namespace plat

using namespace plat;

ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE, ULONG idDlg, void* pCreateParams)
{
    if (!OnInterfaceThread())
        return DID_ERROR;
    const DlgTemplateDef* pTemplate = FindDialogTemplate(idDlg);
    if (!pTemplate)
        return DID_ERROR;
    const DialogUnits units = DialogFontUnits();
    // Hidden until WM_INITDLG has been handled; the procedure places it (CenterWindow).
    const HWND hwndDlg = CreateWindowOfClass(hwndParent, WC_DIALOG_INTERNAL, pTemplate->pszTitle,
                                             pTemplate->flStyle & ~WS_VISIBLE, 0, 0, units.X(pTemplate->cx),
                                             units.Y(pTemplate->cy), hwndOwner, idDlg);
    const DialogStatePtr pState = StateOf(hwndDlg);
    if (!pState)
        return DID_ERROR;
    FindWindow(hwndDlg)->pfnWndProc = pfnDlgProc ? pfnDlgProc : WinDefDlgProc;
    const bool bTitleBar = (pTemplate->flCreateFlags & FCF_TITLEBAR) != 0;
    if (!bTitleBar && hwndParent == HWND_DESKTOP)
        WidgetOf(hwndDlg)->setWindowFlag(Qt::FramelessWindowHint);
    CreateItems(hwndDlg, *pTemplate, units);
    NameDialogControls(hwndDlg);
    InstallDialogKeys(hwndDlg);

    const HWND hwndFocus = FirstFocusControl(hwndDlg);
    const MRESULT mrFocusSet = SendMessage(hwndDlg, WM_INITDLG, hwndFocus, MPFROMP(pCreateParams));
    if (!pState->bDone && FindWindow(hwndDlg)) {
        MakeDialogFrame(WidgetOf(hwndDlg), WidgetOf(hwndOwner), bTitleBar);
        WinSetWindowPos(hwndDlg, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
        // A radio group takes the focus at the button WM_INITDLG has checked.
        if (mrFocusSet == FALSE && hwndFocus)
            WinSetFocus(HWND_DESKTOP, FocusTargetOf(hwndFocus));
        const OwnerDisabled ownerDisabled(hwndOwner, hwndDlg);
        RunModalLoop(pState->bDone, hwndDlg);
    }
    const ULONG ulResult = pState->ulResult;
    if (FindWindow(hwndDlg))
        WinDestroyWindow(hwndDlg);
    return ulResult;
}

BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult)
{
    const DialogStatePtr pState = StateOf(hwndDlg);
    if (!pState)
        return FALSE;
    pState->ulResult = usResult;
    pState->bDone = true;
    WinSetWindowPos(hwndDlg, NULLHANDLE, 0, 0, 0, 0, SWP_HIDE);
    return TRUE;
}

MRESULT WinDefDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        return FALSE;          // the layer places the focus
    case WM_COMMAND:
        return 0;
    case WM_CLOSE:
        SendCancel(hwnd);      // not the quit message a main window's close gives
        return 0;
    case WM_DESTROY:
        if (const DialogStatePtr pState = StateOf(hwnd))
            pState->bDone = true;
        return 0;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    const HWND hwndItem = WinWindowFromID(hwndDlg, idItem);
    return hwndItem ? WinSendMsg(hwndItem, msg, mp1, mp2) : 0;
}
