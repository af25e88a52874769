// SPDX-License-Identifier: GPL-3.0-or-later
// The six pointer shapes: figure opaque, the rest clear, hot spots on what they designate.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/Ids.h"
#include "tests/resources/Pictures.h"

namespace {

// Checks the pointer pictures pixel by pixel, in coordinates counted from the lower-left corner.
// Each test fetches its picture through Pointer, which records a failure for a missing entry and
// hands back a static empty picture, so that the reference stays valid and the test can go on.
// Shapes are then judged by counting letters, mirroring pixels or splitting the figure into
// regions. The tests share no changing state and can run in any order.
const PictureDef& Pointer(std::uint32_t id)
{
    const PictureDef* pPic = FindPictureDef(RT_POINTER, id);
    EXPECT_NE(pPic, nullptr) << id;
    static const PictureDef empty{};
    return pPic ? *pPic : empty;
}

struct HotSpot {
    std::uint32_t id;
    std::int32_t x, y;
};

TEST(Pointers, HotSpotsFromTheLowerLeftCorner)
{
    // Heights count upward: y = 23 in a picture 32 high is the ninth row from the top, since 31 -
    // 23 = 8 rows lie above it.
    for (const HotSpot& h : {HotSpot{IDP_X, 8, 23}, HotSpot{IDP_HAND, 10, 27}, HotSpot{IDP_GRAB, 9, 16},
                             HotSpot{IDP_SINGLE, 8, 23}, HotSpot{IDP_DOUBLE, 8, 23}, HotSpot{IDP_BULB, 16, 16}}) {
        const PictureDef& pic = Pointer(h.id);
        EXPECT_EQ(pic.cx, 32);
        EXPECT_EQ(pic.xHotspot, h.x) << h.id;
        EXPECT_EQ(pic.yHotspot, h.y) << h.id;
        EXPECT_TRUE(IsOpaque(pic, h.x, h.y)) << h.id << ": the hot spot lies on the figure";
    }
}

TEST(Pointers, FiguresAreBlackAndTheBulbBlackAndWhite)
{
    // The loop counts on the pointer identifiers being consecutive from IDP_X to IDP_BULB.
    for (std::uint32_t id = IDP_X; id <= IDP_BULB; ++id) {
        const PictureDef& pic = Pointer(id);
        int cBlack = 0, cWhite = 0, cClear = 0;
        for (std::int32_t y = 0; y < pic.cy; ++y) {
            for (std::int32_t x = 0; x < pic.cx; ++x) {
                const char ch = PixelAt(pic, x, y);
                cBlack += ch == 'K';
                cWhite += ch == 'W';
                cClear += ch == '.';
            }
        }
        // The three counts add up to 1024 only if the picture has that many pixels and no letter
        // other than K, W and the dot.
        EXPECT_EQ(cBlack + cWhite + cClear, 32 * 32) << id << " uses another colour";
        EXPECT_GT(cBlack, 0) << id;
        EXPECT_GT(cClear, 32 * 32 / 2) << id << ": clear round the figure";
        if (id == IDP_BULB) {
            EXPECT_GT(cWhite, 0);
        } else {
            EXPECT_EQ(cWhite, 0) << id;
        }
    }
}

// The cross and the discs keep within the 17 by 17 box of the upper-left corner and fill it:
// columns 0 to 16, rows 15 to 31; its centre is the shared hot spot.
TEST(Pointers, CrossAndDiscsFillTheSharedBox)
{
    for (std::uint32_t id : {IDP_X, IDP_SINGLE, IDP_DOUBLE}) {
        const PictureDef& pic = Pointer(id);
        // The starting values lie outside a 32 by 32 picture, so a picture without opaque pixels
        // keeps them and fails the checks below.
        std::int32_t xMin = 99, xMax = -1, yMin = 99, yMax = -1;
        for (std::int32_t y = 0; y < pic.cy; ++y) {
            for (std::int32_t x = 0; x < pic.cx; ++x) {
                if (!IsOpaque(pic, x, y)) continue;
                xMin = std::min(xMin, x), xMax = std::max(xMax, x);
                yMin = std::min(yMin, y), yMax = std::max(yMax, y);
            }
        }
        EXPECT_EQ(xMin, 0) << id;
        EXPECT_EQ(xMax, 16) << id;
        EXPECT_EQ(yMin, 15) << id;
        EXPECT_EQ(yMax, 31) << id;
        // The box gives (0 + 16) / 2 = 8 and (15 + 31) / 2 = 23, the hot spot expected of all
        // three shapes.
        EXPECT_EQ((xMin + xMax) / 2, pic.xHotspot) << id;
        EXPECT_EQ((yMin + yMax) / 2, pic.yHotspot) << id;
    }
}

// The axes are passed doubled, so a mirrored coordinate is a plain subtraction and an axis may
// also lie between two pixels. With xAxis2 = 16 the axis is column 8 and x = 3 pairs with 13; with
// yAxis2 = 46 it is row 23 and y = 15 pairs with 31. A partner outside the picture reads as clear,
// so x = 20 pairs with -4 and must be clear itself. Letters are compared, not just opacity.
bool MirrorSymmetric(const PictureDef& pic, std::int32_t xAxis2, std::int32_t yAxis2, bool bLeftRight)
{
    for (std::int32_t y = 0; y < pic.cy; ++y) {
        for (std::int32_t x = 0; x < pic.cx; ++x) {
            const std::int32_t xm = bLeftRight ? xAxis2 - x : x;
            const std::int32_t ym = bLeftRight ? y : yAxis2 - y;
            if (PixelAt(pic, x, y) != PixelAt(pic, xm, ym)) return false;
        }
    }
    return true;
}

TEST(Pointers, CrossRunsCornerToCornerThroughItsCentre)
{
    const PictureDef& pic = Pointer(IDP_X);
    for (auto [x, y] : {std::pair{0, 15}, std::pair{16, 15}, std::pair{0, 31}, std::pair{16, 31}, std::pair{8, 23}}) {
        EXPECT_TRUE(IsOpaque(pic, x, y)) << x << ", " << y;
    }
    for (auto [x, y] : {std::pair{8, 15}, std::pair{8, 31}, std::pair{0, 23}, std::pair{16, 23}}) {
        EXPECT_FALSE(IsOpaque(pic, x, y)) << "middle of a box edge " << x << ", " << y;
    }
    EXPECT_TRUE(MirrorSymmetric(pic, 16, 46, true));
    EXPECT_TRUE(MirrorSymmetric(pic, 16, 46, false));
    // Strokes about 3 pixels wide: 3 in a row away from where they cross.
    for (std::int32_t y : {17, 18, 28, 29}) {
        // Rows 17 and 18 are the mirror images of 29 and 28 about row 23. Each crosses both
        // strokes, so two runs of 3 make 6.
        int c = 0;
        for (std::int32_t x = 0; x <= 16; ++x) c += IsOpaque(pic, x, y);
        EXPECT_EQ(c, 6) << "row " << y;
    }
    EXPECT_EQ(OpaqueRegions(pic).size(), 1u);
}

TEST(Pointers, SingleIsOneRoundDisc)
{
    const PictureDef& pic = Pointer(IDP_SINGLE);
    EXPECT_EQ(OpaqueRegions(pic).size(), 1u);
    EXPECT_TRUE(MirrorSymmetric(pic, 16, 46, true));
    EXPECT_TRUE(MirrorSymmetric(pic, 16, 46, false));
    for (auto [x, y] : {std::pair{8, 15}, std::pair{8, 31}, std::pair{0, 23}, std::pair{16, 23}}) {
        EXPECT_TRUE(IsOpaque(pic, x, y)) << x << ", " << y;
    }
    for (auto [x, y] : {std::pair{0, 15}, std::pair{16, 15}, std::pair{0, 31}, std::pair{16, 31}}) {
        EXPECT_FALSE(IsOpaque(pic, x, y)) << "corner " << x << ", " << y;
    }
    // Filled: no clear pixel within the disc's inscribed square.
    for (std::int32_t y = 18; y <= 28; ++y) {
        // The square is 11 pixels wide round (8, 23). Its corners lie 5 columns and 5 rows from
        // the centre, about 7.1 pixels away, which is inside a disc reaching 8 pixels from its
        // centre.
        for (std::int32_t x = 3; x <= 13; ++x) EXPECT_TRUE(IsOpaque(pic, x, y)) << x << ", " << y;
    }
}

TEST(Pointers, DoubleIsALargeDiscInFrontOfASmallOne)
{
    const PictureDef& pic = Pointer(IDP_DOUBLE);
    const auto regions = OpaqueRegions(pic);
    // An assertion rather than an expectation: the lines below index both regions, so the test has
    // to stop if there are not exactly two.
    ASSERT_EQ(regions.size(), 2u) << "a clear outline parts the discs, corners included";
    // Regions come in scan order, from the bottom row up, which says nothing about size, so the
    // larger is picked by its pixel count.
    const Region& large = regions[0].cPixels > regions[1].cPixels ? regions[0] : regions[1];
    const Region& small = &large == &regions[0] ? regions[1] : regions[0];
    EXPECT_GT(large.cPixels, small.cPixels + 20);
    EXPECT_TRUE(large.bContains(pic.xHotspot, pic.yHotspot));
    EXPECT_GT(large.xMean, small.xMean + 4) << "large at the right";
    EXPECT_GT(large.yMean, small.yMean + 4) << "large at the top";
    EXPECT_TRUE(small.bContains(0, 18)) << "small one reaches the box's left edge";
    EXPECT_TRUE(small.bContains(3, 15)) << "and its bottom";
}

TEST(Pointers, HandPointsUpWithTheFingerTipAsHotSpot)
{
    const PictureDef& pic = Pointer(IDP_HAND);
    // With the tip at y = 27 this covers rows 28 to 31, all that lies above it.
    for (std::int32_t y = pic.yHotspot + 1; y < pic.cy; ++y) {
        for (std::int32_t x = 0; x < pic.cx; ++x) EXPECT_FALSE(IsOpaque(pic, x, y)) << "above the tip " << x << ", " << y;
    }
    // The raised finger stands alone for a while under its tip: a narrow run of black.
    for (std::int32_t y = pic.yHotspot - 1; y >= pic.yHotspot - 8; --y) {
        int c = 0;
        for (std::int32_t x = 0; x < pic.cx; ++x) c += IsOpaque(pic, x, y);
        EXPECT_LE(c, 5) << "row " << y;
        EXPECT_TRUE(IsOpaque(pic, pic.xHotspot, y)) << "row " << y;
    }
    // Below it the bent fingers and the palm make the hand much wider.
    int cWidest = 0;
    // Continues just under the finger rows, from 18 down to 0 for a tip at 27, and keeps the
    // widest row.
    for (std::int32_t y = 0; y < pic.yHotspot - 8; ++y) {
        int c = 0;
        for (std::int32_t x = 0; x < pic.cx; ++x) c += IsOpaque(pic, x, y);
        cWidest = std::max(cWidest, c);
    }
    EXPECT_GE(cWidest, 16);
}

TEST(Pointers, GrabHotSpotIsTheCentreOfTheDiscLeftOfTheHand)
{
    const PictureDef& pic = Pointer(IDP_GRAB);
    // Counts opaque pixels from the hot spot outward in one direction, leaving out the hot spot
    // itself. The loop ends at the picture's edge at the latest, because pixels outside read as
    // clear; that needs a step other than (0, 0).
    auto run = [&](std::int32_t dx, std::int32_t dy) {
        int c = 0;
        for (std::int32_t x = pic.xHotspot + dx, y = pic.yHotspot + dy; IsOpaque(pic, x, y); x += dx, y += dy) ++c;
        return c;
    };
    // Three pixels on either side and the hot spot make the disc at least 7 wide.
    EXPECT_GE(run(1, 0), 3);
    EXPECT_EQ(run(1, 0), run(-1, 0));
    EXPECT_EQ(run(0, 1), run(0, -1));
    // The disc stands apart from the stroke round it.
    const auto regions = OpaqueRegions(pic);
    const auto disc = std::find_if(regions.begin(), regions.end(),
                                   [&](const Region& r) { return r.bContains(pic.xHotspot, pic.yHotspot); });
    // Stops the test before disc is dereferenced if no region holds the hot spot.
    ASSERT_NE(disc, regions.end());
    // If the disc touched the stroke, even at a corner, both would form one region and its count
    // would include the stroke's pixels.
    EXPECT_LT(disc->cPixels, 120);
    int cRight = 0, cAll = 0;
    for (std::int32_t y = 0; y < pic.cy; ++y) {
        for (std::int32_t x = 0; x < pic.cx; ++x) {
            cAll += IsOpaque(pic, x, y);
            cRight += IsOpaque(pic, x, y) && x >= 17;
        }
    }
    // Doubling the count tests for more than half without a division that would round: 101 of 201
    // pixels pass, 100 do not.
    EXPECT_GT(cRight * 2, cAll) << "the hand at the right";
}

TEST(Pointers, BulbStandsUprightInTheMiddle)
{
    const PictureDef& pic = Pointer(IDP_BULB);
    EXPECT_EQ(PixelAt(pic, pic.xHotspot, pic.yHotspot), 'W') << "the hot spot is on the glass";
    // The doubled axis 32 is column 16, so x = 1 pairs with 31, while column 0 pairs with 32,
    // outside the picture, and must be clear. The 0 for the other axis is not used in a left-right
    // comparison.
    EXPECT_TRUE(MirrorSymmetric(pic, 2 * 16, 0, true));
    // The base is black below the glass, a white ray stands above it.
    EXPECT_EQ(PixelAt(pic, 16, 5), 'K');
    EXPECT_EQ(PixelAt(pic, 16, 31), 'W');
}

}  // namespace
