// SPDX-License-Identifier: GPL-3.0-or-later
// WC_STATIC: texts (SS_TEXT), group boxes (SS_GROUPBOX) and icons (SS_ICON).
#include <algorithm>
#include <cstdlib>

#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "platform/controls/Controls.h"
#include "platform/windows/Layer.h"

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

// A frame round a group of controls with its caption at the upper left, the frame's top edge
// running through the middle of the caption: caption and frame stay inside the control, so
// what the template puts inside the box is clear of both.
class StaticGroupBox : public QWidget {
public:
    StaticGroupBox(QWidget* pParent, const std::string& text) : QWidget(pParent), m_text(QtMnemonicText(text.c_str()))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QFontMetrics fm = fontMetrics();
        const int cyText = fm.height();
        const int cxIndent = fm.averageCharWidth();
        const QRect rcCaption(cxIndent, 0, std::min(TextWidth(fm), width() - 2 * cxIndent), cyText);
        const int yTop = cyText / 2;
        // An etched line: dark, with a light one just inside it.
        for (const QPalette::ColorRole role : {QPalette::Dark, QPalette::Light}) {
            const int d = role == QPalette::Light ? 1 : 0;
            painter.setPen(palette().color(role));
            const int xLeft = d, xRight = width() - 2 + d, yBottom = height() - 2 + d, y = yTop + d;
            painter.drawLine(xLeft, y, xLeft, yBottom);
            painter.drawLine(xLeft, yBottom, xRight, yBottom);
            painter.drawLine(xRight, yBottom, xRight, y);
            if (m_text.isEmpty()) {
                painter.drawLine(xLeft, y, xRight, y);
            } else {
                painter.drawLine(xLeft, y, rcCaption.left() - 2, y);
                painter.drawLine(rcCaption.right() + 2, y, xRight, y);
            }
        }
        style()->drawItemText(&painter, rcCaption, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, palette(),
                              isEnabled(), m_text, QPalette::WindowText);
    }

private:
    int TextWidth(const QFontMetrics& fm) const
    {
        return fm.boundingRect(QRect(), Qt::TextShowMnemonic, m_text).width();
    }

    QString m_text;
};

// Whether most of the picture's opaque pixels stand out (3:1) from the colour it is drawn on.
bool StandsOutFrom(const QImage& image, const QColor& ground)
{
    int cOpaque = 0, cStandingOut = 0;
    for (int y = 0; y < image.height(); y++) {
        for (int x = 0; x < image.width(); x++) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0)
                continue;
            cOpaque++;
            cStandingOut += ContrastOf(pixel, ground) >= 3.0 ? 1 : 0;
        }
    }
    return 2 * cStandingOut >= cOpaque;
}

// The smallest rectangle that holds every opaque pixel of the picture.
QRect OpaqueBounds(const QImage& image)
{
    QRect rc;
    for (int y = 0; y < image.height(); y++) {
        for (int x = 0; x < image.width(); x++) {
            if (image.pixelColor(x, y).alpha() != 0)
                rc = rc.united(QRect(x, y, 1, 1));
        }
    }
    return rc;
}

// The icon in the middle of the control, made smaller (nearest neighbour, keeping its shape)
// when the control is smaller than the icon, so that it never reaches past the control. The
// pictures are drawn for a light window (the board pictures' black grid on clear cells): on a
// window they would vanish into, a dark desktop's, they stand on a plate of the pale grey.
class StaticIcon : public QWidget {
public:
    StaticIcon(QWidget* pParent, ULONG idIcon) : QWidget(pParent)
    {
        if (const PictureDef* pPic = FindPicture(RT_POINTER, idIcon))
            m_image = ImageFromPicture(*pPic);
        m_rcOpaque = OpaqueBounds(m_image);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_image.isNull())
            return;
        const double dScale = std::min({1.0, static_cast<double>(width()) / m_image.width(),
                                        static_cast<double>(height()) / m_image.height()});
        const QSize size(static_cast<int>(m_image.width() * dScale), static_cast<int>(m_image.height() * dScale));
        // Made at the device's resolution in one nearest-neighbour step, so the pixels stay sharp.
        const qreal dpr = devicePixelRatioF();
        QPixmap pixmap = QPixmap::fromImage(NearestScaled(m_image, size * dpr));
        pixmap.setDevicePixelRatio(dpr);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const QPoint ptCorner((width() - size.width()) / 2, (height() - size.height()) / 2);
        if (NeedsPlate()) {
            const QRectF rcPlate(ptCorner.x() + m_rcOpaque.x() * dScale, ptCorner.y() + m_rcOpaque.y() * dScale,
                                 m_rcOpaque.width() * dScale, m_rcOpaque.height() * dScale);
            painter.fillRect(rcPlate, QtColour(CLR_PALEGRAY));
        }
        painter.drawPixmap(ptCorner, pixmap);
    }

private:
    // Whether the picture needs the plate on the window's colour: worked out again only when
    // that colour changes, since it reads every pixel.
    bool NeedsPlate()
    {
        const QColor ground = palette().color(QPalette::Window);
        if (ground != m_ground) {
            m_ground = ground;
            m_bPlate = !StandsOutFrom(m_image, ground);
        }
        return m_bPlate;
    }

    QImage m_image;
    QRect m_rcOpaque;
    QColor m_ground;   // invalid until the first paint
    bool m_bPlate = false;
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
    case SS_GROUPBOX:
        pWidget = new StaticGroupBox(pParent, wnd.text);
        break;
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
