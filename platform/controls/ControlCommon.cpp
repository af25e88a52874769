// SPDX-License-Identifier: GPL-3.0-or-later
// What the controls share: dialog units of the dialog font, the arrow over controls, the
// focus frame and the contrast of their colours.
#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include "platform/controls/Controls.h"
#include "platform/windows/Layer.h"

namespace plat {
namespace {

constexpr int kFocusFrameWidth = 2;
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Relative luminance as WCAG defines it: each sRGB channel is made linear first, and since the
// weights add up to 1, black gives 0 and white 1.
double Luminance(const QColor& colour)
{
    const auto Linear = [](double d) { return d <= 0.04045 ? d / 12.92 : std::pow((d + 0.055) / 1.055, 2.4); };
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

QColor Mixed(const QColor& a, const QColor& b, double dOfA)
{
    const auto Channel = [dOfA](double da, double db) { return da * dOfA + db * (1.0 - dOfA); };
    return QColor::fromRgbF(static_cast<float>(Channel(a.redF(), b.redF())),
                            static_cast<float>(Channel(a.greenF(), b.greenF())),
                            static_cast<float>(Channel(a.blueF(), b.blueF())));
}

}  // namespace

// The order of the arguments doesn't matter. Equal colours give 1, black on white gives (1 + 0.05)
// / (0 + 0.05) = 21.
double ContrastOf(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Returns the softest mix of the ink with the first ground that still reaches the contrast against
// every ground.
QColor InkAgainst(const QColor& ink, std::initializer_list<QColor> grounds, double dContrast)
{
    if (grounds.size() == 0)
        return ink;
    const auto Reaches = [&](const QColor& colour) {
        return std::all_of(grounds.begin(), grounds.end(),
                           [&](const QColor& ground) { return ContrastOf(colour, ground) >= dContrast; });
    };
    // From 40% ink upwards in steps of 5, so the first mix that passes is the faintest one tried.
    for (int iPercent = 40; iPercent < 100; iPercent += 5) {
        const QColor mixed = Mixed(ink, *grounds.begin(), iPercent / 100.0);
        if (Reaches(mixed))
            return mixed;
    }
    // No mix was enough: the pure ink is returned unchecked, and may itself fall short of the
    // contrast.
    return ink;
}

DialogUnits DialogFontUnits()
{
    // The average over the letters rather than the font's own average width, which counts
    // narrow characters too and leaves labels like "Courtyard" cut off.
    const QFontMetrics fm(QApplication::font());
    const int cxLetters = fm.horizontalAdvance(QString::fromLatin1(kLetters));
    DialogUnits units;
    // Rounded to the nearest over the 52 letters: 364 pixels give 390 / 52 = 7.
    units.cxChar = cxLetters > 0 ? (cxLetters + 26) / 52 : 6;
    const int cyLine = fm.height() > 0 ? fm.height() : 14;
    // One and a half line heights, halves rounded up: a line of 15 gives 46 / 2 = 23.
    units.cyChar = (3 * cyLine + 1) / 2;
    return units;
}

// Opens its own painter on the widget, so call it only from a paintEvent, after the painter of the
// control's own drawing has ended.
void DrawFocusFrame(QWidget& widget)
{
    QPainter painter(&widget);
    painter.setPen(Qt::NoPen);
    painter.setBrush(widget.palette().color(QPalette::WindowText));
    const int cx = widget.width(), cy = widget.height(), d = kFocusFrameWidth;
    // Four filled strips instead of a stroked outline keep the frame wholly inside the widget's
    // edges.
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
