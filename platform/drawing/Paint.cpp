// SPDX-License-Identifier: GPL-3.0-or-later
// Presentation spaces and drawing. Boxes and fills are pixel-exact and drawn with the
// coordinates flipped by Geometry.cpp's functions, not through a painter transform, so no
// pixel is half-covered; ellipses are antialiased.
#include <algorithm>
#include <cstring>
#include <map>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "platform/windows/Helpers.h"
#include "platform/windows/Layer.h"

namespace plat {
namespace {

// Keeps a table of open presentation spaces, each joining a window's height and drawing state to a
// painter. WinBeginPaint makes an entry and returns its handle, the drawing calls find the entry
// by that handle, and WinEndPaint restores the painter and removes the entry. Inside a paint the
// painter is borrowed from the paint in progress; outside one it draws on a scratch image.
// Coordinates arrive with their origin at the bottom left and are flipped when something is drawn,
// using the height taken at the start. The table has no lock, so the calls belong on one thread.
struct PresSpace {
    HWND hwnd = NULLHANDLE;
    // Borrowed from the paint in progress or pointing at pOwnPainter, so it is not deleted through
    // this pointer.
    QPainter* pPainter = nullptr;
    int cy = 0;                                  // height of the window, for flipping
    // Stays empty outside a paint, which makes GpiRectVisible answer RVIS_INVISIBLE.
    QRegion region;                              // what the paint may change (Qt coordinates)
    LONG lColour = CLR_BLACK;
    POINTL ptlCurrent{0, 0};
    // GpiFullArc reads only lP and lQ; with the default of 1 and 1 its multiplier is the radius of
    // a circle.
    ARCPARAMS arc{1, 1, 0, 0};
    int cyChar = 0;                              // GpiSetCharBox; 0: the application font
    std::unique_ptr<QImage> pScratch;            // outside a paint: drawing goes nowhere
    // Declared after pScratch so that it is destroyed first: a painter must end before the image
    // it draws on goes.
    std::unique_ptr<QPainter> pOwnPainter;
};

struct PresSpaces {
    std::map<HPS, PresSpace> spaces;
    // Counts up with each WinBeginPaint, so the handle of an ended space is not handed out again
    // to the next one.
    HPS hpsNext = 0x100;
};

PresSpaces& Spaces()
{
    return Immortal<PresSpaces>();
}

// Null for a handle that is unknown or already ended; the drawing calls then report failure. The
// pointer holds until WinEndPaint, as map entries do not move when others are added.
PresSpace* FindPs(HPS hps)
{
    auto& spaces = Spaces().spaces;
    auto it = spaces.find(hps);
    return (it == spaces.end() || !it->second.pPainter) ? nullptr : &it->second;
}

// Draws the frame inside rc as four strips that do not overlap: the sides leave out the rows of
// the top and bottom. For 10 by 6 pixels and lines of 1, that is two strips of 10 by 1 and two of
// 1 by 4.
void FillOutline(QPainter& painter, const QRect& rc, int cxLine, int cyLine, const QColor& colour)
{
    if (rc.isEmpty())
        return;
    // The opposite lines meet or would cross, so the frame is a solid block; the strips below
    // would get a height or width of zero or less.
    if (rc.width() <= 2 * cxLine || rc.height() <= 2 * cyLine) {
        painter.fillRect(rc, colour);
        return;
    }
    painter.fillRect(QRect(rc.left(), rc.top(), rc.width(), cyLine), colour);
    // QRect::bottom() is the last row inside, hence the + 1: with rows 0 to 9 and a line of 2, the
    // strip starts at row 8.
    painter.fillRect(QRect(rc.left(), rc.bottom() - cyLine + 1, rc.width(), cyLine), colour);
    painter.fillRect(QRect(rc.left(), rc.top() + cyLine, cxLine, rc.height() - 2 * cyLine), colour);
    painter.fillRect(QRect(rc.right() - cxLine + 1, rc.top() + cyLine, cxLine, rc.height() - 2 * cyLine), colour);
}

}  // namespace

QColor QtColour(LONG lColour)
{
    Rgb rgb = RgbFromColourIndex(lColour);
    return QColor(rgb.r, rgb.g, rgb.b);
}

}  // namespace plat

using namespace plat;

