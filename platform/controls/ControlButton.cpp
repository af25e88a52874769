// SPDX-License-Identifier: GPL-3.0-or-later
// WC_BUTTON: push buttons, radio buttons (automatic ones keep their WS_GROUP group
// exclusive) and check boxes.
#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/Testing.h"
#include "platform/controls/Controls.h"

namespace plat {

ULONG ButtonType(const Window& wnd)
{
    return wnd.flStyle & BS_TYPEMASK;
}

bool IsButton(const Window& wnd)
{
    return wnd.className == WC_BUTTON;
}

bool IsRadio(const Window& wnd)
{
    return IsButton(wnd) && (ButtonType(wnd) == BS_RADIOBUTTON || ButtonType(wnd) == BS_AUTORADIOBUTTON);
}

namespace {

// The radio indicator drawn by the layer rather than the style: several styles draw the
// unchecked ring too faint to find on their window colour (Adwaita's, and Fusion's under a
// dark desktop palette), and Adwaita's fades a change in over a while. A ring in the text
// colour, softened only as far as it keeps 5.5:1 against the window and the field colour
// inside it; checked, a dot in the selection colour where that stands out from the field (3:1),
// else in the ring's colour. A disabled button keeps its palette's fainter text colour.
void PaintRadioIndicator(QPainter& painter, const QRect& rc, const QStyleOptionButton& option, bool bChecked)
{
    const QPalette& palette = option.palette;
    const QColor window = palette.color(QPalette::Window), field = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::WindowText);
    const QColor ring = (option.state & QStyle::State_Enabled) ? InkAgainst(text, {window, field}, 5.5) : text;
    const QColor highlight = palette.color(QPalette::Highlight);
    const QColor dot = ContrastOf(highlight, field) >= 3.0 ? highlight : ring;
    const qreal d = std::min(rc.width(), rc.height());
    const qreal dPen = std::max<qreal>(1.5, d / 10.0);
    const QRectF rcRing = QRectF(rc.x() + (rc.width() - d) / 2, rc.y() + (rc.height() - d) / 2, d, d)
                              .adjusted(dPen / 2, dPen / 2, -dPen / 2, -dPen / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(ring, dPen));
    painter.setBrush((option.state & QStyle::State_Sunken) ? palette.color(QPalette::Button) : field);
    painter.drawEllipse(rcRing);
    if (bChecked) {
        const qreal dDot = d * 0.45;
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot);
        painter.drawEllipse(rcRing.center(), dDot / 2, dDot / 2);
    }
    painter.restore();
}

// The style's label, the layer's indicator.
class RadioField : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        QStyleOptionButton label = option;
        label.rect = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
        painter.drawControl(QStyle::CE_RadioButtonLabel, label);
        PaintRadioIndicator(painter, style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this), option,
                            isChecked());
    }
};

// Qt's buttons with the focus frame drawn over them.
template <class Base>
class FocusShown : public Base {
public:
    using Base::Base;

protected:
    void paintEvent(QPaintEvent* pEvent) override
    {
        Base::paintEvent(pEvent);
        if (this->hasFocus())
            DrawFocusFrame(*this);
    }
};

QAbstractButton* ButtonWidget(HWND hwnd)
{
    return qobject_cast<QAbstractButton*>(WidgetOf(hwnd));
}

void SetCheck(HWND hwnd, bool bChecked)
{
    if (QAbstractButton* pButton = ButtonWidget(hwnd); pButton && pButton->isCheckable())
        pButton->setChecked(bChecked);
}

QWidget* MakeButton(Window& wnd, QWidget* pParent)
{
    const QString text = QtMnemonicText(wnd.text.c_str());
    QAbstractButton* pButton = nullptr;
    switch (ButtonType(wnd)) {
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        // Qt's own exclusivity spans all buttons of a parent; ours spans a WS_GROUP group.
        auto* pRadio = new FocusShown<RadioField>(text, pParent);
        pRadio->setAutoExclusive(false);
        pButton = pRadio;
        break;
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        pButton = new FocusShown<QCheckBox>(text, pParent);
        break;
    default: {
        auto* pPush = new FocusShown<QPushButton>(text, pParent);
        pPush->setAutoDefault(false);
        pPush->setDefault((wnd.flStyle & BS_DEFAULT) != 0);
        pButton = pPush;
        break;
    }
    }
    if (!(wnd.flStyle & WS_TABSTOP))
        pButton->setFocusPolicy(Qt::ClickFocus);
    const QPointer<QAbstractButton> pGuard(pButton);
    QObject::connect(pButton, &QAbstractButton::clicked, pButton, [pGuard] {
        if (!pGuard)
            return;
        const HWND hwnd = HwndOfWidget(pGuard);
        // Qt has toggled a checkable button already; the button's type decides instead.
        if (pGuard->isCheckable())
            pGuard->setChecked(!pGuard->isChecked());
        if (hwnd)
            ActivateButton(hwnd);
    });
    ShowArrowOver(pButton);
    return pButton;
}

