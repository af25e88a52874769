// SPDX-License-Identifier: GPL-3.0-or-later
// WinDlgBox: controls placed from the template in dialog units, WM_INITDLG before showing,
// the dismissal value, Escape, Enter, push buttons, and the ways a dialog can end.
#include "Harness.h"

#include <QFont>
#include <QWidget>

namespace {

using namespace harness;

constexpr ULONG IDC_SPIN = 50;
constexpr ULONG SPIN = SPBS_MASTER | SPBS_NUMERICONLY | SPBS_READONLY | WS_VISIBLE;

const DlgItemDef kItems[] = {
    {WC_STATIC, NOID, 0, 40, 100, 10, SS_TEXT | DT_CENTER | WS_GROUP | WS_VISIBLE, "Label", 0},
    {WC_BUTTON, DID_OK, 10, 5, 40, 15, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, "OK", 0},
    {WC_BUTTON, DID_CANCEL, 55, 5, 40, 15, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, "Cancel", 0},
    {WC_SPINBUTTON, IDC_SPIN, 10, 22, 21, 15, SPIN, nullptr, 0},
};
const DlgTemplateDef kDialog = {IDD_TEST, "Test", 100, 60, DLG_FRAME, FCF_TITLEBAR, kItems, 4};

class DialogTest : public DialogsLayer {};

// Where kDialog and its controls stand, in pixels from the dialog's lower-left corner, under
// the dialog font of a pixel size.
struct Placed {
    ULONG id;
    LONG x, y, cx, cy;
};
struct Layout {
    int cyFontPixels;
    LONG cxDialog, cyDialog;
    std::vector<Placed> controls;
    LONG yOkBottomQt;        // the OK button's lower edge, in Qt's rows from the top
};

// DejaVu Sans of 12 pixels: its 52 letters are 385 pixels wide, 7 a letter, and a line is 14
// pixels high. One horizontal unit is 7/4 pixel, one vertical unit an eighth of one and a half
// lines, 21/8 pixel; positions and sizes are cut down to whole pixels.
const Layout kSmall = {12, 175, 157,
                       {{NOID, 0, 105, 175, 26}, {DID_OK, 17, 13, 70, 39}, {DID_CANCEL, 96, 13, 70, 39},
                        {IDC_SPIN, 17, 57, 36, 39}},
                       144};
// DejaVu Sans of 24 pixels: 771 pixels for the 52 letters, 15 a letter, 28 pixels a line, so
// 15/4 and 42/8 pixels a unit.
const Layout kLarge = {24, 375, 315,
                       {{NOID, 0, 210, 375, 52}, {DID_OK, 37, 26, 150, 78}, {DID_CANCEL, 206, 26, 150, 78},
                        {IDC_SPIN, 37, 115, 78, 78}},
                       289};

void ExpectPlaced(HWND hwndDlg, const Layout& layout)
{
    const SWP swpDlg = PosOf(hwndDlg);
    EXPECT_EQ(swpDlg.cx, layout.cxDialog);
    EXPECT_EQ(swpDlg.cy, layout.cyDialog);
    for (const Placed& placed : layout.controls) {
        const HWND hwnd = WinWindowFromID(hwndDlg, placed.id);
        ASSERT_NE(hwnd, NULLHANDLE) << placed.id;
        const SWP swp = PosOf(hwnd);
        EXPECT_EQ(swp.x, placed.x) << placed.id;
        EXPECT_EQ(swp.y, placed.y) << placed.id;
        EXPECT_EQ(swp.cx, placed.cx) << placed.id;
        EXPECT_EQ(swp.cy, placed.cy) << placed.id;
    }
    // Counted from the bottom: on Qt's side the OK button ends 5 units above the lower edge.
    const QWidget* pOk = plat::WidgetOf(WinWindowFromID(hwndDlg, DID_OK));
    ASSERT_TRUE(pOk);
    EXPECT_EQ(pOk->geometry().y() + pOk->height(), layout.yOkBottomQt);
}

void RunPlaced(const Layout& layout)
{
    const PinnedFont font(layout.cyFontPixels);
    ASSERT_EQ(PinnedFont::Family(), "DejaVu Sans");
    RunTemplate(kDialog, [&](HWND hwndDlg) {
        ExpectPlaced(hwndDlg, layout);
        WinDismissDlg(hwndDlg, 1);
    });
}

TEST_F(DialogTest, ControlsStandWhereTheTemplatePutsThem)
{
    RunPlaced(kSmall);
}

// The same template under a font twice as large.
TEST_F(DialogTest, DialogUnitsFollowTheDialogFont)
{
    RunPlaced(kLarge);
}

TEST_F(DialogTest, InitDlgComesWhileHiddenWithTheControlsAndTheCreationData)
{
    int iMarker = 0;
    BOOL bVisibleWhileUp = FALSE;
    RunTemplate(
        kDialog,
        [&](HWND hwndDlg) {
            bVisibleWhileUp = WinIsWindowVisible(hwndDlg);
            WinDismissDlg(hwndDlg, 1);
        },
        HWND_DESKTOP, &iMarker);
    const std::vector<Seen>& seen = DlgLog::The().seen;
    const auto it = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.msg == WM_INITDLG; });
    ASSERT_NE(it, seen.end());
    EXPECT_FALSE(it->bVisible);
    EXPECT_NE(it->hwndItem1, NULLHANDLE);
    EXPECT_EQ(PVOIDFROMMP(it->mp2), &iMarker);
    EXPECT_TRUE(bVisibleWhileUp);
}

