// SPDX-License-Identifier: GPL-3.0-or-later
// Painting: exact boxes, clipping to the invalid region, erasing on request.
#include "Recorder.h"

namespace {

// Paints small windows through WM_PAINT hooks, grabs them as images and compares single pixels
// with the expected colours. Most tests use PaintProc, which draws what g_scene says. A test
// therefore sets g_scene before the grab or invalidation that causes the paint. Tests that need
// other drawing replace the hook. Image coordinates count from the bottom, as the window's do.
bool Same(Rgb a, Rgb b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Paints the whole window in one colour, a box, or nothing, as the test sets it.
struct Scene {
    LONG lFill = CLR_RED;
    bool bBox = false;
    POINTL ptlFrom{2, 3}, ptlTo{7, 5};
    LONG lControl = DRO_FILL;
};
// Shared between the tests and PaintProc, which gets no other argument for what to draw.
Scene g_scene;

// Fills the whole window first, whatever part is invalid, so that any limit on the pixels changed
// comes from the layer's clipping. The box runs from the current position, set by GpiMove, to
// ptlTo.
MRESULT PaintProc(HWND hwnd, MPARAM, MPARAM)
{
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    RECTL rcl{};
    WinQueryWindowRect(hwnd, &rcl);
    WinFillRect(hps, &rcl, g_scene.lFill);
    if (g_scene.bBox) {
        GpiSetColor(hps, CLR_BLACK);
        GpiMove(hps, &g_scene.ptlFrom);
        GpiBox(hps, g_scene.lControl, &g_scene.ptlTo, 0, 0);
    }
    WinEndPaint(hps);
    return 0;
}

}  // namespace

class PaintTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        // The scene outlives a test, so without this reset a fill colour or box set by one test
        // would show in the next.
        g_scene = Scene{};
        Recorder::The().hooks[WM_PAINT] = PaintProc;
    }
};

TEST_F(PaintTest, ABoxCoversBothCornersAndItsOutlineTheOutermostPixels)
{
    g_scene.bBox = true;
    for (LONG lControl : {DRO_FILL, DRO_OUTLINE}) {
        g_scene.lControl = lControl;
        HWND hwnd = TopLevel(50, 50, 10, 8);
        PlatImage image = PlatGrabWindow(hwnd);
        ASSERT_EQ(image.cx, 10);
        for (LONG y = 0; y < 8; ++y) {
            for (LONG x = 0; x < 10; ++x) {
                // Both corners belong to the box: x 2 to 7 and y 3 to 5 make 6 by 3 = 18 pixels.
                // The outline leaves the four at x 3 to 6, y 4 red.
                bool bInBox = x >= 2 && x <= 7 && y >= 3 && y <= 5;
                bool bOnEdge = bInBox && (x == 2 || x == 7 || y == 3 || y == 5);
                bool bBlack = lControl == DRO_FILL ? bInBox : bOnEdge;
                EXPECT_TRUE(Same(image.At(x, y), RgbFromColourIndex(bBlack ? CLR_BLACK : CLR_RED)))
                    << "control " << lControl << " at " << x << ", " << y;
            }
        }
        WinDestroyWindow(hwnd);
        // The window is already destroyed, so the fixture's list must not keep its handle.
        windows.clear();
    }
}

TEST_F(PaintTest, PaintingIsClippedToTheInvalidRectangleWithoutItsRightAndTopEdges)
{
    HWND hwnd = TopLevel(50, 50, 20, 20);
    // This first grab paints everything red and leaves nothing invalid. Only then can blue pixels
    // show what the second paint changed.
    ASSERT_TRUE(Same(PlatGrabWindow(hwnd).At(10, 10), RgbFromColourIndex(CLR_RED)));
    g_scene.lFill = CLR_BLUE;
    RECTL rcl{4, 5, 8, 9};
    WinInvalidateRect(hwnd, &rcl, FALSE);
    PlatImage image = PlatGrabWindow(hwnd);
    for (LONG y = 0; y < 20; ++y) {
        for (LONG x = 0; x < 20; ++x) {
            bool bInvalid = x >= 4 && x < 8 && y >= 5 && y < 9;
            EXPECT_TRUE(Same(image.At(x, y), RgbFromColourIndex(bInvalid ? CLR_BLUE : CLR_RED))) << x << ", " << y;
        }
    }
}

