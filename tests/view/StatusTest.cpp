// SPDX-License-Identifier: GPL-3.0-or-later
// The status panels: background, the turn picture's place, and the piece count.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "dialogs/Resources.h"
#include "tests/view/ViewFixture.h"

namespace {

// Searches the program's own resource table and returns a pointer into it, so the caller frees
// nothing. A missing id gives null, which the tests check with ASSERT_NE before they use the
// result.
const PictureDef* FindPicture(ULONG id)
{
    const ResourceSet& set = ProgramResources();
    for (std::uint32_t i = 0; i < set.cPictures; i++)
        if (set.pPictures[i].type == RT_BITMAP && set.pPictures[i].id == id)
            return &set.pPictures[i];
    return nullptr;
}

// How many pixels of the picture, placed with its lower-left corner at (x, y), the panel
// shows differently from the picture itself; pixels off the panel are not compared.
int PictureMismatches(const PlatImage& image, const PictureDef& picture, LONG x, LONG y)
{
    int cMismatches = 0;
    for (LONG py = 0; py < picture.cy; py++) {
        // Picture rows are stored top first while window y grows upward, so the row index is
        // turned round: in a picture of 32 rows, py 0 reads row 31.
        const char* pszRow = picture.apszRows[picture.cy - 1 - py];
        for (LONG px = 0; px < picture.cx; px++) {
            LONG lColour = 0;
            // Characters that stand for no colour are skipped like pixels off the sides. A result
            // of 0 can therefore mean that little was compared, which is why some tests also
            // expect mismatches one pixel further right.
            if (x + px < 0 || x + px >= image.cx || !ColourIndexFromPictureChar(pszRow[px], &lColour))
                continue;
            cMismatches += SameRgb(image.At(x + px, y + py), RgbFromColourIndex(lColour)) ? 0 : 1;
        }
    }
    return cMismatches;
}

// Pixels that differ from the panel colour between two heights, the outline left out.
int CountForeign(const PlatImage& image, LONG lPanel, LONG yFrom, LONG yTo)
{
    int c = 0;
    // yTo is exclusive, and the caller keeps the outline's bottom row out by starting at 1: a
    // range of 1 to 60 looks at rows 1 to 59.
    for (LONG y = yFrom; y < yTo; y++)
        for (LONG x = 1; x < image.cx - 1; x++)
            c += SameRgb(image.At(x, y), Colour(lPanel)) ? 0 : 1;
    return c;
}

// The count as text, drawn by the test itself like a panel of 100 by 300 would, for
// comparison: a third of the width high.
char szReference[16];
// The window procedure's signature is fixed, so the text and the background reach it through these
// two variables. They must be set before the reference window paints.
LONG lReferenceBackground = CLR_RED;
MRESULT ReferenceWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_PAINT) {
        const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
        RECTL rcl = {0, 0, 0, 0};
        WinQueryWindowRect(hwnd, &rcl);
        WinFillRect(hps, &rcl, lReferenceBackground);
        // Only the top edge moves: for a height of 300 it becomes 300 * 5 / 8 = 187, and the text
        // hangs down from there.
        rcl.yTop = (rcl.yTop + rcl.yBottom) * 5 / 8;
        // 33 is a third of the reference's width of 100, rounded down, given as a fixed-point
        // number.
        const SIZEF sizfx = {MAKEFIXED(33, 0), MAKEFIXED(33, 0)};
        GpiSetCharBox(hps, &sizfx);
        WinDrawText(hps, -1, szReference, &rcl, CLR_BLACK, CLR_CYAN, DT_CENTER);
        WinEndPaint(hps);
        return 0;
    }
    if (msg == WM_ERASEBACKGROUND)
        return 1;
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Starts every test with two pieces a side, red to move and green played by the computer. The
// tests then change the global board and call Repaint(), since writing to the board redraws
// nothing by itself.
class StatusTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        board = BoardFromText("r.....g/......./......./......./......./......./g.....r r");
        iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
        Repaint();
    }

    static void Repaint()
    {
        WinInvalidateRect(hRedWndClient, nullptr, FALSE);
        WinInvalidateRect(hGreenWndClient, nullptr, FALSE);
        Settle();
    }

    // The count's pixels: the panel's rows above the picture, as a set of dark pixels.
    static std::vector<bool> TextMask(const PlatImage& image)
    {
        std::vector<bool> mask;
        // Starting at row 60 leaves out the picture and the lower band. The mask is one flat list,
        // so two masks compare sensibly only for panels of equal size; 100 by 300 gives 239 rows
        // of 98 pixels.
        for (LONG y = 60; y < image.cy - 1; y++)
            for (LONG x = 1; x < image.cx - 1; x++) {
                const Rgb rgb = image.At(x, y);
                // Black text sums to 0, while a full red or green background sums to 255 and the
                // white band to 765, so neither counts as dark.
                mask.push_back(rgb.r + rgb.g + rgb.b < 120);
            }
        return mask;
    }

    // The background should match the panel's, because smoothed glyph edges blend into it and
    // could fall on the other side of the darkness limit.
    static std::vector<bool> ReferenceMask(const char* pszText, LONG lBackground = CLR_RED)
    {
        const LONG cx = 100;
        const LONG cy = 300;
        std::snprintf(szReference, sizeof szReference, "%s", pszText);
        lReferenceBackground = lBackground;
        WinRegisterClass(hab, "TESTREFERENCE", ReferenceWndProc, CS_SIZEREDRAW, 0);
        HWND hwndClient = NULLHANDLE;
        ULONG fl = 0;
        const HWND hwndFrame = WinCreateStdWindow(hWndClient, 0, &fl, "TESTREFERENCE", nullptr, 0, NULLHANDLE, 0, &hwndClient);
        WinSetWindowPos(hwndFrame, HWND_TOP, 350, 20, cx, cy, SWP_SIZE | SWP_MOVE | SWP_SHOW);
        // The grab has to come before the window is destroyed; the mask is a copy that outlives
        // it.
        const std::vector<bool> mask = TextMask(PlatGrabWindow(hwndClient));
        WinDestroyWindow(hwndFrame);
        return mask;
    }
};

