// SPDX-License-Identifier: GPL-3.0-or-later
// The controls inside a dialog: automatic radio groups, the read-only spin button, icons.
#include <algorithm>
#include <array>
#include <map>

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "Harness.h"
#include "dialogs/Ids.h"
#include "tests/support/ColourMeasures.h"

namespace {

using namespace harness;

// Small dialog templates are built in memory and run through RunTemplate, whose callback gets the
// live dialog, drives its controls and ends by dismissing it. Radio buttons and the spin button
// are driven by messages, mouse presses or Qt key events, and their state is read back by message.
// The icon tests compare a grabbed image of the control with the picture itself; the grab counts
// rows from the bottom and the picture from the top, so they flip the row. The palette outlives a
// dialog, so the test that darkens it sets it back.
constexpr ULONG RADIO = BS_AUTORADIOBUTTON | WS_VISIBLE;
// WS_GROUP makes each box start a new group, which runs until the next item with that style. RADIO
// lacks it, so a plain radio button joins the group before it.
constexpr ULONG GROUPBOX = SS_GROUPBOX | WS_GROUP | WS_VISIBLE;

// Groups: 11-13 after the first box, 21-22 after the second, 31-32 from a radio with WS_GROUP.
const DlgItemDef kRadioItems[] = {
    {WC_STATIC, NOID, 5, 60, 90, 38, GROUPBOX, "One", 0},
    {WC_BUTTON, 11, 10, 84, 60, 10, RADIO, "A", 0},
    {WC_BUTTON, 12, 10, 74, 60, 10, RADIO, "B", 0},
    {WC_BUTTON, 13, 10, 64, 60, 10, RADIO, "C", 0},
    {WC_STATIC, NOID, 5, 30, 90, 28, GROUPBOX, "Two", 0},
    {WC_BUTTON, 21, 10, 42, 60, 10, RADIO, "D", 0},
    {WC_BUTTON, 22, 10, 32, 60, 10, RADIO, "E", 0},
    {WC_BUTTON, 31, 10, 15, 40, 10, RADIO | WS_GROUP, "F", 0},
    {WC_BUTTON, 32, 50, 15, 40, 10, RADIO, "G", 0},
};
// The 9 is the number of rows in kRadioItems and has to change with them.
const DlgTemplateDef kRadioDialog = {IDD_TEST, "Radio", 100, 100, DLG_FRAME, FCF_TITLEBAR, kRadioItems, 9};

// The ids come back in the order of this list, which the tests rely on when they compare whole
// vectors. A radio button added to the template must be added here too, or its state goes unseen.
std::vector<ULONG> CheckedOf(HWND hwndDlg)
{
    std::vector<ULONG> ids;
    for (ULONG id : {11u, 12u, 13u, 21u, 22u, 31u, 32u}) {
        if (WinSendDlgItemMsg(hwndDlg, id, BM_QUERYCHECK, 0, 0) != 0)
            ids.push_back(id);
    }
    return ids;
}

// Press and release fall on the same point, 5 pixels from the left edge at half the height, so
// that they make one click.
void ClickWithMouse(HWND hwnd)
{
    const SWP swp = PosOf(hwnd);
    PlatMouseDown(hwnd, 5, swp.cy / 2);
    PlatMouseUp(hwnd, 5, swp.cy / 2);
}

class ControlsTest : public DialogsLayer {};

TEST_F(ControlsTest, AutomaticRadioButtonsKeepTheirGroupExclusive)
{
    RunTemplate(kRadioDialog, [](HWND hwndDlg) {
        using V = std::vector<ULONG>;
        // BM_SETCHECK sets that button alone.
        for (ULONG id : {11u, 12u, 21u, 31u})
            WinSendDlgItemMsg(hwndDlg, id, BM_SETCHECK, MPFROMSHORT(1), 0);
        // 11 and 12 share a group, so two checked buttons in it show that the message leaves the
        // neighbours alone.
        EXPECT_EQ(CheckedOf(hwndDlg), (V{11, 12, 21, 31}));

        // A click does clear the group: 11 and 12 both go, while 21 and 31 stay because they
        // belong to other groups.
        WinSendDlgItemMsg(hwndDlg, 13, BM_CLICK, 0, 0);
        EXPECT_EQ(CheckedOf(hwndDlg), (V{13, 21, 31}));
        ClickWithMouse(WinWindowFromID(hwndDlg, 22));
        EXPECT_EQ(CheckedOf(hwndDlg), (V{13, 22, 31}));
        // No box stands between 22 and 31; it is the WS_GROUP on 31 alone that keeps 22 checked
        // here.
        ClickWithMouse(WinWindowFromID(hwndDlg, 32));
        EXPECT_EQ(CheckedOf(hwndDlg), (V{13, 22, 32}));
        // A checked button clicked again stays checked.
        ClickWithMouse(WinWindowFromID(hwndDlg, 32));
        WinSendDlgItemMsg(hwndDlg, 13, BM_CLICK, 0, 0);
        EXPECT_EQ(CheckedOf(hwndDlg), (V{13, 22, 32}));
        // Clearing by message picks no replacement, so the first group is left with nothing
        // checked.
        WinSendDlgItemMsg(hwndDlg, 13, BM_SETCHECK, MPFROMSHORT(0), 0);
        EXPECT_EQ(CheckedOf(hwndDlg), (V{22, 32}));
        WinDismissDlg(hwndDlg, 1);
    });
    EXPECT_TRUE(DlgLog::The().Commands().empty()) << "radio buttons send no command";
}

constexpr ULONG IDC_SPIN = 50;
const DlgItemDef kSpinItems[] = {
    {WC_SPINBUTTON, IDC_SPIN, 10, 10, 30, 15, SPBS_MASTER | SPBS_NUMERICONLY | SPBS_READONLY | WS_VISIBLE, nullptr, 0},
};
const DlgTemplateDef kSpinDialog = {IDD_TEST, "Spin", 60, 40, DLG_FRAME, FCF_TITLEBAR, kSpinItems, 1};

// The start value of -1 lies outside the limits of 5 to 9 set in the test, so a query that stores
// nothing can't pass for a real value.
LONG SpinValue(HWND hwndDlg)
{
    LONG l = -1;
    EXPECT_TRUE(WinSendDlgItemMsg(hwndDlg, IDC_SPIN, SPBM_QUERYVALUE, MPFROMP(&l), 0));
    return l;
}

TEST_F(ControlsTest, ReadOnlySpinButtonKeepsWithinItsLimitsAndIgnoresTypedText)
{
    RunTemplate(kSpinDialog, [](HWND hwndDlg) {
        WinSendDlgItemMsg(hwndDlg, IDC_SPIN, SPBM_SETTEXTLIMIT, MPFROMSHORT(1), 0);
        // The upper limit goes first, then the lower: the range is 5 to 9.
        WinSendDlgItemMsg(hwndDlg, IDC_SPIN, SPBM_SETLIMITS, MPFROMLONG(9), MPFROMLONG(5));
        WinSendDlgItemMsg(hwndDlg, IDC_SPIN, SPBM_SETCURRENTVALUE, MPFROMLONG(7), 0);
        EXPECT_EQ(SpinValue(hwndDlg), 7);

        // Typed keys are sent to the Qt widgets directly, both to the spin box and to the line
        // edit inside it.
        auto* pSpin = qobject_cast<QSpinBox*>(plat::WidgetOf(WinWindowFromID(hwndDlg, IDC_SPIN)));
        ASSERT_NE(pSpin, nullptr);
        auto* pEdit = pSpin->findChild<QLineEdit*>();
        ASSERT_NE(pEdit, nullptr);
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndDlg, IDC_SPIN));
        QTest::keyClick(pEdit, Qt::Key_Backspace);
        QTest::keyClicks(pEdit, "3");
        // 8 lies within the limits, so range checking alone would not keep it out; the control has
        // to refuse typing as such.
        QTest::keyClicks(pSpin, "8");
        EXPECT_EQ(SpinValue(hwndDlg), 7);
        // The text is checked besides the value, since a line edit can show something the spin box
        // has not taken over yet.
        EXPECT_EQ(pEdit->text(), QStringLiteral("7"));

        // The arrows still work.
        QTest::keyClick(pSpin, Qt::Key_Up);
        EXPECT_EQ(SpinValue(hwndDlg), 8);
        // 8 + 5 would be 13, so the value stops at the upper limit, and one more step up neither
        // passes it nor wraps round to 5.
        WinSendDlgItemMsg(hwndDlg, IDC_SPIN, SPBM_SPINUP, MPFROMLONG(5), 0);
        EXPECT_EQ(SpinValue(hwndDlg), 9);
        QTest::keyClick(pSpin, Qt::Key_Up);
        EXPECT_EQ(SpinValue(hwndDlg), 9);
        // 9 - 10 would be -1, which stops at the lower limit, 5.
        WinSendDlgItemMsg(hwndDlg, IDC_SPIN, SPBM_SPINDOWN, MPFROMLONG(10), 0);
        EXPECT_EQ(SpinValue(hwndDlg), 5);
        // Setting a value outside the limits is refused and leaves the old one, whereas spinning
        // past them stops at the limit.
        EXPECT_FALSE(WinSendDlgItemMsg(hwndDlg, IDC_SPIN, SPBM_SETCURRENTVALUE, MPFROMLONG(12), 0));
        EXPECT_EQ(SpinValue(hwndDlg), 5);
        WinDismissDlg(hwndDlg, 1);
    });
}

