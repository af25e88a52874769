// SPDX-License-Identifier: GPL-3.0-or-later
// The icons and the panel bitmaps: opaque where they must be, the grid, one picture on both colours.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/Ids.h"
#include "tests/resources/Pictures.h"

namespace {

// The pictures are read as rows of letters, one letter a pixel, with '.' for a clear one and y
// counted from the bottom in PixelAt. Letters joins the rows, so that a search can tell whether a
// colour occurs anywhere; single pixels are checked where the place matters. OnGrid works out the
// board icons' grid by formula, and both grid tests compare against it. The bitmap test holds the
// red and green versions of a picture against each other.
std::string Letters(const PictureDef& pic)
{
    std::string s;
    for (std::int32_t y = 0; y < pic.cy; ++y) s += pic.apszRows[y];
    return s;
}

// The width selects the picture where one identifier is checked at two sizes.
struct Framed {
    std::uint32_t id;
    std::int32_t cx;
    const char* pszMustHave;   // colours the subject is drawn in
};

TEST(Icons, FramedIconsAreOpaqueYellowSquaresWithABlackFrame)
{
    for (const Framed& f : {Framed{ID_MAINWND, 32, "RG"}, Framed{ID_MAINWND, 16, "RG"}, Framed{ID_HELPWND, 32, "RGWK"},
                            Framed{ID_HELPWND, 16, "RGWK"}, Framed{IDI_RED, 32, "RcBC"}, Framed{IDI_GREEN, 32, "grBC"}}) {
        const PictureDef* pPic = FindPictureDef(RT_POINTER, f.id, f.cx);
        ASSERT_NE(pPic, nullptr) << f.id << " at " << f.cx;
        const PictureDef& pic = *pPic;
        const std::string s = Letters(pic);
        EXPECT_EQ(s.find('.'), std::string::npos) << f.id << " at " << f.cx << " is opaque";
        int cYellow = 0, cRing = 0;
        for (std::int32_t i = 0; i < pic.cx; ++i) {
            // One index walks all four edges at once, which relies on the picture being square.
            for (auto [x, y] : {std::pair{i, 0}, std::pair{i, pic.cy - 1}, std::pair{0, i}, std::pair{pic.cx - 1, i}}) {
                EXPECT_EQ(PixelAt(pic, x, y), 'K') << f.id << " frame at " << x << ", " << y;
            }
            // The ring just inside the frame, where the subject may cover some pixels, so more
            // than half yellow is enough. At 32 pixels that is 30 steps of 4 probes, 120 in all,
            // of which 61 must be yellow. The ring's corners are counted twice.
            if (i > 0 && i < pic.cx - 1) {
                for (auto [x, y] : {std::pair{i, 1}, std::pair{i, pic.cy - 2}, std::pair{1, i}, std::pair{pic.cx - 2, i}}) {
                    cYellow += PixelAt(pic, x, y) == 'Y';
                    ++cRing;
                }
            }
        }
        EXPECT_GT(cYellow * 2, cRing) << f.id << " is a yellow square";
        for (const char* pch = f.pszMustHave; *pch; ++pch) {
            EXPECT_NE(s.find(*pch), std::string::npos) << f.id << " at " << f.cx << " has no '" << *pch << "'";
        }
    }
}

// 2-pixel frame, 1-pixel lines, 3 by 3 cells, over all but the leftmost column and bottom row.
bool OnGrid(std::int32_t x, std::int32_t y)
{
    if (x == 0 || y == 0) return false;
    const std::int32_t u = x - 1, v = 31 - y;   // from the grid's upper-left corner
    // Along one axis 0, 1, 29 and 30 are frame. Between them a line follows every three cell
    // pixels: 2, 3 and 4 are clear, 5 is a line, and so on to 25. Seven cells of 3, six lines and
    // 4 frame pixels fill the 31.
    auto line = [](std::int32_t w) { return w < 2 || w > 28 || (w - 2) % 4 == 3; };
    return line(u) || line(v);
}

TEST(Icons, BoardSizeIsTheBlackSevenBySevenGrid)
{
    const PictureDef* pPic = FindPictureDef(RT_POINTER, IDI_BOARDSIZE);
    ASSERT_NE(pPic, nullptr);
    int cClearCells = 0;
    for (std::int32_t y = 0; y < 32; ++y) {
        for (std::int32_t x = 0; x < 32; ++x) {
            EXPECT_EQ(PixelAt(*pPic, x, y), OnGrid(x, y) ? 'K' : '.') << x << ", " << y;
            cClearCells += x > 0 && y > 0 && !OnGrid(x, y);
        }
    }
    // Checks the formula itself, since the comparison above would accept a wrong grid drawn the
    // same way: 49 cells of 9 pixels make 441.
    EXPECT_EQ(cClearCells, 49 * 9);
}

TEST(Icons, BoardTypeIconsShareTheGrid)
{
    for (std::uint32_t id : {IDI_STANDARD, IDI_COURTYARD, IDI_ARENA, IDI_PASTURES}) {
        const PictureDef* pPic = FindPictureDef(RT_POINTER, id);
        ASSERT_NE(pPic, nullptr) << id;
        for (std::int32_t y = 0; y < 32; ++y) {
            for (std::int32_t x = 0; x < 32; ++x) {
                // Only the grid and the clear outer edge are compared, as the cells' contents
                // differ from one board type to the next.
                if (OnGrid(x, y)) {
                    EXPECT_EQ(PixelAt(*pPic, x, y), 'K') << id << " at " << x << ", " << y;
                }
                if (x == 0 || y == 0) {
                    EXPECT_EQ(PixelAt(*pPic, x, y), '.') << id << " at " << x << ", " << y;
                }
            }
        }
    }
}

struct Pair {
    std::uint32_t idRed, idGreen;
    const char* pszMustHave;
};

TEST(Bitmaps, OpaqueAndTheSamePictureOnRedAndOnGreen)
{
    for (const Pair& p : {Pair{IDB_REDHUMAN, IDB_GREENHUMAN, "WLY"}, Pair{IDB_REDCOMPUTER, IDB_GREENCOMPUTER, "LDWYK"}}) {
        const PictureDef* pRed = FindPictureDef(RT_BITMAP, p.idRed);
        const PictureDef* pGreen = FindPictureDef(RT_BITMAP, p.idGreen);
        ASSERT_NE(pRed, nullptr);
        ASSERT_NE(pGreen, nullptr);
        int cBackground = 0;
        for (std::int32_t y = 0; y < 32; ++y) {
            for (std::int32_t x = 0; x < 32; ++x) {
                const char chRed = PixelAt(*pRed, x, y), chGreen = PixelAt(*pGreen, x, y);
                EXPECT_NE(chRed, '.') << p.idRed << " at " << x << ", " << y;
                // Red against green is the one difference allowed, so the pixels that differ are
                // the background.
                if (chRed != chGreen) {
                    EXPECT_TRUE(chRed == 'R' && chGreen == 'G') << x << ", " << y << " differs beyond the background";
                    ++cBackground;
                }
            }
        }
        // Guards against two pictures that pass by being alike: more than 100 of the 1024 pixels
        // have to change colour.
        EXPECT_GT(cBackground, 100) << p.idRed;
        for (auto [x, y] : {std::pair{0, 0}, std::pair{31, 0}, std::pair{0, 31}, std::pair{31, 31}}) {
            EXPECT_EQ(PixelAt(*pRed, x, y), 'R') << p.idRed << " corner " << x << ", " << y;
        }
        // The red picture stands for both, because the loop above has shown that the green one
        // differs only in its background.
        const std::string s = Letters(*pRed);
        for (const char* pch = p.pszMustHave; *pch; ++pch) {
            EXPECT_NE(s.find(*pch), std::string::npos) << p.idRed << " has no '" << *pch << "'";
        }
    }
}

}  // namespace