TEST_F(StatusTest, PanelOfTheSideToMoveShowsItsPlayersPicture)
{
    const PictureDef* pHuman = FindPicture(IDB_REDHUMAN);
    ASSERT_NE(pHuman, nullptr);
    const PlatImage red = PlatGrabWindow(hRedWndClient);
    ASSERT_EQ(red.cx, 100);
    // The left edge is (100 - 32) / 2 = 34 for a picture 32 pixels wide.
    EXPECT_EQ(PictureMismatches(red, *pHuman, 34, 15), 0);
    EXPECT_GT(PictureMismatches(red, *pHuman, 35, 15), 0);   // the check can tell a shift
    EXPECT_TRUE(SameRgb(red.At(0, 0), Colour(CLR_BLACK)));
    EXPECT_TRUE(SameRgb(red.At(99, 299), Colour(CLR_BLACK)));
    EXPECT_TRUE(SameRgb(red.At(12, 12), Colour(CLR_RED))) << "inside the band of the side to move";

    const PlatImage green = PlatGrabWindow(hGreenWndClient);
    // White band pixels would count as foreign too, so 0 shows that both the picture and the band
    // are absent.
    EXPECT_EQ(CountForeign(green, CLR_GREEN, 1, 60), 0);      // not green's turn: no picture

    board.iToMove = CELL_GREEN;
    Repaint();
    const PictureDef* pComputer = FindPicture(IDB_GREENCOMPUTER);
    ASSERT_NE(pComputer, nullptr);
    EXPECT_EQ(PictureMismatches(PlatGrabWindow(hGreenWndClient), *pComputer, 34, 15), 0);
    EXPECT_EQ(CountForeign(PlatGrabWindow(hRedWndClient), CLR_RED, 1, 60), 0);
}