HPS WinBeginPaint(HWND hwnd, HPS, RECTL* prclPaint)
{
    QWidget* pWidget = WidgetOf(hwnd);
    if (!pWidget)
        return NULLHANDLE;
    PresSpaces& all = Spaces();
    HPS hps = all.hpsNext++;
    PresSpace& ps = all.spaces[hps];
    ps.hwnd = hwnd;
    ps.cy = pWidget->height();
    if (PaintInProgress* pPaint = CurrentPaintOf(hwnd)) {
        ps.pPainter = pPaint->pPainter;
        ps.region = pPaint->region;
        // The painter is shared with the paint in progress; WinEndPaint's restore() undoes the
        // clip and hint set here.
        ps.pPainter->save();
        ps.pPainter->setClipRegion(ps.region);
    } else {
        // Not inside a paint: nothing is invalid, so nothing shows.
        ps.pScratch = std::make_unique<QImage>(std::max(pWidget->width(), 1), std::max(pWidget->height(), 1),
                                               QImage::Format_RGB32);
        // The image is at least 1 by 1, since a painter cannot begin on an empty one.
        ps.pOwnPainter = std::make_unique<QPainter>(ps.pScratch.get());
        ps.pPainter = ps.pOwnPainter.get();
        // Matches the restore() that WinEndPaint makes in both cases.
        ps.pPainter->save();
    }
    ps.pPainter->setRenderHint(QPainter::Antialiasing, false);
    if (prclPaint)
        *prclPaint = RectlFromQtRect(pWidget, ps.region.boundingRect());
    return hps;
}

BOOL WinEndPaint(HPS hps)
{
    auto& spaces = Spaces().spaces;
    auto it = spaces.find(hps);
    if (it == spaces.end())
        return FALSE;
    // Must come before the erase, which destroys the space's own painter if it has one.
    if (it->second.pPainter)
        it->second.pPainter->restore();
    spaces.erase(it);
    return TRUE;
}

// Only schedules a repaint through Qt's event loop; nothing is drawn during the call. A null
// rectangle means the whole window.
BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL)
{
    QWidget* pWidget = WidgetOf(hwnd);
    if (!pWidget)
        return FALSE;
    if (!prcl)
        pWidget->update();
    else
        pWidget->update(QtRectFromRectl(pWidget, *prcl));
    return TRUE;
}

BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor)
{
    PresSpace* pPs = FindPs(hps);
    if (!pPs || !prcl)
        return FALSE;
    pPs->pPainter->fillRect(QtRectFromRectlIn(pPs->cy, *prcl), QtColour(lColor));
    return TRUE;
}

BOOL WinDrawBorder(HPS hps, const RECTL* prcl, LONG cx, LONG cy, LONG clrFore, LONG clrBack, ULONG flCmd)
{
    PresSpace* pPs = FindPs(hps);
    if (!pPs || !prcl)
        return FALSE;
    QRect rc = QtRectFromRectlIn(pPs->cy, *prcl);
    cx = std::max<LONG>(cx, 0);
    cy = std::max<LONG>(cy, 0);
    // The interior is inset by the line widths, so it does not run under the frame. Without
    // DB_INTERIOR clrBack has no effect.
    if (flCmd & DB_INTERIOR)
        pPs->pPainter->fillRect(rc.adjusted(cx, cy, -cx, -cy), QtColour(clrBack));
    FillOutline(*pPs->pPainter, rc, cx, cy, QtColour(clrFore));
    return TRUE;
}

LONG WinDrawText(HPS hps, LONG cchText, PCSZ lpchText, RECTL* prcl, LONG clrFore, LONG, ULONG flCmd)
{
    PresSpace* pPs = FindPs(hps);
    if (!pPs || !prcl || !lpchText)
        return 0;
    // A negative count means the text ends at its null byte. The count is in bytes of UTF-8, not
    // characters, and so is the result.
    LONG cch = cchText < 0 ? static_cast<LONG>(std::strlen(lpchText)) : cchText;
    const int flags = QtTextFlags(flCmd);
    QPainter& painter = *pPs->pPainter;
    // Keeps the pen and the font size to this one call.
    painter.save();
    painter.setPen(QtColour(clrFore));
    if (pPs->cyChar > 0) {
        QFont font = painter.font();
        font.setPixelSize(pPs->cyChar);
        painter.setFont(font);
    }
    painter.drawText(QtRectFromRectlIn(pPs->cy, *prcl), flags, QString::fromUtf8(lpchText, cch));
    painter.restore();
    return cch;
}

BOOL GpiSetCharBox(HPS hps, const SIZEF* psizfxBox)
{
    PresSpace* pPs = FindPs(hps);
    if (!pPs || !psizfxBox || psizfxBox->cy < 0)
        return FALSE;
    // The height is 16.16 fixed point and its fraction is dropped: 0x000C8000 (12.5) gives 12
    // pixels. Anything below 1 gives 0 and so the application font.
    pPs->cyChar = static_cast<int>(psizfxBox->cy >> 16);
    return TRUE;
}

