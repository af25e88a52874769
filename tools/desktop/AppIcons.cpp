// SPDX-License-Identifier: GPL-3.0-or-later
// zymora-app-icons OUTDIR SIZE...: the main window's picture as the launcher's theme icons.
// OUTDIR/scalable/apps/ID.svg draws the 32 pixel picture cell by cell, one square a pixel, so
// that it stays crisp at any size; OUTDIR/SIZExSIZE/apps/ID.png is, below 32 pixels, the small
// picture centred on a clear square, from 32 pixels up the same cells as the scalable icon
// (at a whole multiple of 32, each cell exactly a block of pixels). Exits with 1 when a
// picture is missing or a file cannot be written.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "dialogs/Ids.h"
#include "dialogs/Resources.h"
#include "platform/Colours.h"
#include "platform/Resources.h"
#include "zymora/Version.h"

namespace {

constexpr int CX_SCALABLE = 32;   // the picture the scalable icon is drawn from

// One run of same-coloured cells along a row of the picture.
struct CellRun {
    int x, y, cx;
    Rgb rgb;
};

const PictureDef* MainPicture(int cx)
{
    const ResourceSet& res = ProgramResources();
    for (std::uint32_t i = 0; i < res.cPictures; ++i) {
        const PictureDef& pic = res.pPictures[i];
        if (pic.type == RT_POINTER && pic.id == ID_MAINWND && pic.cx == cx && pic.cy == cx)
            return &pic;
    }
    return nullptr;
}

// The picture's opaque cells, row by row, neighbours of one colour joined into a run.
std::vector<CellRun> CellRuns(const PictureDef& pic)
{
    std::vector<CellRun> runs;
    for (int row = 0; row < pic.cy; ++row) {
        const char* psz = pic.apszRows[row];
        for (int col = 0; col < pic.cx && psz[col] != '\0'; ++col) {
            std::int32_t lColour = 0;
            if (!ColourIndexFromPictureChar(psz[col], &lColour))
                continue;
            const Rgb rgb = RgbFromColourIndex(lColour);
            CellRun* pLast = runs.empty() ? nullptr : &runs.back();
            if (pLast && pLast->y == row && pLast->x + pLast->cx == col && pLast->rgb.r == rgb.r &&
                pLast->rgb.g == rgb.g && pLast->rgb.b == rgb.b)
                ++pLast->cx;
            else
                runs.push_back(CellRun{col, row, 1, rgb});
        }
    }
    return runs;
}

QString SvgOf(const std::vector<CellRun>& runs)
{
    // The drawing's own licence line, which the REUSE tool is not to read as this file's.
    // REUSE-IgnoreStart
    QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\" "
        "shape-rendering=\"crispEdges\">\n").arg(CX_SCALABLE);
    // REUSE-IgnoreEnd
    for (const CellRun& run : runs)
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"#%4\"/>\n")
                   .arg(run.x).arg(run.y).arg(run.cx)
                   .arg((run.rgb.r << 16) | (run.rgb.g << 8) | run.rgb.b, 6, 16, QLatin1Char('0'));
    return svg + QStringLiteral("</svg>\n");
}

// The scalable icon's cells at cxSize pixels, edges kept crisp as the icon asks.
QImage RenderRuns(const std::vector<CellRun>& runs, int cxSize)
{
    QImage image(cxSize, cxSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(double(cxSize) / CX_SCALABLE, double(cxSize) / CX_SCALABLE);
    painter.setPen(Qt::NoPen);
    for (const CellRun& run : runs)
        painter.fillRect(QRectF(run.x, run.y, run.cx, 1), QColor(run.rgb.r, run.rgb.g, run.rgb.b));
    return image;
}

// A smaller picture, pixel for pixel, centred on a clear square of cxSize.
QImage Centred(const PictureDef& pic, int cxSize)
{
    QImage image(cxSize, cxSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const int xOrigin = (cxSize - pic.cx) / 2;
    for (const CellRun& run : CellRuns(pic))
        painter.fillRect(xOrigin + run.x, xOrigin + run.y, run.cx, 1, QColor(run.rgb.r, run.rgb.g, run.rgb.b));
    return image;
}

bool WriteFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(folder + QLatin1Char('/') + name);
    return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool WriteImage(const QString& folder, const QString& name, const QImage& image)
{
    return QDir().mkpath(folder) && image.save(folder + QLatin1Char('/') + name, "PNG");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: zymora-app-icons OUTDIR SIZE...\n");
        return 2;
    }
    const PictureDef* pLarge = MainPicture(CX_SCALABLE);
    const PictureDef* pSmall = MainPicture(16);
    if (!pLarge || !pSmall) {
        std::fprintf(stderr, "zymora-app-icons: the main window's 16 or 32 pixel picture is missing\n");
        return 1;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QString name = QStringLiteral(ZYMORA_APP_ID);
    const std::vector<CellRun> runs = CellRuns(*pLarge);
    if (!WriteFile(outDir + QStringLiteral("/scalable/apps"), name + QStringLiteral(".svg"), SvgOf(runs).toUtf8())) {
        std::fprintf(stderr, "zymora-app-icons: cannot write the scalable icon in %s\n", argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const int cxSize = std::atoi(argv[i]);
        if (cxSize < pSmall->cx) {
            std::fprintf(stderr, "zymora-app-icons: no picture of the main window fits %d pixels\n", cxSize);
            return 1;
        }
        const QImage image = cxSize < CX_SCALABLE ? Centred(*pSmall, cxSize) : RenderRuns(runs, cxSize);
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(cxSize);
        if (!WriteImage(folder, name + QStringLiteral(".png"), image)) {
            std::fprintf(stderr, "zymora-app-icons: cannot write %s/%s.png\n", qPrintable(folder), qPrintable(name));
            return 1;
        }
    }
    return 0;
}