// Whether the panel shows the band of the side to move: white all round inside its outline,
// on each of the four sides.
bool Banded(HWND hwnd, LONG lPanel)
{
    const PlatImage image = PlatGrabWindow(hwnd);
    const LONG cx = image.cx, cy = image.cy;
    int cWhite = 0;
    // Samples the middle of each side, three pixels in from the edge: on 100 by 300 these are (3,
    // 150), (96, 150), (50, 3) and (50, 296).
    for (const POINTL ptl : {POINTL{3, cy / 2}, POINTL{cx - 4, cy / 2}, POINTL{cx / 2, 3}, POINTL{cx / 2, cy - 4}}) {
        if (SameRgb(image.At(ptl.x, ptl.y), Colour(CLR_WHITE)))
            cWhite++;
        else
            EXPECT_TRUE(SameRgb(image.At(ptl.x, ptl.y), Colour(lPanel))) << ptl.x << ", " << ptl.y;
    }
    EXPECT_TRUE(cWhite == 0 || cWhite == 4) << "all round or not at all: " << cWhite;
    return cWhite == 4;
}

TEST_F(StatusTest, TheBandMarksThePanelOfTheSideToMoveUntilTheEnd)
{
    struct Case {
        const char* pszWhen;
        int iToMove;
        int bFinished;
        bool bRedBanded, bGreenBanded;
    };
    const Case cases[] = {{"red to move", CELL_RED, 0, true, false},
                          {"green to move", CELL_GREEN, 0, false, true},
                          {"the game over", CELL_GREEN, 1, false, false}};
    // The last case leaves green to move, so it shows that a finished game overrides the side to
    // move.
    for (const Case& c : cases) {
        board.iToMove = c.iToMove;
        board.bFinished = c.bFinished;
        Repaint();
        EXPECT_EQ(Banded(hRedWndClient, CLR_RED), c.bRedBanded) << c.pszWhen;
        EXPECT_EQ(Banded(hGreenWndClient, CLR_GREEN), c.bGreenBanded) << c.pszWhen;
    }
    // The band keeps clear of the picture, whatever the panel's width.
    board.iToMove = CELL_RED;
    // The loop above ends with a finished game, which would hide both band and picture.
    board.bFinished = 0;
    const PictureDef* pHuman = FindPicture(IDB_REDHUMAN);
    ASSERT_NE(pHuman, nullptr);
    for (const LONG cx : {54L, 100L, 300L}) {
        SizePanels(cx, 300);
        Repaint();
        EXPECT_TRUE(Banded(hRedWndClient, CLR_RED)) << cx;
        EXPECT_EQ(PictureMismatches(PlatGrabWindow(hRedWndClient), *pHuman, (cx - 32) / 2, 15), 0) << cx;
    }
}

TEST_F(StatusTest, NarrowPanelPlacesThePictureRoundedDown)
{
    const PictureDef* pHuman = FindPicture(IDB_REDHUMAN);
    ASSERT_NE(pHuman, nullptr);
    // x is (cx - 32) / 2 rounded down, not towards zero: 31 gives -0.5 and so -1, where plain
    // integer division would give 0. Likewise 33 gives 0 and 101 gives 34.
    const struct {
        LONG cx, x;
    } cases[] = {{30, -1}, {31, -1}, {33, 0}, {101, 34}};
    for (const auto& c : cases) {
        SizePanels(c.cx, 300);
        Settle();
        const PlatImage red = PlatGrabWindow(hRedWndClient);
        ASSERT_EQ(red.cx, c.cx);
        EXPECT_EQ(PictureMismatches(red, *pHuman, c.x, 15), 0) << c.cx;
        EXPECT_GT(PictureMismatches(red, *pHuman, c.x + 1, 15), 0) << c.cx;
    }
}

TEST_F(StatusTest, FinishedGameShowsNoPicture)
{
    board.bFinished = 1;
    Repaint();
    EXPECT_EQ(CountForeign(PlatGrabWindow(hRedWndClient), CLR_RED, 1, 60), 0);
    EXPECT_EQ(CountForeign(PlatGrabWindow(hGreenWndClient), CLR_GREEN, 1, 60), 0);
}

