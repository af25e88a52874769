// SPDX-License-Identifier: GPL-3.0-or-later
// zymora-contact-sheet OUT.png: every picture of the program on one sheet, eight times
// enlarged over a chequer (so that clear pixels show) and at real size over a chequer, the
// board's pale grey and white, each with its identifier; pointers with their hot spot marked.
// Exits with 1 when a picture cannot be drawn (a short row, a letter outside the palette).
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <cstring>

#include "Names.h"
#include "platform/Colours.h"
#include "dialogs/Resources.h"

namespace {

constexpr int kScale = 8;
constexpr int kColumns = 4;
constexpr int kMargin = 16;
constexpr int kLabel = 48;
constexpr int kBig = 32 * kScale;
constexpr int kTileW = kMargin + kBig + kMargin + 32 + kMargin;
constexpr int kTileH = kLabel + kBig + kMargin;
constexpr int kTitle = 56;

// Chequer colours that no palette letter has, so a clear pixel is never mistaken for grey.
const QColor kChequerLight(244, 240, 232);
const QColor kChequerDark(186, 196, 214);
const QColor kHotspot(255, 0, 170);

bool PixelColour(char ch, QColor* pColour)
{
    std::int32_t lColour = 0;
    if (!ColourIndexFromPictureChar(ch, &lColour)) return false;
    const Rgb rgb = RgbFromColourIndex(lColour);
    *pColour = QColor(rgb.r, rgb.g, rgb.b);
    return true;
}

// False (and a message) when a row is short or long or holds a letter outside the palette.
bool CheckPicture(const PictureDef& pic, const char* pszName)
{
    bool bGood = pic.apszRows != nullptr;
    for (std::int32_t y = 0; bGood && y < pic.cy; ++y) {
        const char* psz = pic.apszRows[y];
        if (static_cast<std::int32_t>(std::strlen(psz)) != pic.cx) {
            std::fprintf(stderr, "%s: row %d is %zu long, not %d\n", pszName, y, std::strlen(psz), pic.cx);
            bGood = false;
        }
        for (std::int32_t x = 0; bGood && x < pic.cx; ++x) {
            QColor colour;
            if (psz[x] != '.' && !PixelColour(psz[x], &colour)) {
                std::fprintf(stderr, "%s: row %d column %d: '%c' is no palette letter\n", pszName, y, x, psz[x]);
                bGood = false;
            }
        }
    }
    return bGood;
}

void Chequer(QPainter& painter, const QRect& rect, int iSquare)
{
    for (int y = 0; y < rect.height(); y += iSquare) {
        for (int x = 0; x < rect.width(); x += iSquare) {
            const bool bDark = ((x / iSquare) + (y / iSquare)) % 2 != 0;
            painter.fillRect(QRect(rect.x() + x, rect.y() + y, std::min(iSquare, rect.width() - x),
                                   std::min(iSquare, rect.height() - y)),
                             bDark ? kChequerDark : kChequerLight);
        }
    }
}

// The picture's opaque pixels, each a scale by scale square, top-left at (x0, y0).
void DrawPixels(QPainter& painter, const PictureDef& pic, int x0, int y0, int iScale)
{
    for (std::int32_t y = 0; y < pic.cy; ++y) {
        for (std::int32_t x = 0; x < pic.cx; ++x) {
            QColor colour;
            if (PixelColour(pic.apszRows[y][x], &colour)) {
                painter.fillRect(x0 + x * iScale, y0 + y * iScale, iScale, iScale, colour);
            }
        }
    }
}

// The hot spot counts from the lower-left corner: its pixel gets a frame, and ticks on the
// four edges lead the eye to it without hiding the pixels round it.
void MarkHotspot(QPainter& painter, const PictureDef& pic, int x0, int y0)
{
    const int x = x0 + pic.xHotspot * kScale;
    const int y = y0 + (pic.cy - 1 - pic.yHotspot) * kScale;
    painter.setPen(QPen(kHotspot, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(x + 1, y + 1, kScale - 2, kScale - 2);
    const int cxBig = pic.cx * kScale;
    const int cyBig = pic.cy * kScale;
    const int xMid = x + kScale / 2;
    const int yMid = y + kScale / 2;
    painter.drawLine(xMid, y0 - 10, xMid, y0 - 3);
    painter.drawLine(xMid, y0 + cyBig + 3, xMid, y0 + cyBig + 10);
    painter.drawLine(x0 - 10, yMid, x0 - 3, yMid);
    painter.drawLine(x0 + cxBig + 3, yMid, x0 + cxBig + 10, yMid);
}

bool IsPointerShape(const char* pszName)
{
    return std::strncmp(pszName, "IDP_", 4) == 0;
}

QString Caption(const PictureDef& pic, const char* pszName)
{
    QString str = QString::fromLatin1(pszName);
    str += QStringLiteral(" (%1)\n").arg(pic.id);
    str += pic.type == RT_BITMAP ? QStringLiteral("bitmap") : IsPointerShape(pszName) ? QStringLiteral("pointer")
                                                                                         : QStringLiteral("icon");
    str += QStringLiteral(" %1 x %2").arg(pic.cx).arg(pic.cy);
    if (IsPointerShape(pszName)) str += QStringLiteral(", hot spot (%1, %2)").arg(pic.xHotspot).arg(pic.yHotspot);
    return str;
}

void DrawTile(QPainter& painter, const PictureDef& pic, const char* pszName, int xTile, int yTile)
{
    painter.setPen(Qt::black);
    painter.drawText(QRect(xTile + kMargin, yTile + 8, kTileW - kMargin, kLabel - 8), Qt::AlignLeft | Qt::AlignTop,
                     Caption(pic, pszName));

    const int x0 = xTile + kMargin;
    const int y0 = yTile + kLabel;
    const QRect big(x0, y0, pic.cx * kScale, pic.cy * kScale);
    Chequer(painter, big, kScale / 2);
    DrawPixels(painter, pic, x0, y0, kScale);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(big.adjusted(-1, -1, 0, 0));
    if (IsPointerShape(pszName)) MarkHotspot(painter, pic, x0, y0);

    // Real size, over a chequer, the board's pale grey and white.
    const int xReal = x0 + kBig + kMargin;
    QColor pale;
    PixelColour('L', &pale);
    const QColor aBacks[] = {QColor(), pale, QColor(255, 255, 255)};
    for (int i = 0; i < 3; ++i) {
        const QRect rect(xReal, y0 + i * (32 + 12), pic.cx, pic.cy);
        if (i == 0) {
            Chequer(painter, rect, 2);
        } else {
            painter.fillRect(rect, aBacks[i]);
        }
        DrawPixels(painter, pic, rect.x(), rect.y(), 1);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zymora-contact-sheet OUT.png\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const ResourceSet& set = ProgramResources();
    const int cRows = (static_cast<int>(set.cPictures) + kColumns - 1) / kColumns;
    QImage image(kColumns * kTileW + kMargin, kTitle + cRows * kTileH, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 250));
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.drawText(QRect(kMargin, 12, image.width(), kTitle), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Zymora: %1 pictures, eight times and at real size (over a chequer, pale grey, white).\n"
                                    "Pointer hot spots framed in pink, counted from the lower left.")
                         .arg(set.cPictures));

    bool bAllGood = true;
    for (std::uint32_t i = 0; i < set.cPictures; ++i) {
        const PictureDef& pic = set.pPictures[i];
        const char* pszName = PictureName(pic.type, pic.id);
        if (pszName == nullptr) {
            std::fprintf(stderr, "picture %u: type %u id %u has no name\n", i, pic.type, pic.id);
            pszName = "(unnamed)";
            bAllGood = false;
        }
        if (!CheckPicture(pic, pszName)) {
            bAllGood = false;
            continue;
        }
        DrawTile(painter, pic, pszName, kMargin / 2 + static_cast<int>(i % kColumns) * kTileW,
                 kTitle + static_cast<int>(i / kColumns) * kTileH);
    }
    painter.end();

    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return bAllGood ? 0 : 1;
}
