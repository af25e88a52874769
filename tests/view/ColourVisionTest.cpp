// SPDX-License-Identifier: GPL-3.0-or-later
// The board and the panels as people with normal vision and with each dichromacy see them:
// pieces, empty cells and walls apart in lightness alone, each side's own cue on its pieces at
// the smallest and a large cell size, and the counts standing out from both panels.
// With ZYMORA_SHOTS set to a folder, the board as each vision sees it is saved there.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/ColourMeasures.h"
#include "tests/view/PieceCue.h"
#include "tests/view/ViewFixture.h"

namespace {

using colours::kVisions;
using colours::Lightness;
using colours::Seen;

// Two colours this far apart in CIELAB lightness are told apart at a glance without their hue.
constexpr double kLightnessStep = 15.0;

// A game under way on a board with walls: both sides, empty cells and walls side by side.
constexpr const char* kGame = "rr.#..g/r.g#.gg/..g..r./###.###/.r..g../gg.#.r./g..#.rr r";

class ColourVisionTest : public ViewTest {
protected:
    // A cell's centre and a whole piece's radii, as the board paints them.
    static POINTL Centre(int iRow, int iCol)
    {
        return {iCol * iCellXSize + (iCellXSize - 1) / 2, iRow * iCellYSize + (iCellYSize - 1) / 2};
    }
    static LONG Rx() { return static_cast<LONG>(0.85 * ((iCellXSize - 1) / 2)); }
    static LONG Ry() { return static_cast<LONG>(0.85 * ((iCellYSize - 1) / 2)); }

    // Where the board shows a cell's colour: a piece's centre, else just inside the box.
    static POINTL ColourPoint(int iRow, int iCol)
    {
        const int iCode = CellAt(MainBoard, iRow, iCol);
        if (iCode == CELL_RED || iCode == CELL_GREEN)
            return Centre(iRow, iCol);
        return {iCol * iCellXSize + 3, iRow * iCellYSize + 3};
    }

    // Where the board shows the colour of the first cell (from the bottom left) that holds the code.
    static POINTL FirstColourPoint(int iCode)
    {
        for (int iRow = 0; iRow < MainBoard->iRows; iRow++) {
            for (int iCol = 0; iCol < MainBoard->iCols; iCol++) {
                if (CellAt(MainBoard, iRow, iCol) == iCode)
                    return ColourPoint(iRow, iCol);
            }
        }
        ADD_FAILURE() << "no cell holds " << iCode;
        return {0, 0};
    }