TEST_F(StatusTest, CountIsTheColoursPiecesCentredFiveEighthsUp)
{
    const std::vector<bool> two = TextMask(PlatGrabWindow(hRedWndClient));
    EXPECT_EQ(two, ReferenceMask("2"));
    EXPECT_NE(two, ReferenceMask("3"));

    // The text's top is at 187 and it is centred: dark pixels only below that line.
    const PlatImage red = PlatGrabWindow(hRedWndClient);
    int cAbove = 0;
    int cBelow = 0;
    // Both limits start outside the scanned columns, so the first dark pixel sets them. With no
    // dark pixel their middle would be 49.5 and pass the centring check, so the check on cBelow is
    // needed as well.
    LONG xMin = 100;
    LONG xMax = -1;
    for (LONG y = 60; y < 299; y++)
        for (LONG x = 1; x < 99; x++) {
            const Rgb rgb = red.At(x, y);
            if (rgb.r + rgb.g + rgb.b >= 120)
                continue;
            (y >= 188 ? cAbove : cBelow)++;
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
        }
    EXPECT_EQ(cAbove, 0);
    EXPECT_GT(cBelow, 0);
    // The tolerance leaves room for a glyph that does not sit evenly within its own advance width.
    EXPECT_NEAR((xMin + xMax) / 2.0, 50.0, 3.0);

    // A colour without pieces shows 0, and a count can take two digits.
    board = BoardFromText("rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrr# r");
    Repaint();
    EXPECT_EQ(TextMask(PlatGrabWindow(hGreenWndClient)), ReferenceMask("0", CLR_GREEN));
    // The 49 cells less the one wall leave 48 red pieces.
    EXPECT_EQ(TextMask(PlatGrabWindow(hRedWndClient)), ReferenceMask("48"));
}

// The digits' height in a panel: the rows between the lowest and the highest dark pixel.
LONG DigitHeight(const PlatImage& image, LONG* pyTop)
{
    // If no dark pixel is found, the height comes out as minus the panel's height and the top as
    // -1, which fails the callers' lower bounds.
    LONG yLow = image.cy, yHigh = -1;
    for (LONG y = 60; y < image.cy - 1; y++)
        for (LONG x = 1; x < image.cx - 1; x++) {
            const Rgb rgb = image.At(x, y);
            if (rgb.r + rgb.g + rgb.b < 120) {
                yLow = std::min(yLow, y);
                yHigh = std::max(yHigh, y);
            }
        }
    *pyTop = yHigh;
    return yHigh - yLow + 1;
}

TEST_F(StatusTest, CountGrowsWithThePanelItsTopOnTheFiveEighthsLine)
{
    std::vector<LONG> heights;
    for (const auto& [cx, cy] : {std::pair<LONG, LONG>{100, 300}, std::pair<LONG, LONG>{200, 600}}) {
        SizePanels(cx, cy);
        Repaint();
        LONG yTop = 0;
        heights.push_back(DigitHeight(PlatGrabWindow(hRedWndClient), &yTop));
        EXPECT_LT(yTop, cy * 5 / 8) << cx << " by " << cy;
        // For 300 high the top must lie from 187 - 12 = 175 to 186, for 600 high from 375 - 25 =
        // 350 to 374. The slack covers the space above the digits within their line.
        EXPECT_GE(yTop, cy * 5 / 8 - cy / 8 / 3) << cx << " by " << cy << ": the top stays near the line";
    }
    SizePanels(100, 300);
    EXPECT_GE(heights[0], 18) << "a third of the width, 33 pixels high with its line's spacing";
    // Asks for one and a half times the height, not double, so that font rounding does not fail
    // the test: 18 rows would need at least 27.
    EXPECT_GE(heights[1], heights[0] * 3 / 2) << "twice the panel, a larger count";
}

}  // namespace
