// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs as a person sees them under the Qt style and palette the test runs with
// (QT_STYLE_OVERRIDE, or a platform theme's): the keyboard focus visible on each Tab stop of
// Options, every radio indicator and spin arrow standing out, the size fields' values drawn,
// and every text standing out from its background in a light and a dark palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "app/Handles.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "tests/support/ColourMeasures.h"
#include "tests/support/GameSetup.h"

namespace {

using colours::Contrast;

bool Same(Rgb a, Rgb b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

SWP PosOf(HWND hwndDlg, ULONG id)
{
    SWP swp{};
    WinQueryWindowPos(WinWindowFromID(hwndDlg, id), &swp);
    return swp;
}

// The outermost two pixels round the control: one colour all round, standing out from the
// dialog's background, is the focus frame.
bool FramedAlone(const PlatImage& image, const SWP& swp, Rgb background)
{
    const Rgb colour = image.At(swp.x, swp.y);
    if (Contrast(colour, background) < 3.0)
        return false;
    for (LONG d = 0; d < 2; d++) {
        for (LONG x = swp.x; x < swp.x + swp.cx; x++) {
            if (!Same(image.At(x, swp.y + d), colour) || !Same(image.At(x, swp.y + swp.cy - 1 - d), colour))
                return false;
        }
        for (LONG y = swp.y; y < swp.y + swp.cy; y++) {
            if (!Same(image.At(swp.x + d, y), colour) || !Same(image.At(swp.x + swp.cx - 1 - d, y), colour))
                return false;
        }
    }
    return true;
}

ULONG FocusId(HWND hwndDlg, const std::vector<ULONG>& ids)
{
    PlatProcessEvents();
    const HWND hwndFocus = WinQueryFocus(HWND_DESKTOP);
    for (ULONG id : ids) {
        if (WinWindowFromID(hwndDlg, id) == hwndFocus)
            return id;
    }
    return 0;
}

// The palette the test runs under, for its figures: the platform theme's, or the style's.
std::string PaletteName()
{
    const auto Env = [](const char* pszName) { const char* psz = std::getenv(pszName); return std::string(psz ? psz : ""); };
    if (!Env("QT_QPA_PLATFORMTHEME").empty())
        return Env("QT_QPA_PLATFORMTHEME") + " " + Env("GTK_THEME");
    return Env("QT_STYLE_OVERRIDE").empty() ? "the default style" : Env("QT_STYLE_OVERRIDE");
}

class LooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpGame({});
        iSearchDepth = 2;
        StartNewGame();
    }
    void TearDown() override { RetireAllSearches(); }
};

TEST_F(LooksTest, TheFocusFrameShowsOnEachTabStopAndOnlyThere)
{
    const std::vector<ULONG> stops = {DID_OK,       DID_CANCEL,   IDC_NORMAL,       IDC_WIDTH,
                                      IDC_HEIGHT,   IDC_STANDARD, IDC_REDHUMAN,     IDC_GREENHUMAN};
    RunDialog(OptionsDlgProc, IDD_OPTIONS, [&](HWND hwndDlg) {
        double dLeast = 99;
        for (std::size_t i = 0; i < stops.size(); i++) {
            ASSERT_EQ(FocusId(hwndDlg, stops), stops[i]) << "after " << i << " Tabs";
            const PlatImage image = PlatGrabWindow(hwndDlg);
            const Rgb background = image.At(2, 2);
            for (ULONG id : stops)
                EXPECT_EQ(FramedAlone(image, PosOf(hwndDlg, id), background), id == stops[i])
                    << "control " << id << " with the focus on " << stops[i];
            const SWP swp = PosOf(hwndDlg, stops[i]);
            dLeast = std::min(dLeast, Contrast(image.At(swp.x, swp.y), background));
            PlatKeyPress(NULLHANDLE, PlatKey::Tab);
        }
        std::printf("%s: the focus frame %.2f:1 at least\n", PaletteName().c_str(), dLeast);
        PlatKeyPress(NULLHANDLE, PlatKey::Escape);
    });
}