TEST_F(DialogTest, ReturnsTheDismissalValue)
{
    for (ULONG ulValue : {0u, 1u, 42u, 0xBEEFu}) {
        BOOL bVisibleAfter = TRUE;
        const ULONG ulResult = RunTemplate(kDialog, [&](HWND hwndDlg) {
            WinDismissDlg(hwndDlg, ulValue);
            bVisibleAfter = WinIsWindowVisible(hwndDlg);
        });
        EXPECT_EQ(ulResult, ulValue);
        EXPECT_FALSE(bVisibleAfter) << "a dismissed dialog hides at once";
    }
}

TEST_F(DialogTest, DismissedDuringInitDlgNeverShows)
{
    DlgLog::The().fnInit = [](HWND hwndDlg) { WinDismissDlg(hwndDlg, 7); };
    bool bDriven = false;
    EXPECT_EQ(RunTemplate(kDialog, [&](HWND) { bDriven = true; }), 7u);
    EXPECT_FALSE(bDriven);
    for (const Seen& s : DlgLog::The().seen)
        EXPECT_FALSE(s.bVisible) << s.msg;
}

// Escape reaches the dialog wherever the focus is, and becomes the cancel command.
TEST_F(DialogTest, EscapeGivesCancel)
{
    for (ULONG idFocus : {0u, ULONG{IDC_SPIN}, ULONG{DID_OK}}) {
        DlgLog::The() = DlgLog{};
        const ULONG ulResult = RunTemplate(kDialog, [&](HWND hwndDlg) {
            const HWND hwndTarget = idFocus == 0 ? hwndDlg : WinWindowFromID(hwndDlg, idFocus);
            WinSetFocus(HWND_DESKTOP, hwndTarget);
            PlatKeyPress(hwndTarget, PlatKey::Escape);
        });
        EXPECT_EQ(ulResult, DID_CANCEL) << idFocus;
        EXPECT_EQ(DlgLog::The().Commands(), std::vector<ULONG>{DID_CANCEL}) << idFocus;
    }
}

TEST_F(DialogTest, EnterWithoutADefaultButtonDoesNothing)
{
    const ULONG ulResult = RunTemplate(kDialog, [](HWND hwndDlg) {
        PlatKeyPress(hwndDlg, PlatKey::Enter);
        PlatKeyPress(WinWindowFromID(hwndDlg, IDC_SPIN), PlatKey::Enter);
        EXPECT_EQ(PlatActiveDialog(), hwndDlg);
        WinDismissDlg(hwndDlg, 9);
    });
    EXPECT_EQ(ulResult, 9u);
    EXPECT_TRUE(DlgLog::The().Commands().empty());
}

// Enter presses the push button that has the focus; elsewhere the default button.
TEST_F(DialogTest, EnterPressesTheFocusedPushButtonElseTheDefaultOne)
{
    const DlgItemDef items[] = {
        {WC_BUTTON, 3, 10, 5, 40, 15, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, "Other", 0},
        {WC_BUTTON, 4, 55, 5, 40, 15, BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_VISIBLE, "Go", 0},
        {WC_SPINBUTTON, IDC_SPIN, 10, 22, 21, 15, SPIN | WS_TABSTOP, nullptr, 0},
    };
    const DlgTemplateDef tmpl = {IDD_TEST, "Default", 100, 45, DLG_FRAME, FCF_TITLEBAR, items, 3};
    for (const auto& [idFocus, idPressed] : {std::pair<ULONG, ULONG>{3, 3}, {4, 4}, {IDC_SPIN, 4}}) {
        DlgLog::The() = DlgLog{};
        EXPECT_EQ(RunTemplate(tmpl,
                              [idFocus = idFocus](HWND hwndDlg) {
                                  WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndDlg, idFocus));
                                  PlatKeyPress(WinWindowFromID(hwndDlg, idFocus), PlatKey::Enter);
                              }),
                  idPressed)
            << idFocus;
        EXPECT_EQ(DlgLog::The().Commands(), std::vector<ULONG>{idPressed}) << idFocus;
    }
}

