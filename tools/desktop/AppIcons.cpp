// zymora-app-icons OUTDIR SIZE...: the main window's picture as the launcher's theme icons,
// OUTDIR/SIZExSIZE/apps/ID.png for each size. Each size is drawn from the picture whose whole
// multiple covers most of it, enlarged by that whole factor pixel by pixel (never blurred) and
// centred on a clear square. Exits with 1 when the picture is missing or cannot be written.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dialogs/Ids.h"
#include "dialogs/Resources.h"
#include "platform/Colours.h"
#include "platform/Resources.h"
#include "zymora/Version.h"

namespace {

struct Choice {
    const PictureDef* pPic = nullptr;
    int iFactor = 0;
};

// The main window's picture and factor whose enlargement fills most of a square of cxSize;
// of two that fill alike, the larger picture, which has more detail.
Choice BestPicture(int cxSize)
{
    Choice best;
    const ResourceSet& res = ProgramResources();
    for (std::uint32_t i = 0; i < res.cPictures; ++i) {
        const PictureDef& pic = res.pPictures[i];
        if (pic.type != RT_POINTER || pic.id != ID_MAINWND || pic.cx != pic.cy || pic.cx > cxSize)
            continue;
        const int iFactor = cxSize / pic.cx;
        const int cxNow = iFactor * pic.cx;
        const int cxBest = best.pPic ? best.iFactor * best.pPic->cx : 0;
        if (cxNow > cxBest || (cxNow == cxBest && best.pPic && pic.cx > best.pPic->cx))
            best = Choice{&pic, iFactor};
    }
    return best;
}

QImage DrawIcon(const Choice& choice, int cxSize)
{
    QImage image(cxSize, cxSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const PictureDef& pic = *choice.pPic;
    const int xOrigin = (cxSize - choice.iFactor * pic.cx) / 2;
    for (int row = 0; row < pic.cy; ++row) {
        const char* psz = pic.apszRows[row];
        for (int col = 0; col < pic.cx && psz[col] != '\0'; ++col) {
            std::int32_t lColour = 0;
            if (!ColourIndexFromPictureChar(psz[col], &lColour))
                continue;
            const Rgb rgb = RgbFromColourIndex(lColour);
            const QRgb argb = qRgba(rgb.r, rgb.g, rgb.b, 255);
            for (int dy = 0; dy < choice.iFactor; ++dy)
                for (int dx = 0; dx < choice.iFactor; ++dx)
                    image.setPixel(xOrigin + col * choice.iFactor + dx, xOrigin + row * choice.iFactor + dy, argb);
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: zymora-app-icons OUTDIR SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int cxSize = std::atoi(argv[i]);
        const Choice choice = BestPicture(cxSize);
        if (!choice.pPic) {
            std::fprintf(stderr, "zymora-app-icons: no picture of the main window fits %d pixels\n", cxSize);
            return 1;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(cxSize);
        const QString path = folder + QStringLiteral("/" ZYMORA_APP_ID ".png");
        if (!QDir().mkpath(folder) || !DrawIcon(choice, cxSize).save(path, "PNG")) {
            std::fprintf(stderr, "zymora-app-icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