// A paint tells how much of a rectangle it may change, so that what lies outside need not be
// drawn: an unfolding move repaints a few cells of the board.
TEST_F(PaintTest, APaintTellsWhichRectanglesItMayChange)
{
    HWND hwnd = TopLevel(50, 50, 20, 20);
    // The first paint must be over before the hook is replaced, or its answers would be added to
    // seen as well.
    PlatProcessEvents();
    struct Case {
        RECTL rcl;
        LONG lWant;
    };
    // The invalid rectangle is x 4 to 7, y 5 to 8. {2, 2, 6, 6} shares only part of it, {8, 9, 12,
    // 12} merely meets its excluded corner, and {6, 6, 6, 8} has no width and so covers no pixel.
    const Case cases[] = {{{4, 5, 8, 9}, RVIS_VISIBLE},  {{5, 6, 7, 8}, RVIS_VISIBLE},   {{2, 2, 6, 6}, RVIS_PARTIAL},
                          {{8, 9, 12, 12}, RVIS_INVISIBLE}, {{10, 0, 20, 4}, RVIS_INVISIBLE}, {{6, 6, 6, 8}, RVIS_INVISIBLE}};
    std::vector<LONG> seen;
    Recorder::The().hooks[WM_PAINT] = [&](HWND hwndPaint, MPARAM, MPARAM) -> MRESULT {
        const HPS hps = WinBeginPaint(hwndPaint, NULLHANDLE, nullptr);
        for (const Case& c : cases)
            seen.push_back(GpiRectVisible(hps, &c.rcl));
        WinEndPaint(hps);
        return 0;
    };
    RECTL rclInvalid{4, 5, 8, 9};
    WinInvalidateRect(hwnd, &rclInvalid, FALSE);
    PlatProcessEvents();
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); i++)
        EXPECT_EQ(seen[i], cases[i].lWant) << i;
    // Outside a paint nothing may change.
    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    EXPECT_EQ(GpiRectVisible(hps, &rclInvalid), RVIS_INVISIBLE);
    WinEndPaint(hps);
}

TEST_F(PaintTest, AnErasedBackgroundIsFilledWithTheWindowColourFirst)
{
    // The procedure paints nothing: what shows is the layer's erasing, or not.
    Recorder::The().hooks[WM_PAINT] = [](HWND hwnd, MPARAM, MPARAM) {
        WinEndPaint(WinBeginPaint(hwnd, NULLHANDLE, nullptr));
        return MRESULT{0};
    };
    // The nonzero answer asks the layer to fill the background.
    Recorder::The().hooks[WM_ERASEBACKGROUND] = [](HWND, MPARAM, MPARAM) { return MRESULT{1}; };
    HWND hwnd = TopLevel(50, 50, 12, 12);
    EXPECT_TRUE(Same(PlatGrabWindow(hwnd).At(6, 6), RgbFromColourIndex(CLR_BACKGROUND)));
    EXPECT_FALSE(Recorder::The().Of(hwnd, WM_ERASEBACKGROUND).empty());
}

TEST_F(PaintTest, ASizeChangeOfASizeRedrawClassRepaintsTheWholeWindow)
{
    HWND hwndTop = TopLevel(50, 50, 100, 100);
    HWND hwnd = WinCreateWindow(hwndTop, "RECORDSIZE", nullptr, WS_VISIBLE, 0, 0, 30, 30, hwndTop, HWND_TOP, 0,
                                nullptr, nullptr);
    PlatGrabWindow(hwnd);
    g_scene.lFill = CLR_GREEN;
    // Shrinking uncovers no new pixels, so green at both opposite corners shows that the whole
    // window was painted again, not just a newly exposed strip.
    WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 20, 20, SWP_SIZE);
    PlatImage image = PlatGrabWindow(hwnd);
    EXPECT_TRUE(Same(image.At(0, 0), RgbFromColourIndex(CLR_GREEN)));
    EXPECT_TRUE(Same(image.At(19, 19), RgbFromColourIndex(CLR_GREEN)));
}

TEST_F(PaintTest, AFullArcIsAnEllipseAroundTheCurrentPosition)
{
    Recorder::The().hooks[WM_PAINT] = [](HWND hwnd, MPARAM, MPARAM) {
        HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
        RECTL rcl{};
        WinQueryWindowRect(hwnd, &rcl);
        WinFillRect(hps, &rcl, CLR_PALEGRAY);
        ARCPARAMS arc{10, 5, 0, 0};
        GpiSetArcParams(hps, &arc);
        POINTL ptlCentre{15, 12};
        GpiMove(hps, &ptlCentre);
        GpiSetColor(hps, CLR_RED);
        GpiFullArc(hps, DRO_FILL, MAKEFIXED(1, 0));
        WinEndPaint(hps);
        return MRESULT{0};
    };
    HWND hwnd = TopLevel(50, 50, 40, 30);
    PlatImage image = PlatGrabWindow(hwnd);
    struct Probe { LONG x, y; bool bRed; };
    // The half axes are 10 and 5 around (15, 12). (24, 12) is 9 to the right and inside; (24, 16)
    // is outside, since 0.9² + 0.8² = 1.45 is more than 1.
    for (Probe p : {Probe{15, 12, true}, Probe{24, 12, true}, Probe{6, 12, true}, Probe{15, 16, true},
                    Probe{15, 8, true}, Probe{27, 12, false}, Probe{15, 19, false}, Probe{24, 16, false}}) {
        EXPECT_EQ(Same(image.At(p.x, p.y), RgbFromColourIndex(CLR_RED)), p.bRed) << p.x << ", " << p.y;
    }
}
