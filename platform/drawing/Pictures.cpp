// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures from the resource table: bitmaps, pointer shapes and the pointer shown now.
#include <cstring>
#include <map>

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QVariant>
#include <QImage>
#include <QPixmap>

#include "platform/windows/Helpers.h"
#include "platform/windows/Layer.h"

namespace plat {
namespace {

// Lies below 0x100, where the handles of loaded pointers start, so no loaded pointer gets the
// arrow's handle.
constexpr HPOINTER kArrowPointer = 0x10;

struct Pointer {
    QCursor cursor;
    ULONG idResource = 0;
};

// The dynamic property that keeps, on each widget given a pointer here, the handle it was given.
// SetPointerOf writes it and PointerIdOver reads it back.
constexpr const char* kPointerProperty = "zymoraPointer";

// The handles are the map keys. Both counters only go up, even across ClearPictureTables, so a
// handle kept from before finds nothing rather than a newer picture.
struct PictureTables {
    std::map<HBITMAP, QImage> bitmaps;
    HBITMAP hbmNext = 0x100;
    std::map<HPOINTER, Pointer> pointers;
    HPOINTER hptrNext = 0x100;
    HPOINTER hptrShown = NULLHANDLE;
    ULONG idShown = 0;
    QPointer<QWidget> pMouseWindow;   // the window of the last mouse message
};

PictureTables& Tables()
{
    PictureTables& tables = Immortal<PictureTables>();
    // Runs on first use and again after ClearPictureTables. At other times the map holds at least
    // the arrow, since WinDestroyPointer refuses to remove it.
    if (tables.pointers.empty())
        tables.pointers[kArrowPointer] = Pointer{QCursor(Qt::ArrowCursor), static_cast<ULONG>(SPTR_ARROW)};
    return tables;
}

}  // namespace

// Whatever the rows do not colour stays transparent: a null row, the columns past the end of a
// short row, and characters that have no colour index. A 5-character row in a picture 8 wide
// leaves columns 5 to 7 clear.
QImage ImageFromPicture(const PictureDef& pic)
{
    QImage image(pic.cx, pic.cy, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int row = 0; row < pic.cy; ++row) {
        const char* psz = pic.apszRows[row];
        if (!psz)
            continue;
        int cch = static_cast<int>(std::strlen(psz));
        for (int col = 0; col < pic.cx && col < cch; ++col) {
            std::int32_t lColour = 0;
            if (ColourIndexFromPictureChar(psz[col], &lColour))
                image.setPixel(col, row, QtColour(lColour).rgba());
        }
    }
    return image;
}

QImage NearestScaled(const QImage& image, QSize size)
{
    if (image.isNull() || size.isEmpty())
        return QImage();
    // One 32-bit QRgb a pixel, which the casts of the scan lines below rely on.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage target(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        const auto* pSource = reinterpret_cast<const QRgb*>(source.constScanLine(y * source.height() / size.height()));
        auto* pTarget = reinterpret_cast<QRgb*>(target.scanLine(y));
        // Integer division rounds down, so the source index stays below the source width. From 4
        // pixels to 6, the columns read are 0, 0, 1, 2, 2, 3.
        for (int x = 0; x < size.width(); ++x)
            pTarget[x] = pSource[x * source.width() / size.width()];
    }
    return target;
}

// Enlarges the pixels and then marks the pixmap with the ratio, so its logical size stays that of
// the picture: 32 pixels at 1.5 become 48 device pixels, still shown 32 wide. At a ratio of 1 or
// less the image is taken as it is.
QPixmap PixmapForRatio(const QImage& image, qreal dpr)
{
    if (dpr <= 1.0 || image.isNull())
        return QPixmap::fromImage(image);
    const QSize size(qRound(image.width() * dpr), qRound(image.height() * dpr));
    QPixmap pixmap = QPixmap::fromImage(NearestScaled(image, size));
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

// The result points into the table. It holds while other bitmaps are added, but not past
// GpiDeleteBitmap for this handle or ClearPictureTables.
const QImage* BitmapImage(HBITMAP hbm)
{
    auto& bitmaps = Tables().bitmaps;
    auto it = bitmaps.find(hbm);
    return it == bitmaps.end() ? nullptr : &it->second;
}

HPOINTER ArrowPointer()
{
    return kArrowPointer;
}

ULONG ShownPointerId()
{
    return Tables().idShown;
}

void SetPointerOf(QWidget* pWidget, HPOINTER hptr)
{
    // A widget without the property reads as 0, which is no handle given out here, so its first
    // real pointer is always set.
    if (!pWidget || !LayerRunning() || pWidget->property(kPointerProperty).toULongLong() == hptr)
        return;
    PictureTables& tables = Tables();
    auto it = tables.pointers.find(hptr);
    // A handle not in the table hides the pointer over the widget. It is still stored below, and
    // PointerIdOver then reports 0.
    pWidget->setCursor(it == tables.pointers.end() ? QCursor(Qt::BlankCursor) : it->second.cursor);
    pWidget->setProperty(kPointerProperty, QVariant::fromValue<qulonglong>(hptr));
}

// Null for an unknown handle, and for the arrow too, which is a Qt shape without a pixmap.
QPixmap PointerPixmap(HPOINTER hptr)
{
    const auto& pointers = Tables().pointers;
    const auto it = pointers.find(hptr);
    return it == pointers.end() ? QPixmap() : it->second.cursor.pixmap();
}

void NoteMouseWindow(QWidget* pWidget)
{
    // Held in a QPointer, which turns null when the widget is destroyed, so WinSetPointer never
    // meets a dead window.
    Tables().pMouseWindow = pWidget;
}

// Goes up through the parents as Qt does for a widget without a cursor of its own. The nearest
// widget with the property decides, even if its pointer has since been destroyed.
ULONG PointerIdOver(const QWidget* pWidget)
{
    PictureTables& tables = Tables();
    for (const QWidget* p = pWidget; p; p = p->parentWidget()) {
        const QVariant value = p->property(kPointerProperty);
        if (!value.isValid())
            continue;
        auto it = tables.pointers.find(static_cast<HPOINTER>(value.toULongLong()));
        return it == tables.pointers.end() ? 0 : it->second.idResource;
    }
    return static_cast<ULONG>(SPTR_ARROW);
}

}  // namespace plat