// The most common colour of a rectangle of the image: what a control is drawn on.
Rgb MostCommon(const PlatImage& image, const RECTL& rcl)
{
    std::map<std::uint32_t, int> counts;
    auto key = [](Rgb c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; };
    for (LONG y = rcl.yBottom; y < rcl.yTop; y++) {
        for (LONG x = rcl.xLeft; x < rcl.xRight; x++)
            counts[key(image.At(x, y))]++;
    }
    const auto itMost = std::max_element(counts.begin(), counts.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return itMost == counts.end() ? Rgb{} : Rgb{static_cast<std::uint8_t>(itMost->first >> 16),
                                               static_cast<std::uint8_t>(itMost->first >> 8),
                                               static_cast<std::uint8_t>(itMost->first)};
}

// The contrast that at least cPixels pixels of the rectangle reach against what lies under
// them (the cPixels-th highest), so that a few dark pixels of a smoothed edge do not pass for
// a whole ring.
double ReachedContrast(const PlatImage& image, const RECTL& rcl, const std::function<Rgb(LONG, LONG)>& fnUnder,
                       std::size_t cPixels)
{
    std::vector<double> contrasts;
    for (LONG y = rcl.yBottom; y < rcl.yTop; y++) {
        for (LONG x = rcl.xLeft; x < rcl.xRight; x++)
            contrasts.push_back(Contrast(image.At(x, y), fnUnder(x, y)));
    }
    if (contrasts.size() < cPixels || cPixels == 0)
        return 1.0;
    std::nth_element(contrasts.begin(), contrasts.begin() + static_cast<long>(cPixels - 1), contrasts.end(),
                     std::greater<>());
    return contrasts[cPixels - 1];
}

RECTL InDialog(HWND hwndDlg, ULONG id, RECTL rcl)
{
    const SWP swp = PosOf(hwndDlg, id);
    return {rcl.xLeft + swp.x, rcl.yBottom + swp.y, rcl.xRight + swp.x, rcl.yTop + swp.y};
}

constexpr ULONG kRadios[] = {IDC_EASY,     IDC_NORMAL,      IDC_PAINFUL,       IDC_STANDARD,      IDC_COURTYARD,
                             IDC_ARENA,    IDC_PASTURES,    IDC_REDHUMAN,      IDC_REDCOMPUTER,   IDC_GREENHUMAN,
                             IDC_GREENCOMPUTER};

// Each radio button's indicator, unchecked and checked, stands out from what the button is
// drawn on (its ring at least 3:1 over two of its widths in pixels), and checking it shows
// (a mark at least 3:1 against the unchecked look over one width in pixels).
TEST_F(LooksTest, EveryRadioIndicatorStandsOutCheckedAndUnchecked)
{
    RunDialog(OptionsDlgProc, IDD_OPTIONS, [&](HWND hwndDlg) {
        double dRing = 99, dMark = 99;
        for (ULONG id : kRadios) {
            const HWND hwnd = WinWindowFromID(hwndDlg, id);
            const bool bWas = WinSendMsg(hwnd, BM_QUERYCHECK, 0, 0) != 0;
            const RECTL rclIndicator = InDialog(hwndDlg, id, PlatRadioIndicator(hwnd));
            const LONG cx = rclIndicator.xRight - rclIndicator.xLeft;
            ASSERT_GE(cx, 6) << "radio " << id;
            PlatImage look[2];
            for (const bool bChecked : {false, true}) {
                WinSendMsg(hwnd, BM_SETCHECK, MPFROMSHORT(bChecked ? 1 : 0), 0);
                look[bChecked ? 1 : 0] = PlatGrabWindow(hwndDlg);
            }
            WinSendMsg(hwnd, BM_SETCHECK, MPFROMSHORT(bWas ? 1 : 0), 0);
            SWP swp = PosOf(hwndDlg, id);
            const Rgb ground = MostCommon(look[0], {swp.x, swp.y, swp.x + swp.cx, swp.y + swp.cy});
            const auto Ground = [&](LONG, LONG) { return ground; };
            const auto Unchecked = [&](LONG x, LONG y) { return look[0].At(x, y); };
            const std::size_t cRing = static_cast<std::size_t>(2 * cx);
            for (int i = 0; i < 2; i++) {
                const double d = ReachedContrast(look[i], rclIndicator, Ground, cRing);
                dRing = std::min(dRing, d);
                EXPECT_GE(d, 3.0) << "radio " << id << (i ? " checked" : " unchecked");
            }
            const double d = ReachedContrast(look[1], rclIndicator, Unchecked, static_cast<std::size_t>(cx));
            dMark = std::min(dMark, d);
            EXPECT_GE(d, 3.0) << "radio " << id << ": checked looks like unchecked";
        }
        std::printf("%s: radio rings %.2f:1 at least, the checked mark %.2f:1\n", PaletteName().c_str(), dRing, dMark);
        PlatKeyPress(NULLHANDLE, PlatKey::Escape);
    });
}

// The size fields' arrows stand out from the arrow buttons they are drawn on.
TEST_F(LooksTest, EverySpinArrowStandsOut)
{
    RunDialog(OptionsDlgProc, IDD_OPTIONS, [&](HWND hwndDlg) {
        const PlatImage image = PlatGrabWindow(hwndDlg);
        double dLeast = 99;
        for (ULONG id : {IDC_WIDTH, IDC_HEIGHT}) {
            for (const int iStep : {1, -1}) {
                const RECTL rcl = InDialog(hwndDlg, id, PlatSpinArrow(WinWindowFromID(hwndDlg, id), iStep));
                ASSERT_GE(rcl.xRight - rcl.xLeft, 4) << "field " << id;
                const Rgb face = MostCommon(image, rcl);
                const double d = ReachedContrast(image, rcl, [&](LONG, LONG) { return face; }, 4);
                dLeast = std::min(dLeast, d);
                EXPECT_GE(d, 3.0) << "field " << id << (iStep > 0 ? " up" : " down");
            }
        }
        std::printf("%s: spin arrows %.2f:1 at least\n", PaletteName().c_str(), dLeast);
        PlatKeyPress(NULLHANDLE, PlatKey::Escape);
    });
}

// The field's pixels change with its value: the digit is drawn whole, not hidden by the arrows.
TEST_F(LooksTest, TheSizeFieldsShowTheirValues)
{
    RunDialog(OptionsDlgProc, IDD_OPTIONS, [&](HWND hwndDlg) {
        for (ULONG id : {IDC_WIDTH, IDC_HEIGHT}) {
            const SWP swp = PosOf(hwndDlg, id);
            std::vector<std::vector<Rgb>> seen;
            for (LONG lValue : {6, 8}) {   // neither at a limit: both arrows look the same
                WinSendDlgItemMsg(hwndDlg, id, SPBM_SETCURRENTVALUE, MPFROMLONG(lValue), 0);
                const PlatImage image = PlatGrabWindow(hwndDlg);
                std::vector<Rgb> pixels;
                for (LONG y = swp.y; y < swp.y + swp.cy; y++) {
                    for (LONG x = swp.x; x < swp.x + swp.cx; x++)
                        pixels.push_back(image.At(x, y));
                }
                seen.push_back(pixels);
            }
            // Where "6" and "8" differ: most of a digit's width, not a sliver at the field's edge.
            LONG xMin = swp.cx, xMax = -1;
            for (std::size_t i = 0; i < seen[0].size(); i++) {
                if (!Same(seen[0][i], seen[1][i])) {
                    xMin = std::min(xMin, static_cast<LONG>(i % swp.cx));
                    xMax = std::max(xMax, static_cast<LONG>(i % swp.cx));
                }
            }
            EXPECT_GE(xMax - xMin + 1, 4) << "field " << id << " shows its value in a strip of " << xMax - xMin + 1
                                          << " pixels";
        }
        PlatKeyPress(NULLHANDLE, PlatKey::Escape);
    });
}

// The most common colour of a rectangle of the image (its background), and the largest
// contrast any pixel there has with it (the cores of the text's letters).
double TextContrast(const PlatImage& image, LONG x0, LONG y0, LONG cx, LONG cy)
{
    const Rgb background = MostCommon(image, {x0, y0, x0 + cx, y0 + cy});
    double dBest = 1.0;
    for (LONG y = y0; y < y0 + cy; y++) {
        for (LONG x = x0; x < x0 + cx; x++)
            dBest = std::max(dBest, Contrast(image.At(x, y), background));
    }
    return dBest;
}

class PaletteTest : public LooksTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override
    {
        PlatUseDarkPalette(false);
        LooksTest::TearDown();
    }
};

