// SPDX-License-Identifier: GPL-3.0-or-later
// WC_SPINBUTTON: a numeric field with up and down arrows. SPBS_READONLY: the text cannot be
// typed or pasted; only the arrows (and the Up/Down keys) change the value, within the limits.
#include <algorithm>
#include <cstdint>
#include <limits>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include "platform/Testing.h"
#include "platform/controls/Controls.h"

namespace plat {
namespace {

class SpinField : public QSpinBox {
public:
    SpinField(QWidget* pParent, ULONG flStyle) : QSpinBox(pParent)
    {
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        setValue(0);
        setWrapping(false);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // QAbstractSpinBox::setReadOnly would freeze the arrows too; only the text is read-only.
        if (flStyle & SPBS_READONLY) {
            lineEdit()->setReadOnly(true);
            lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
        }
    }

    void SetTextLimit(int cch)
    {
        lineEdit()->setMaxLength(cch > 0 ? cch : 32767);
        FitStyle();
    }

    // Some styles (Adwaita) give the arrows so much of a small field that its value cannot
    // be seen: such a field is drawn in Fusion, which leaves the value its room.
    void FitStyle()
    {
        if (style() == FallbackStyle() || EditWidth() >= ValueWidth())
            return;
        setStyle(FallbackStyle());
    }

    // Where the style draws the arrows (Qt coordinates of the field).
    QRect ArrowRect(QStyle::SubControl sc) const
    {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_SpinBox, &option, sc, this);
    }

protected:
    void resizeEvent(QResizeEvent* pEvent) override
    {
        QSpinBox::resizeEvent(pEvent);
        FitStyle();
    }
    void paintEvent(QPaintEvent* pEvent) override
    {
        QSpinBox::paintEvent(pEvent);
        if (hasFocus() || lineEdit()->hasFocus())
            DrawFocusFrame(*this);
    }
    void focusInEvent(QFocusEvent* pEvent) override
    {
        QSpinBox::focusInEvent(pEvent);
        update();
    }
    void focusOutEvent(QFocusEvent* pEvent) override
    {
        QSpinBox::focusOutEvent(pEvent);
        update();
    }
    void keyPressEvent(QKeyEvent* pEvent) override
    {
        // Escape and Enter belong to the dialog.
        switch (pEvent->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Enter:
        case Qt::Key_Return:
            pEvent->ignore();
            return;
        default:
            QSpinBox::keyPressEvent(pEvent);
        }
    }

private:
    int EditWidth() const
    {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this).width();
    }
    // The widest value the field can show, and a pixel either side.
    int ValueWidth() const
    {
        const QFontMetrics fm = fontMetrics();
        const int cch = std::min<int>(lineEdit()->maxLength(), 11);
        return fm.horizontalAdvance(QString(cch, u'0')) + 2;
    }
    static QStyle* FallbackStyle()
    {
        static QPointer<QStyle> pStyle;
        if (!pStyle) {
            pStyle = QStyleFactory::create(QStringLiteral("Fusion"));
            pStyle->setParent(QApplication::instance());   // goes with the application
        }
        return pStyle;
    }
};

SpinField* SpinOf(HWND hwnd)
{
    return dynamic_cast<SpinField*>(WidgetOf(hwnd));
}

QWidget* MakeSpinButton(Window& wnd, QWidget* pParent)
{
    auto* pSpin = new SpinField(pParent, wnd.flStyle);
    ShowArrowOver(pSpin);
    return pSpin;
}

MRESULT SpinButtonWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    SpinField* pSpin = SpinOf(hwnd);
    if (!pSpin)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case SPBM_SETTEXTLIMIT:
        pSpin->SetTextLimit(SHORT1FROMMP(mp1));
        return TRUE;
    case SPBM_SETLIMITS: {
        const LONG lUpper = LONGFROMMP(mp1);
        const LONG lLower = LONGFROMMP(mp2);
        if (lLower > lUpper)
            return FALSE;
        pSpin->setRange(lLower, lUpper);
        return TRUE;
    }
    case SPBM_SETCURRENTVALUE: {
        const LONG lValue = LONGFROMMP(mp1);
        if (lValue < pSpin->minimum() || lValue > pSpin->maximum())
            return FALSE;
        pSpin->setValue(lValue);
        return TRUE;
    }
    case SPBM_QUERYVALUE:
        if (auto* pl = static_cast<LONG*>(PVOIDFROMMP(mp1)))
            *pl = pSpin->value();
        return TRUE;
    case SPBM_SPINUP:
    case SPBM_SPINDOWN: {
        // Stops at the limits rather than wrapping round: the value never leaves them.
        const std::int64_t cSteps = std::max<std::int64_t>(LONGFROMMP(mp1), 0);
        const std::int64_t lValue = pSpin->value();
        const std::int64_t lNew = msg == SPBM_SPINUP ? std::min<std::int64_t>(lValue + cSteps, pSpin->maximum())
                                                     : std::max<std::int64_t>(lValue - cSteps, pSpin->minimum());
        pSpin->setValue(static_cast<int>(lNew));
        return TRUE;
    }
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void RegisterSpinButtonClass()
{
    WindowClass cls;
    cls.name = WC_SPINBUTTON;
    cls.pfnWndProc = SpinButtonWndProc;
    cls.makeWidget = MakeSpinButton;
    RegisterClass(std::move(cls));
}

}  // namespace plat

RECTL PlatSpinArrow(HWND hwndSpin, int iStep)
{
    plat::SpinField* pSpin = plat::SpinOf(hwndSpin);
    if (!pSpin)
        return RECTL{};
    return plat::RectlFromQtRect(pSpin, pSpin->ArrowRect(iStep > 0 ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown));
}
