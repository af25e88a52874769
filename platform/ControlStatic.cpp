// WC_STATIC: texts (SS_TEXT), group boxes (SS_GROUPBOX) and icons (SS_ICON).
#include <cstdlib>

#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "platform/Controls.h"

namespace plat {
namespace {


// Painted here rather than by a QLabel: a QLabel shows "&" as a mnemonic only with a buddy,
// "~" must underline the next character, and the text is never rich text.
class StaticText : public QWidget {
public:
    StaticText(QWidget* pParent, const std::string& text, ULONG flStyle)
        : QWidget(pParent), m_text(QtMnemonicText(text.c_str())), m_flStyle(flStyle)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int flags = QtTextFlags(m_flStyle) | Qt::TextShowMnemonic;
        style()->drawItemText(&painter, rect(), flags, palette(), isEnabled(), m_text, QPalette::WindowText);
    }

private:
    QString m_text;
    ULONG m_flStyle;
};

// The icon, at its own size, in the middle of the control.
class StaticIcon : public QWidget {
public:
    StaticIcon(QWidget* pParent, ULONG idIcon) : QWidget(pParent)
    {
        if (const PictureDef* pPic = FindPicture(RT_POINTER, idIcon))
            m_image = ImageFromPicture(*pPic);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_image.isNull())
            return;
        QPainter painter(this);
        const QPixmap pixmap = PixmapForRatio(m_image, devicePixelRatioF());
        painter.drawPixmap((width() - m_image.width()) / 2, (height() - m_image.height()) / 2, pixmap);
    }

private:
    QImage m_image;
};

// An icon control's text names the icon: "#" and the resource identifier in decimal.
ULONG IconIdFromText(const std::string& text)
{
    if (text.size() < 2 || text[0] != '#')
        return 0;
    char* pszEnd = nullptr;
    const unsigned long id = std::strtoul(text.c_str() + 1, &pszEnd, 10);
    return (pszEnd && *pszEnd == '\0') ? static_cast<ULONG>(id) : 0;
}

QWidget* MakeStatic(Window& wnd, QWidget* pParent)
{
    QWidget* pWidget = nullptr;
    switch (wnd.flStyle & SS_TYPEMASK) {
    case SS_GROUPBOX: {
        // QGroupBox shows mnemonics itself, so it gets the "&"-escaped text.
        auto* pBox = new QGroupBox(QtMnemonicText(wnd.text.c_str()), pParent);
        pBox->setFocusPolicy(Qt::NoFocus);
        pWidget = pBox;
        break;
    }
    case SS_ICON:
        pWidget = new StaticIcon(pParent, IconIdFromText(wnd.text));
        break;
    default:
        pWidget = new StaticText(pParent, wnd.text, wnd.flStyle);
        break;
    }
    ShowArrowOver(pWidget);
    return pWidget;
}

}  // namespace

void RegisterStaticClass()
{
    WindowClass cls;
    cls.name = WC_STATIC;
    cls.pfnWndProc = nullptr;   // no messages of its own
    cls.makeWidget = MakeStatic;
    RegisterClass(std::move(cls));
}

}  // namespace plat
