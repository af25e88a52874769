// What the controls share: dialog units of the dialog font and the arrow over controls.
#include <QApplication>
#include <QFontMetrics>

#include "platform/Controls.h"
#include "platform/Layer.h"

namespace plat {
namespace {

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

void ShowArrowOver(QWidget* pWidget)
{
    if (pWidget)
        SetPointerOf(pWidget, ArrowPointer());
}

}  // namespace plat