// A group's radio buttons and the push buttons after them, with no group of their own: the
// arrows go round the radio buttons from a radio button and round the others from the others.
TEST_F(DialogTest, ArrowsGoRoundTheRadioButtonsOfAGroupOrItsOtherControls)
{
    constexpr ULONG RADIO = BS_AUTORADIOBUTTON | WS_VISIBLE;
    const DlgItemDef items[] = {
        {WC_STATIC, NOID, 5, 20, 90, 35, SS_GROUPBOX | WS_GROUP | WS_VISIBLE, "Group", 0},
        {WC_BUTTON, 11, 10, 40, 40, 10, RADIO | WS_TABSTOP, "A", 0},
        {WC_BUTTON, 12, 10, 30, 40, 10, RADIO, "B", 0},
        {WC_BUTTON, 13, 10, 20, 40, 10, RADIO, "C", 0},
        {WC_BUTTON, 21, 10, 5, 40, 15, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, "X", 0},
        {WC_BUTTON, 22, 55, 5, 40, 15, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, "Y", 0},
    };
    const DlgTemplateDef tmpl = {IDD_TEST, "Arrows", 100, 60, DLG_FRAME, FCF_TITLEBAR, items, 6};
    struct Step {
        ULONG idFrom;
        PlatKey key;
        ULONG idTo;
    };
    const Step steps[] = {{13, PlatKey::Down, 11}, {11, PlatKey::Up, 13},  {12, PlatKey::Right, 13},
                          {21, PlatKey::Down, 22}, {22, PlatKey::Down, 21}, {21, PlatKey::Left, 22}};
    RunTemplate(tmpl, [&](HWND hwndDlg) {
        for (const Step& step : steps) {
            WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndDlg, step.idFrom));
            PlatKeyPress(WinWindowFromID(hwndDlg, step.idFrom), step.key);
            EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(hwndDlg, step.idTo)) << step.idFrom;
        }
        WinDismissDlg(hwndDlg, 1);
    });
    EXPECT_TRUE(DlgLog::The().Commands().empty()) << "no button pressed on the way";
}

TEST_F(DialogTest, PushButtonsSendTheirIdentifier)
{
    // A click with the mouse in the middle of "OK".
    EXPECT_EQ(RunTemplate(kDialog,
                          [&](HWND hwndDlg) {
                              const HWND hwndOk = WinWindowFromID(hwndDlg, DID_OK);
                              const SWP swp = PosOf(hwndOk);
                              PlatMouseDown(hwndOk, swp.cx / 2, swp.cy / 2);
                              PlatMouseUp(hwndOk, swp.cx / 2, swp.cy / 2);
                          }),
              DID_OK);
    EXPECT_EQ(DlgLog::The().Commands(), std::vector<ULONG>{DID_OK});
    // And BM_CLICK.
    DlgLog::The() = DlgLog{};
    EXPECT_EQ(RunTemplate(kDialog, [](HWND hwndDlg) { WinSendDlgItemMsg(hwndDlg, DID_CANCEL, BM_CLICK, 0, 0); }),
              DID_CANCEL);
    EXPECT_EQ(DlgLog::The().Commands(), std::vector<ULONG>{DID_CANCEL});
}

TEST_F(DialogTest, ClosingTheWindowCancels)
{
    EXPECT_EQ(RunTemplate(kDialog, [](HWND hwndDlg) { plat::WidgetOf(hwndDlg)->close(); }), DID_CANCEL);
}

TEST_F(DialogTest, DestroyingTheDialogEndsItsLoop)
{
    EXPECT_EQ(RunTemplate(kDialog, [](HWND hwndDlg) { WinDestroyWindow(hwndDlg); }), DID_ERROR);
    EXPECT_EQ(PlatActiveDialog(), NULLHANDLE);
}

TEST_F(DialogTest, UnknownTemplateReturnsAtOnce)
{
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, TestDlgProc, NULLHANDLE, 4242, nullptr), DID_ERROR);
    EXPECT_TRUE(DlgLog::The().seen.empty());
}

TEST_F(DialogTest, ItemMessagesToAMissingControlAnswerZero)
{
    RunTemplate(kDialog, [](HWND hwndDlg) {
        EXPECT_EQ(WinSendDlgItemMsg(hwndDlg, 777, BM_QUERYCHECK, 0, 0), 0u);
        WinDismissDlg(hwndDlg, 1);
    });
}

TEST_F(DialogTest, TheOwnerTakesNoInputWhileTheDialogIsUp)
{
    WinRegisterClass(1, "H2BOWNER", nullptr, 0, 0);
    const HWND hwndOwner = WinCreateWindow(HWND_DESKTOP, "H2BOWNER", "", WS_VISIBLE, 10, 10, 80, 60, NULLHANDLE,
                                           HWND_TOP, 0, nullptr, nullptr);
    ASSERT_NE(hwndOwner, NULLHANDLE);
    bool bEnabledWhileUp = true;
    RunTemplate(
        kDialog,
        [&](HWND hwndDlg) {
            bEnabledWhileUp = plat::WidgetOf(hwndOwner)->isEnabled();
            WinDismissDlg(hwndDlg, 1);
        },
        hwndOwner);
    EXPECT_FALSE(bEnabledWhileUp);
    EXPECT_TRUE(plat::WidgetOf(hwndOwner)->isEnabled());
    WinDestroyWindow(hwndOwner);
}

}  // namespace