using namespace plat;

HBITMAP GpiLoadBitmap(HPS, HMODULE, ULONG id, LONG lWidth, LONG lHeight)
{
    const PictureDef* pPic = FindPicture(RT_BITMAP, id);
    if (!pPic)
        return NULLHANDLE;
    QImage image = ImageFromPicture(*pPic);
    // A size that is not positive in both directions means the picture's own size.
    if (lWidth > 0 && lHeight > 0 && (lWidth != pPic->cx || lHeight != pPic->cy))
        image = image.scaled(lWidth, lHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    PictureTables& tables = Tables();
    HBITMAP hbm = tables.hbmNext++;
    tables.bitmaps[hbm] = std::move(image);
    return hbm;
}

BOOL GpiDeleteBitmap(HBITMAP hbm)
{
    return Tables().bitmaps.erase(hbm) ? TRUE : FALSE;
}

HPOINTER WinLoadPointer(HWND, HMODULE, ULONG idres)
{
    const PictureDef* pPic = FindPicture(RT_POINTER, idres);
    // The device pixel ratio and the pixmap below need the application object.
    if (!pPic || !LayerRunning())
        return NULLHANDLE;
    // The hot spot is counted from the lower-left corner; Qt counts from the top.
    int xHot = std::clamp<int>(pPic->xHotspot, 0, pPic->cx - 1);
    // Both clamps need a picture at least one pixel wide and high: std::clamp must not get an
    // upper bound below the lower.
    int yHot = std::clamp<int>(FlippedRow(pPic->cy, pPic->yHotspot), 0, pPic->cy - 1);
    // Drawn at the screen's device resolution. X11 takes the hot spot in the image's own
    // pixels (measured: Qt passes it on unscaled); Wayland takes it in logical pixels.
    const qreal dpr = qApp->devicePixelRatio();
    const QPixmap pixmap = PixmapForRatio(ImageFromPicture(*pPic), dpr);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The pixmap's own ratio, not dpr: it is 1 when PixmapForRatio did not enlarge. At ratio
        // 2, column 5 becomes 10.
        xHot = qRound(xHot * pixmap.devicePixelRatio());
        yHot = qRound(yHot * pixmap.devicePixelRatio());
    }
    PictureTables& tables = Tables();
    HPOINTER hptr = tables.hptrNext++;
    tables.pointers[hptr] = Pointer{QCursor(pixmap, xHot, yHot), idres};
    return hptr;
}

HPOINTER WinQuerySysPointer(HWND, LONG iptr, BOOL)
{
    return iptr == SPTR_ARROW ? kArrowPointer : NULLHANDLE;
}

BOOL WinSetPointer(HWND, HPOINTER hptrNew)
{
    PictureTables& tables = Tables();
    auto it = tables.pointers.find(hptrNew);
    // Noted before the layer is checked, so WinQueryPointer and ShownPointerId answer even when no
    // window takes the shape.
    tables.hptrShown = hptrNew;
    tables.idShown = it == tables.pointers.end() ? 0 : it->second.idResource;
    if (!LayerRunning())
        return FALSE;
    // The shape goes to the window the mouse is about, and only to it: menus, boxes, other
    // windows and the desktop keep their own pointer.
    QWidget* pTarget = tables.pMouseWindow;
    if (!pTarget)
        pTarget = WidgetOf(HwndAtOrAbove(QApplication::widgetAt(QCursor::pos())));
    SetPointerOf(pTarget, hptrNew);
    return it == tables.pointers.end() ? FALSE : TRUE;
}

HPOINTER WinQueryPointer(HWND)
{
    return Tables().hptrShown;
}

BOOL WinDestroyPointer(HPOINTER hptr)
{
    if (hptr == kArrowPointer)
        return FALSE;
    // A widget showing this pointer has its own QCursor and keeps the shape.
    return Tables().pointers.erase(hptr) ? TRUE : FALSE;
}

namespace plat {

// WinTerminate calls this before it destroys the application, because the cursors hold pixmaps
// that must not outlive it.
void ClearPictureTables()
{
    PictureTables& tables = Tables();
    tables.bitmaps.clear();
    tables.pointers.clear();
    tables.hptrShown = NULLHANDLE;
    tables.idShown = 0;
    tables.pMouseWindow = nullptr;
}

}  // namespace plat
