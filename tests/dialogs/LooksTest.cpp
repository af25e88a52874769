// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog as a person sees it under the Qt style the test runs with
// (QT_STYLE_OVERRIDE): the keyboard focus visible on each Tab stop, the size fields' values
// drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "DialogsFixture.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "tests/support/GameSetup.h"

namespace {

double Luminance(Rgb c)
{
    auto channel = [](std::uint8_t v) {
        const double d = v / 255.0;
        return d <= 0.04045 ? d / 12.92 : std::pow((d + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(Rgb a, Rgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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
        for (std::size_t i = 0; i < stops.size(); i++) {
            ASSERT_EQ(FocusId(hwndDlg, stops), stops[i]) << "after " << i << " Tabs";
            const PlatImage image = PlatGrabWindow(hwndDlg);
            const Rgb background = image.At(2, 2);
            for (ULONG id : stops)
                EXPECT_EQ(FramedAlone(image, PosOf(hwndDlg, id), background), id == stops[i])
                    << "control " << id << " with the focus on " << stops[i];
            PlatKeyPress(NULLHANDLE, PlatKey::Tab);
        }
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

}  // namespace