// The first icon of the program's resources, drawn at its own size in the middle.
const PictureDef* AnyIcon()
{
    const ResourceSet& res = ProgramResources();
    for (std::uint32_t i = 0; i < res.cPictures; ++i) {
        // The size has to match exactly, because the test's loops and its centring are written for
        // 32 by 32 pixels.
        if (res.pPictures[i].type == RT_POINTER && res.pPictures[i].cx == 32 && res.pPictures[i].cy == 32)
            return &res.pPictures[i];
    }
    return nullptr;
}

TEST_F(ControlsTest, IconControlShowsItsIcon)
{
    const PictureDef* pIcon = AnyIcon();
    if (!pIcon)
        GTEST_SKIP() << "no 32 by 32 icon among the resources";
    const DlgItemDef items[] = {{WC_STATIC, NOID, 10, 10, 20, 20, SS_ICON | WS_VISIBLE, nullptr, pIcon->id}};
    const DlgTemplateDef tmpl = {IDD_TEST, "Icon", 60, 40, DLG_FRAME, FCF_TITLEBAR, items, 1};
    const QImage image = plat::ImageFromPicture(*pIcon);
    RunTemplate(tmpl, [&](HWND hwndDlg) {
        // NOID is enough to find the control only because it is the dialog's single item.
        const HWND hwndIcon = WinWindowFromID(hwndDlg, NOID);
        const SWP swp = PosOf(hwndIcon);
        const PlatImage shot = PlatGrabWindow(hwndIcon);
        // In a control 40 pixels wide and high, both offsets would be (40 - 32) / 2 = 4.
        const int xLeft = (swp.cx - 32) / 2;
        const int yTop = (swp.cy - 32) / 2;   // Qt's rows, from the top
        int cOpaque = 0;
        for (int row = 0; row < 32; ++row) {
            for (int col = 0; col < 32; ++col) {
                const QColor want = image.pixelColor(col, row);
                // Only fully opaque pixels have a colour known beforehand; through the others the
                // background shows.
                if (want.alpha() != 255)
                    continue;
                ++cOpaque;
                // Turns a row from the top into one from the bottom: in a control 40 high with
                // yTop 4, row 0 is read at 40 - 1 - 4 = 35.
                const Rgb got = shot.At(xLeft + col, swp.cy - 1 - (yTop + row));
                ASSERT_EQ((std::array<int, 3>{got.r, got.g, got.b}),
                          (std::array<int, 3>{want.red(), want.green(), want.blue()}))
                    << "pixel " << col << ", " << row << " of icon " << pIcon->id;
            }
        }
        // Without this a picture with no opaque pixel would pass with nothing compared.
        EXPECT_GT(cOpaque, 0);
        WinDismissDlg(hwndDlg, 1);
    });
}