MRESULT ButtonWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    QAbstractButton* pButton = ButtonWidget(hwnd);
    switch (msg) {
    case BM_CLICK:
        if (pButton && pButton->isEnabled())
            ActivateButton(hwnd);
        return 0;
    case BM_QUERYCHECK:
        return (pButton && pButton->isChecked()) ? 1 : 0;
    case BM_SETCHECK: {
        const MRESULT mrOld = (pButton && pButton->isChecked()) ? 1 : 0;
        SetCheck(hwnd, SHORT1FROMMP(mp1) != 0);
        return mrOld;
    }
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

std::vector<HWND> GroupOf(HWND hwnd)
{
    const Window* pWnd = FindWindow(hwnd);
    if (!pWnd)
        return {};
    const std::vector<HWND> siblings = ChildrenOf(pWnd->hwndParent);
    const auto itSelf = std::find(siblings.begin(), siblings.end(), hwnd);
    if (itSelf == siblings.end())
        return {hwnd};
    auto itFirst = itSelf;
    while (itFirst != siblings.begin() && !(FindWindow(*itFirst)->flStyle & WS_GROUP))
        --itFirst;
    auto itEnd = itSelf + 1;
    while (itEnd != siblings.end() && !(FindWindow(*itEnd)->flStyle & WS_GROUP))
        ++itEnd;
    return std::vector<HWND>(itFirst, itEnd);
}

void ActivateButton(HWND hwndButton)
{
    const Window* pWnd = FindWindow(hwndButton);
    if (!pWnd || !IsButton(*pWnd))
        return;
    switch (ButtonType(*pWnd)) {
    case BS_AUTORADIOBUTTON:
        for (HWND hwnd : GroupOf(hwndButton)) {
            if (hwnd != hwndButton && IsRadio(*FindWindow(hwnd)))
                SetCheck(hwnd, false);
        }
        SetCheck(hwndButton, true);
        break;
    case BS_AUTOCHECKBOX:
        if (QAbstractButton* pButton = ButtonWidget(hwndButton))
            pButton->setChecked(!pButton->isChecked());
        break;
    case BS_PUSHBUTTON: {
        const HWND hwndOwner = pWnd->hwndOwner != NULLHANDLE ? pWnd->hwndOwner : pWnd->hwndParent;
        SendMessage(hwndOwner, WM_COMMAND, MPFROMSHORT(static_cast<USHORT>(pWnd->id)),
                    MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
        break;
    }
    default:
        break;
    }
}

HWND DefaultButtonOf(HWND hwndDlg)
{
    for (HWND hwnd : ChildrenOf(hwndDlg)) {
        const Window* pWnd = FindWindow(hwnd);
        if (IsButton(*pWnd) && ButtonType(*pWnd) == BS_PUSHBUTTON && (pWnd->flStyle & BS_DEFAULT))
            return hwnd;
    }
    return NULLHANDLE;
}

void RegisterButtonClass()
{
    WindowClass cls;
    cls.name = WC_BUTTON;
    cls.pfnWndProc = ButtonWndProc;
    cls.makeWidget = MakeButton;
    RegisterClass(std::move(cls));
}

}  // namespace plat

RECTL PlatRadioIndicator(HWND hwndRadio)
{
    auto* pRadio = qobject_cast<QRadioButton*>(plat::WidgetOf(hwndRadio));
    if (!pRadio)
        return RECTL{};
    QStyleOptionButton option;
    option.initFrom(pRadio);
    return plat::RectlFromQtRect(pRadio, pRadio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, pRadio));
}