// The help page (here the error page: no help file in a fresh folder) and the about texts.
TEST_P(PaletteTest, EveryTextStandsOutFromItsBackground)
{
    PlatUseDarkPalette(GetParam());
    const std::filesystem::path oldDir = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    OpenHelpWindow();
    std::filesystem::current_path(oldDir);
    const ULONG ulPage = static_cast<ULONG>(WinSendMsg(hWndNotebook, BKM_QUERYPAGEID, 0, BKA_FIRST));
    const HWND hwndPage = static_cast<HWND>(WinSendMsg(hWndNotebook, BKM_QUERYPAGEWINDOWHWND, ulPage, 0));
    const PlatImage page = PlatGrabWindow(hwndPage);
    ASSERT_GT(page.cx, 20);
    // Its first line, left of the scroll bar.
    EXPECT_GE(TextContrast(page, 2, page.cy - 24, page.cx - 40, 22), 4.5) << "the help page";
    WinSendMsg(hWndHelp, WM_CLOSE, 0, 0);

    RunDialog(AboutDlgProc, IDD_ABOUT, [](HWND hwndDlg) {
        const PlatImage image = PlatGrabWindow(hwndDlg);
        SWP swp{};
        WinQueryWindowPos(WinWindowFromID(hwndDlg, DID_OK), &swp);
        EXPECT_GE(TextContrast(image, swp.x + 4, swp.y + 4, swp.cx - 8, swp.cy - 8), 4.5) << "OK";
        // The centred texts: the upper half of the dialog, clear of the icons.
        EXPECT_GE(TextContrast(image, image.cx / 4, image.cy / 2, image.cx / 2, image.cy / 3), 4.5) << "the texts";
        PlatKeyPress(NULLHANDLE, PlatKey::Escape);
    });
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, PaletteTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Dark" : "Light"; });

// The counts are black on the panels' own colours; the walls stay darker than either side.
TEST(ScreenColours, TheCountsStandOutAndTheSidesAndWallsDifferInLightness)
{
    const Rgb black = RgbFromColourIndex(CLR_BLACK);
    const Rgb red = RgbFromColourIndex(CLR_RED), green = RgbFromColourIndex(CLR_GREEN);
    const Rgb wall = RgbFromColourIndex(CLR_DARKYELLOW);
    EXPECT_GE(Contrast(black, red), 4.5);
    EXPECT_GE(Contrast(black, green), 4.5);
    EXPECT_GE(Contrast(red, green), 1.5) << "red and green told apart by lightness alone";
    EXPECT_GE(Contrast(red, wall), 1.5) << "the walls told from red by lightness alone";
    EXPECT_GE(Contrast(green, wall), 1.5);
}

}  // namespace