// The most common colour the icon control shows where the picture has (bOpaque) or has not
// its own pixels, inside the picture's frame.
Rgb ShownWhere(const PlatImage& shot, const SWP& swp, const QImage& image, bool bOpaque)
{
    // Arrays serve as keys because they come with the ordering a map needs.
    std::map<std::array<int, 3>, int> counts;
    const int xLeft = (swp.cx - image.width()) / 2, yTop = (swp.cy - image.height()) / 2;
    // The outermost row and column on each side are left out: for a picture 32 pixels wide,
    // columns 1 to 30 count.
    for (int row = 1; row < image.height() - 1; ++row) {
        for (int col = 1; col < image.width() - 1; ++col) {
            // Any pixel that isn't wholly clear counts as the picture's own here, even a
            // translucent one.
            if ((image.pixelColor(col, row).alpha() != 0) != bOpaque)
                continue;
            const Rgb got = shot.At(xLeft + col, swp.cy - 1 - (yTop + row));
            counts[{got.r, got.g, got.b}]++;
        }
    }
    const auto it = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
    // With no matching pixel there is no commonest colour, and a default Rgb is returned.
    return it == counts.end() ? Rgb{} : Rgb{static_cast<std::uint8_t>(it->first[0]),
                                          static_cast<std::uint8_t>(it->first[1]),
                                          static_cast<std::uint8_t>(it->first[2])};
}

