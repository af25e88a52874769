// SPDX-License-Identifier: GPL-3.0-or-later
// On a screen of device pixel ratio 2 or 1.5 (the offscreen screen's "dpr", from the test's
// screen file): pixel art is enlarged nearest-neighbour, so every picture pixel becomes a
// block of one colour; lines and ellipses are drawn at the device's own resolution.
#include <cmath>
#include <cstring>

#include "Recorder.h"
#include "dialogs/Ids.h"
#include "dialogs/Resources.h"
#include "platform/Resources.h"

namespace {

bool Same(Rgb a, Rgb b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

const PictureDef& Picture(std::uint32_t type, std::uint32_t id)
{
    const ResourceSet& res = ProgramResources();
    for (std::uint32_t i = 0; i < res.cPictures; ++i)
        if (res.pPictures[i].type == type && res.pPictures[i].id == id)
            return res.pPictures[i];
    ADD_FAILURE() << "no picture " << id;
    return res.pPictures[0];
}

// Every opaque pixel of the picture covers the device pixels of its logical square in its
// own colour, and nothing else: no blur at the block edges. (xDev, yDev) is where the
// picture's top-left pixel starts on the device, counted from the top.
void ExpectSharpBlocks(const PlatImage& image, const PictureDef& pic, int xDev, int yDev, double dpr)
{
    int cBad = 0;
    for (int row = 0; row < pic.cy; ++row) {
        for (int col = 0; col < pic.cx; ++col) {
            std::int32_t lColour = 0;
            if (!ColourIndexFromPictureChar(pic.apszRows[row][col], &lColour))
                continue;
            const Rgb want = RgbFromColourIndex(lColour);
            for (int y = static_cast<int>(std::ceil(row * dpr)); y < static_cast<int>(std::floor((row + 1) * dpr)); ++y)
                for (int x = static_cast<int>(std::ceil(col * dpr)); x < static_cast<int>(std::floor((col + 1) * dpr)); ++x)
                    if (!Same(image.At(xDev + x, image.cy - 1 - (yDev + y)), want))
                        ++cBad;
        }
    }
    EXPECT_EQ(cBad, 0) << "device pixels not in their picture pixel's colour";
}

constexpr LONG kCx = 120, kCy = 60;

MRESULT PaintScene(HWND hwnd, MPARAM, MPARAM)
{
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    RECTL rcl{};
    WinQueryWindowRect(hwnd, &rcl);
    WinFillRect(hps, &rcl, CLR_PALEGRAY);
    // The panel's bitmap at the top-left corner.
    static HBITMAP hbm = GpiLoadBitmap(hps, NULLHANDLE, IDB_REDHUMAN, 0, 0);
    const POINTL ptlBitmap{0, kCy - 32};
    WinDrawBitmap(hps, hbm, nullptr, &ptlBitmap, 0, 0, DBM_NORMAL);
    // A cell outline as the board draws it, and a piece.
    GpiSetColor(hps, CLR_BLACK);
    const POINTL ptlFrom{40, 5}, ptlTo{70, 35};
    GpiMove(hps, &ptlFrom);
    GpiBox(hps, DRO_OUTLINE, &ptlTo, 0, 0);
    ARCPARAMS arc{12, 12, 0, 0};
    GpiSetArcParams(hps, &arc);
    const POINTL ptlCentre{95, 20};
    GpiMove(hps, &ptlCentre);
    GpiSetColor(hps, CLR_RED);
    GpiFullArc(hps, DRO_FILL, MAKEFIXED(1, 0));
    WinEndPaint(hps);
    return 0;
}

class HiDpi : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        Recorder::The().hooks[WM_PAINT] = PaintScene;
        hwnd = TopLevel(50, 50, kCx, kCy);
        image = PlatGrabWindow(hwnd);
        dpr = static_cast<double>(image.cx) / kCx;
    }
    HWND hwnd = NULLHANDLE;
    PlatImage image;
    double dpr = 1;
};

TEST_F(HiDpi, TheWindowIsGrabbedAtDeviceResolutionWithItsLogicalSizeUnchanged)
{
    EXPECT_GT(dpr, 1.2) << "the screen file did not give a high device pixel ratio";
    EXPECT_EQ(image.cy, std::lround(kCy * dpr));
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    EXPECT_EQ(swp.cx, kCx);
    EXPECT_EQ(swp.cy, kCy);
}

TEST_F(HiDpi, APanelBitmapIsEnlargedInSharpBlocks)
{
    ExpectSharpBlocks(image, Picture(RT_BITMAP, IDB_REDHUMAN), 0, 0, dpr);
}

TEST_F(HiDpi, APointerIsEnlargedInSharpBlocks)
{
    const HPOINTER hptr = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, IDP_HAND);
    ASSERT_NE(hptr, NULLHANDLE);
    const PlatImage pointer = PlatPointerImage(hptr);
    const PictureDef& pic = Picture(RT_POINTER, IDP_HAND);
    EXPECT_EQ(pointer.cx, std::lround(pic.cx * dpr));
    ExpectSharpBlocks(pointer, pic, 0, 0, dpr);
    WinDestroyPointer(hptr);
}

TEST_F(HiDpi, ABoardLineCoversItsLogicalPixelAtDeviceResolutionWithoutBlur)
{
    // The outline's left edge is logical column 40: device columns from 40 * dpr up to 41 * dpr.
    const LONG yDev = image.cy / 2;
    const Rgb black = RgbFromColourIndex(CLR_BLACK), grey = RgbFromColourIndex(CLR_PALEGRAY);
    const LONG xFirst = static_cast<LONG>(std::ceil(40 * dpr)), xEnd = static_cast<LONG>(std::floor(41 * dpr));
    for (LONG x = xFirst; x < xEnd; ++x)
        EXPECT_TRUE(Same(image.At(x, yDev), black)) << x;
    EXPECT_TRUE(Same(image.At(xFirst - 1, yDev), grey) || Same(image.At(xFirst - 1, yDev), black));
    EXPECT_TRUE(Same(image.At(xEnd + 1, yDev), grey));
    for (LONG x = xFirst - 3; x < xEnd + 3; ++x) {
        const Rgb rgb = image.At(x, yDev);
        EXPECT_TRUE(Same(rgb, black) || Same(rgb, grey)) << "a blended pixel at device column " << x;
    }
}

TEST_F(HiDpi, APieceIsDrawnAtDeviceResolution)
{
    // Antialiased at the device's pixels: along the edge, neighbouring device pixels inside
    // one logical pixel differ, which an enlarged logical drawing could not show.
    const Rgb red = RgbFromColourIndex(CLR_RED), grey = RgbFromColourIndex(CLR_PALEGRAY);
    int cEdge = 0, cSplit = 0;
    for (LONG y = 0; y + 1 < image.cy; ++y) {
        for (LONG x = static_cast<LONG>(80 * dpr); x + 1 < image.cx; ++x) {
            const Rgb rgb = image.At(x, y);
            if (Same(rgb, red) || Same(rgb, grey))
                continue;
            ++cEdge;
            if (!Same(rgb, image.At(x + 1, y)) && static_cast<LONG>(x / dpr) == static_cast<LONG>((x + 1) / dpr))
                ++cSplit;
        }
    }
    EXPECT_GT(cEdge, 0) << "no antialiased edge";
    EXPECT_GT(cSplit, 0) << "the piece's edge changes only at logical pixel boundaries";
}

}  // namespace
