// What the controls share: dialog units of the dialog font and the arrow over controls.
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>

#include "platform/Controls.h"

namespace plat {
namespace {

constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

class ArrowFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        const bool bOver = pEvent->type() == QEvent::Enter || pEvent->type() == QEvent::MouseMove;
        if (bOver && !QCoreApplication::closingDown())
            WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
        return QObject::eventFilter(pWatched, pEvent);
    }
};

ArrowFilter& TheArrowFilter()
{
    // Owned by the application, which may be made again after WinTerminate.
    static QPointer<ArrowFilter> pFilter;
    if (!pFilter)
        pFilter = new ArrowFilter(QApplication::instance());
    return *pFilter;
}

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
    if (!pWidget || !QApplication::instance())
        return;
    ArrowFilter& filter = TheArrowFilter();
    pWidget->setMouseTracking(true);
    pWidget->installEventFilter(&filter);
    for (QWidget* pChild : pWidget->findChildren<QWidget*>()) {
        pChild->setMouseTracking(true);
        pChild->installEventFilter(&filter);
    }
}

}  // namespace plat