// A picture drawn for a light window, the board size's black grid on clear cells, keeps its
// grid visible on a dark window: there its cells show a light plate. On a light window they
// show the window itself.
TEST_F(ControlsTest, IconDrawnForALightWindowKeepsItsLinesOnADarkOne)
{
    const PictureDef* pIcon = plat::FindPicture(RT_POINTER, IDI_BOARDSIZE);
    ASSERT_NE(pIcon, nullptr);
    const DlgItemDef items[] = {{WC_STATIC, NOID, 10, 10, 20, 20, SS_ICON | WS_VISIBLE, nullptr, pIcon->id}};
    const DlgTemplateDef tmpl = {IDD_TEST, "Icon", 60, 40, DLG_FRAME, FCF_TITLEBAR, items, 1};
    const QImage image = plat::ImageFromPicture(*pIcon);
    for (const bool bDark : {false, true}) {
        // Set before the dialog is made, so that its controls are created and drawn under this
        // palette.
        PlatUseDarkPalette(bDark);
        RunTemplate(tmpl, [&](HWND hwndDlg) {
            const HWND hwndIcon = WinWindowFromID(hwndDlg, NOID);
            const PlatImage shot = PlatGrabWindow(hwndIcon);
            // The picture is centred, so a corner of a control larger than it shows the plain
            // window colour.
            const Rgb window = shot.At(0, 0);
            const Rgb lines = ShownWhere(shot, PosOf(hwndIcon), image, true);
            const Rgb cells = ShownWhere(shot, PosOf(hwndIcon), image, false);
            EXPECT_GE(colours::Contrast(lines, cells), 3.0) << (bDark ? "dark" : "light");
            // In the dark run only the contrast is checked, so the plate's exact colour is left
            // open.
            if (!bDark) {
                EXPECT_EQ((std::array<int, 3>{cells.r, cells.g, cells.b}),
                          (std::array<int, 3>{window.r, window.g, window.b}))
                    << "a light window needs no plate";
            }
            WinDismissDlg(hwndDlg, 1);
        });
    }
    // The loop ends with the dark palette on, which would otherwise carry over to tests that run
    // later in this process.
    PlatUseDarkPalette(false);
}

}  // namespace
