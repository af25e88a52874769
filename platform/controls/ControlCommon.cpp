// SPDX-License-Identifier: GPL-3.0-or-later
// What the controls share: dialog units of the dialog font and the arrow over controls.
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include "platform/controls/Controls.h"
#include "platform/windows/Layer.h"

namespace plat {
namespace {

constexpr int kFocusFrameWidth = 2;
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

DialogUnits DialogFontUnits()
{
    // The average over the letters rather than the font's own average width, which counts
    // narrow characters too and leaves labels like "Courtyard" cut off.
    const QFontMetrics fm(QApplication::font());
    const int cxLetters = fm.horizontalAdvance(QString::fromLatin1(kLetters));
    DialogUnits units;
    units.cxChar = cxLetters > 0 ? (cxLetters + 26) / 52 : 6;
    const int cyLine = fm.height() > 0 ? fm.height() : 14;
    units.cyChar = (3 * cyLine + 1) / 2;
    return units;
}

void DrawFocusFrame(QWidget& widget)
{
    QPainter painter(&widget);
    painter.setPen(Qt::NoPen);
    painter.setBrush(widget.palette().color(QPalette::WindowText));
    const int cx = widget.width(), cy = widget.height(), d = kFocusFrameWidth;
    painter.drawRect(0, 0, cx, d);
    painter.drawRect(0, cy - d, cx, d);
    painter.drawRect(0, 0, d, cy);
    painter.drawRect(cx - d, 0, d, cy);
}

void ShowArrowOver(QWidget* pWidget)
{
    if (pWidget)
        SetPointerOf(pWidget, ArrowPointer());
}

}  // namespace plat