BOOL GpiSetColor(HPS hps, LONG lColor)
{
    PresSpace* pPs = FindPs(hps);
    if (!pPs)
        return FALSE;
    // Used by GpiBox and GpiFullArc; the Win calls take their colours as arguments.
    pPs->lColour = lColor;
    return TRUE;
}

BOOL GpiMove(HPS hps, const POINTL* pptlPoint)
{
    PresSpace* pPs = FindPs(hps);
    if (!pPs || !pptlPoint)
        return FALSE;
    // Kept unflipped. GpiBox takes it as one corner and GpiFullArc as the centre, and neither
    // moves it.
    pPs->ptlCurrent = *pptlPoint;
    return TRUE;
}

LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptlPoint, LONG, LONG)
{
    PresSpace* pPs = FindPs(hps);
    if (!pPs || !pptlPoint)
        return 0;
    QRect rc = QtBoxFromCorners(pPs->cy, pPs->ptlCurrent, *pptlPoint);
    QColor colour = QtColour(pPs->lColour);
    // With both flags set the fill is enough, as the outline would have the same colour and lie
    // inside rc.
    if (lControl & DRO_FILL)
        pPs->pPainter->fillRect(rc, colour);
    else if (lControl & DRO_OUTLINE)
        FillOutline(*pPs->pPainter, rc, 1, 1, colour);
    return 1;
}

BOOL GpiSetArcParams(HPS hps, const ARCPARAMS* parcpArcParams)
{
    PresSpace* pPs = FindPs(hps);
    if (!pPs || !parcpArcParams)
        return FALSE;
    pPs->arc = *parcpArcParams;
    return TRUE;
}

LONG GpiRectVisible(HPS hps, const RECTL* prcl)
{
    const PresSpace* pPs = FindPs(hps);
    if (!pPs || !prcl)
        return RVIS_ERROR;
    const QRect rc = QtRectFromRectlIn(pPs->cy, *prcl);
    if (rc.isEmpty() || !pPs->region.intersects(rc))
        return RVIS_INVISIBLE;
    // Visible only if the paint region covers every pixel of rc; a mere overlap is partial.
    return pPs->region.intersected(rc) == QRegion(rc) ? RVIS_VISIBLE : RVIS_PARTIAL;
}

LONG GpiFullArc(HPS hps, LONG lControl, FIXED fxMultiplier)
{
    PresSpace* pPs = FindPs(hps);
    if (!pPs)
        return 0;
    // 16.16 fixed point: 0x00018000 is 1.5, so an lP of 4 gives a radius of 6.
    double mult = fxMultiplier / 65536.0;
    double rx = std::abs(pPs->arc.lP) * mult, ry = std::abs(pPs->arc.lQ) * mult;
    // Pixel centres: the ellipse around the centre of the current pixel.
    QPointF centre(pPs->ptlCurrent.x + 0.5, FlippedRow(pPs->cy, pPs->ptlCurrent.y) + 0.5);
    QPainter& painter = *pPs->pPainter;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QColor colour = QtColour(pPs->lColour);
    if (lControl & DRO_FILL) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        // The half pixel takes the fill to the outer edge of the 1-pixel outline, whose pen is
        // centred on the radius: for a radius of 6 both reach 6.5.
        painter.drawEllipse(centre, rx + 0.5, ry + 0.5);
    }
    if (lControl & DRO_OUTLINE) {
        painter.setPen(QPen(colour, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, rx, ry);
    }
    painter.restore();
    return 1;
}

BOOL WinDrawBitmap(HPS hpsDst, HBITMAP hbm, const RECTL* pwrcSrc, const POINTL* pptlDst, LONG, LONG, ULONG)
{
    PresSpace* pPs = FindPs(hpsDst);
    const QImage* pImage = BitmapImage(hbm);
    if (!pPs || !pImage || !pptlDst)
        return FALSE;
    QRect rcSource = pImage->rect();
    if (pwrcSrc) {
        // Source rectangle in the bitmap's own bottom-left coordinates.
        rcSource = QtRectFromRectlIn(pImage->height(), *pwrcSrc).intersected(pImage->rect());
    }
    // The bitmap is not stretched: the target takes the size of the clipped source, with its lower
    // left corner at pptlDst. Qt wants the top left corner, so the whole rectangle is flipped.
    const RECTL rclDst{pptlDst->x, pptlDst->y, pptlDst->x + rcSource.width(), pptlDst->y + rcSource.height()};
    QPoint ptTopLeft = QtRectFromRectlIn(pPs->cy, rclDst).topLeft();
    const qreal dpr = pPs->pPainter->device()->devicePixelRatioF();
    const QPixmap pixmap = PixmapForRatio(pImage->copy(rcSource), dpr);
    pPs->pPainter->drawPixmap(ptTopLeft, pixmap);
    return TRUE;
}