    static void SaveAsSeen(const PlatImage& image, const colours::Vision& vision)
    {
        const char* pszFolder = std::getenv("ZYMORA_SHOTS");
        if (pszFolder == nullptr || *pszFolder == 0)
            return;
        PlatImage seen = image;
        for (Rgb& rgb : seen.pixels)
            rgb = Seen(vision, rgb);
        std::string name = vision.pszName;
        std::replace(name.begin(), name.end(), ' ', '-');
        EXPECT_TRUE(PlatSavePng(seen, (std::string(pszFolder) + "/" + name + "-board.png").c_str()));
    }
};

TEST_F(ColourVisionTest, PiecesEmptyCellsAndWallsDifferInLightnessUnderEveryVision)
{
    board = BoardFromText(kGame);
    SizeBoard(350, 350);   // cells of 50
    const PlatImage image = PlatGrabWindow(hBoardWndClient);
    const char* const apszWhat[] = {"red piece", "green piece", "empty cell", "wall"};
    std::vector<Rgb> colours;
    for (const int iCode : {CELL_RED, CELL_GREEN, CELL_EMPTY, CELL_WALL}) {
        const POINTL ptl = FirstColourPoint(iCode);
        colours.push_back(image.At(ptl.x, ptl.y));
    }
    for (const colours::Vision& vision : kVisions) {
        double aL[4];
        for (int i = 0; i < 4; i++)
            aL[i] = Lightness(Seen(vision, colours[i]));
        double dLeast = 100;
        for (int i = 0; i < 4; i++) {
            for (int j = i + 1; j < 4; j++) {
                const double d = std::abs(aL[i] - aL[j]);
                dLeast = std::min(dLeast, d);
                EXPECT_GE(d, kLightnessStep) << vision.pszName << ": " << apszWhat[i] << " and " << apszWhat[j];
            }
        }
        std::printf("%s: L* red %.1f, green %.1f, empty %.1f, wall %.1f; least difference %.1f\n", vision.pszName,
                    aL[0], aL[1], aL[2], aL[3], dLeast);
        SaveAsSeen(image, vision);
    }
}

// The smallest cells the game shows: a 9 by 9 board in the smallest main window, whose board
// gets 60 % of its width and 90 % of its height (LayOut in app/HAND_Client.cpp).
constexpr LONG kSmallestCell = std::min(MIN_CLIENT_CX * 6 / 10, MIN_CLIENT_CY * 9 / 10) / 9;

TEST_F(ColourVisionTest, EachSideCarriesACueOfItsOwnAtTheSmallestAndALargeCellSize)
{
    board = BoardFromText("...../...../...../...../rg... r");
    WinSetWindowPos(hWndFrame, HWND_TOP, 0, 0, 1100, 1000, SWP_SIZE);
    for (const LONG cCell : {kSmallestCell, LONG{150}}) {
        SizeBoard(5 * cCell, 5 * cCell);
        const PlatImage image = PlatGrabWindow(hBoardWndClient);
        ASSERT_EQ(iCellXSize, cCell);
        const CueMarks red = CueOf(image, Centre(0, 0), Rx(), Ry());
        const CueMarks green = CueOf(image, Centre(0, 1), Rx(), Ry());
        EXPECT_GE(CueShare(red, Rx(), Ry()), 0.08) << "red's cue, cells of " << cCell;
        EXPECT_GE(CueShare(green, Rx(), Ry()), 0.08) << "green's cue, cells of " << cCell;
        EXPECT_LE(CueLikeness(red, green), 0.5) << "the two cues look alike, cells of " << cCell;
        std::printf("cells of %ld: the cues cover %.0f %% (red) and %.0f %% (green) of the inner disc, %.0f %% alike\n",
                    static_cast<long>(cCell), 100 * CueShare(red, Rx(), Ry()), 100 * CueShare(green, Rx(), Ry()),
                    100 * CueLikeness(red, green));
    }
}

// The contrast that at least cPixels pixels of the panel's upper half (where the count stands)
// reach against the panel's own colour, as the vision sees both.
double CountContrast(const PlatImage& panel, const colours::Vision& vision, std::size_t cPixels)
{
    const Rgb ground = Seen(vision, panel.At(panel.cx / 2, 2));
    std::vector<double> contrasts;
    for (LONG y = panel.cy / 2; y < panel.cy - 1; y++) {
        for (LONG x = 1; x < panel.cx - 1; x++)
            contrasts.push_back(colours::Contrast(Seen(vision, panel.At(x, y)), ground));
    }
    std::nth_element(contrasts.begin(), contrasts.begin() + static_cast<long>(cPixels - 1), contrasts.end(),
                     std::greater<>());
    return contrasts[cPixels - 1];
}

TEST_F(ColourVisionTest, TheCountsStandOutFromBothPanelsUnderEveryVision)
{
    board = BoardFromText(kGame);
    const PlatImage red = PlatGrabWindow(hRedWndClient);
    const PlatImage green = PlatGrabWindow(hGreenWndClient);
    for (const colours::Vision& vision : kVisions) {
        const double dRed = CountContrast(red, vision, 30), dGreen = CountContrast(green, vision, 30);
        EXPECT_GE(dRed, 4.5) << vision.pszName << ": the red panel's count";
        EXPECT_GE(dGreen, 4.5) << vision.pszName << ": the green panel's count";
        std::printf("%s: the counts %.2f:1 on red, %.2f:1 on green\n", vision.pszName, dRed, dGreen);
    }
}

}  // namespace
