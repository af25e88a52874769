// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog at the keyboard alone: Tab between the groups and buttons, the arrows
// round a group, Enter on the focused button, and every option set without the mouse.
#include <gtest/gtest.h>

#include <vector>

#include "DialogsFixture.h"
#include "EveryDialog.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "tests/support/GameSetup.h"

namespace {

// Every test opens the options dialog from the same known settings, sends keys to whatever has the
// focus, and checks where the focus lands or what the globals hold afterwards. This list turns the
// focused window back into an identifier, so a control left out of it would be reported as 0. The
// settings are global and OK changes them, so they are set again before each test.
constexpr ULONG kControls[] = {IDC_EASY,      IDC_NORMAL,      IDC_PAINFUL,     IDC_WIDTH,         IDC_HEIGHT,
                               IDC_STANDARD,  IDC_COURTYARD,   IDC_ARENA,       IDC_PASTURES,      IDC_REDHUMAN,
                               IDC_REDCOMPUTER, IDC_GREENHUMAN, IDC_GREENCOMPUTER, DID_OK,          DID_CANCEL};

// The identifier of the control with the focus, 0 if none of the dialog's has it.
ULONG FocusId(HWND hwndDlg)
{
    // Pending events come first, since the focus may not have moved yet when a key press returns.
    PlatProcessEvents();
    const HWND hwndFocus = WinQueryFocus(HWND_DESKTOP);
    for (ULONG id : kControls) {
        if (WinWindowFromID(hwndDlg, id) == hwndFocus)
            return id;
    }
    return 0;
}

// To the control with the focus, once the dialog has become the active window.
void Press(PlatKey key, int cTimes = 1)
{
    PlatProcessEvents();
    for (int i = 0; i < cTimes; i++)
        PlatKeyPress(NULLHANDLE, key);
}

class OptionsKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpGame({.iGreenPlayer = PLAYER_COMPUTER});
        iSearchDepth = 2;
        StartNewGame();
    }
    void TearDown() override { RetireAllSearches(); }
};

// Options opens with the focus on OK, so that Enter at once closes it as OK does.
TEST_F(OptionsKeysTest, OpensOnOkAndEnterThereAppliesTheOptions)
{
    iSearchDepth = 3;
    ULONG idFirst = 0;
    const ULONG ulResult = RunDialog(OptionsDlgProc, IDD_OPTIONS, [&](HWND hwndDlg) {
        idFirst = FocusId(hwndDlg);
        WinSendDlgItemMsg(hwndDlg, IDC_EASY, BM_CLICK, 0, 0);
        Press(PlatKey::Enter);
    });
    EXPECT_EQ(idFirst, DID_OK);
    EXPECT_EQ(ulResult, 1u);
    EXPECT_EQ(iSearchDepth, 1) << "Enter at the opening pressed OK";
}

// From OK: Cancel, then each group at its checked button, and round to OK.
TEST_F(OptionsKeysTest, TabVisitsEachGroupAtItsCheckedButtonThenTheButtons)
{
    const std::vector<ULONG> forward = {DID_OK,     DID_CANCEL,   IDC_NORMAL,   IDC_WIDTH,         IDC_HEIGHT,
                                        IDC_STANDARD, IDC_REDHUMAN, IDC_GREENCOMPUTER, DID_OK};
    std::vector<ULONG> seen, seenBack;
    RunDialog(OptionsDlgProc, IDD_OPTIONS, [&](HWND hwndDlg) {
        seen.push_back(FocusId(hwndDlg));
        for (std::size_t i = 1; i < forward.size(); i++) {
            Press(PlatKey::Tab);
            seen.push_back(FocusId(hwndDlg));
        }
        seenBack.push_back(FocusId(hwndDlg));
        for (std::size_t i = 1; i < forward.size(); i++) {
            Press(PlatKey::BackTab);
            seenBack.push_back(FocusId(hwndDlg));
        }
        Press(PlatKey::Escape);
    });
    EXPECT_EQ(seen, forward);
    EXPECT_EQ(seenBack, std::vector<ULONG>(forward.rbegin(), forward.rend()));
}

// Up from "3 - Painful" once left the group for Cancel.
TEST_F(OptionsKeysTest, ArrowsGoRoundTheGroupAndCheckTheButtonTheyLandOn)
{
    struct Step {
        PlatKey key;
        ULONG idFocus;
    };
    const std::vector<Step> steps = {{PlatKey::Down, IDC_PAINFUL}, {PlatKey::Down, IDC_EASY},  {PlatKey::Up, IDC_PAINFUL},
                                     {PlatKey::Up, IDC_NORMAL},    {PlatKey::Right, IDC_PAINFUL}, {PlatKey::Left, IDC_NORMAL}};
    RunDialog(OptionsDlgProc, IDD_OPTIONS, [&](HWND hwndDlg) {
        Press(PlatKey::Tab, 2);   // from OK past Cancel
        ASSERT_EQ(FocusId(hwndDlg), IDC_NORMAL);
        for (const Step& step : steps) {
            Press(step.key);
            EXPECT_EQ(FocusId(hwndDlg), step.idFocus);
            for (ULONG id : {IDC_EASY, IDC_NORMAL, IDC_PAINFUL})
                EXPECT_EQ(Checked(hwndDlg, id), id == step.idFocus) << id << " after going to " << step.idFocus;
        }
        Press(PlatKey::Tab, 3);   // width, height, board type
        ASSERT_EQ(FocusId(hwndDlg), IDC_STANDARD);
        Press(PlatKey::Up);
        EXPECT_EQ(FocusId(hwndDlg), IDC_PASTURES);
        EXPECT_TRUE(Checked(hwndDlg, IDC_PASTURES));
        EXPECT_FALSE(Checked(hwndDlg, IDC_STANDARD));
        Press(PlatKey::Escape);
    });
    EXPECT_EQ(iSearchDepth, 2) << "Escape keeps the difficulty";
    EXPECT_EQ(iBoardType, BOARD_STANDARD);
}

TEST_F(OptionsKeysTest, EnterPressesTheFocusedButtonAndNothingElse)
{
    for (ULONG idButton : {ULONG{DID_CANCEL}, ULONG{DID_OK}}) {
        iSearchDepth = 2;
        bool bOpenAfterEnterOnARadio = false;
        const ULONG ulResult = RunDialog(OptionsDlgProc, IDD_OPTIONS, [&](HWND hwndDlg) {
            Press(PlatKey::Tab, 2);          // from OK past Cancel to the difficulty
            Press(PlatKey::Down);            // "3 - Painful"
            Press(PlatKey::Enter);
            bOpenAfterEnterOnARadio = PlatActiveDialog() == hwndDlg;
            Press(PlatKey::Tab, idButton == DID_OK ? 6 : 7);
            ASSERT_EQ(FocusId(hwndDlg), idButton);
            Press(PlatKey::Enter);
        });
        EXPECT_TRUE(bOpenAfterEnterOnARadio) << idButton;
        EXPECT_EQ(ulResult, 1u) << idButton;
        EXPECT_EQ(iSearchDepth, idButton == DID_OK ? 3 : 2) << idButton;
    }
}

TEST_F(OptionsKeysTest, EveryOptionCanBeSetFromTheKeyboardAlone)
{
    RunDialog(OptionsDlgProc, IDD_OPTIONS, [](HWND) {
        Press(PlatKey::Tab, 2);                              // from OK past Cancel
        Press(PlatKey::Up);                                  // "1 - Easy"
        Press(PlatKey::Tab);
        Press(PlatKey::Down, 2);                             // width 5
        Press(PlatKey::Tab);
        Press(PlatKey::Up, 2);                               // height 9
        Press(PlatKey::Tab);
        Press(PlatKey::Up);                                  // "Pastures"
        Press(PlatKey::Tab);
        Press(PlatKey::Down);                                // red "Computer"
        Press(PlatKey::Tab);
        Press(PlatKey::Up);                                  // green "Human"
        Press(PlatKey::Tab);                                 // "OK"
        Press(PlatKey::Enter);
    });
    EXPECT_EQ(iSearchDepth, 1);
    EXPECT_EQ(MainBoard->iCols, 5);
    EXPECT_EQ(MainBoard->iRows, 9);
    EXPECT_EQ(iBoardType, BOARD_PASTURES);
    EXPECT_EQ(iTypeOfPlayer[CELL_RED], PLAYER_COMPUTER);
    EXPECT_EQ(iTypeOfPlayer[CELL_GREEN], PLAYER_HUMAN);
}

// The radio buttons of each group of a template, in template order: a group runs from a
// control with WS_GROUP to the next one.
std::vector<std::vector<ULONG>> RadioGroups(const DlgTemplateDef& dlg)
{
    std::vector<std::vector<ULONG>> groups;
    for (std::uint32_t i = 0; i < dlg.cItems; i++) {
        const DlgItemDef& item = dlg.pItems[i];
        if (groups.empty() || (item.flStyle & WS_GROUP))
            groups.emplace_back();
        const ULONG ulType = item.flStyle & BS_TYPEMASK;
        if (std::string(item.pszClass) == WC_BUTTON && (ulType == BS_AUTORADIOBUTTON || ulType == BS_RADIOBUTTON))
            groups.back().push_back(item.id);
    }
    std::erase_if(groups, [](const std::vector<ULONG>& group) { return group.size() < 2; });
    return groups;
}

class ArrowsInEveryDialog : public DialogCaseTest {};

// Down on the last button of a group goes round to its first, Up on the first to its last;
// push buttons that follow a group without a group of their own are never reached. Green
// Player's Computer, before OK, once lost the focus to OK this way.
TEST_P(ArrowsInEveryDialog, KeepToTheirGroupOfRadioButtonsAndGoRound)
{
    const DlgTemplateDef* pTemplate = TemplateOf(GetParam().idDlg);
    ASSERT_NE(pTemplate, nullptr);
    const auto groups = RadioGroups(*pTemplate);
    RunDialog(GetParam().pfn, GetParam().idDlg, [&](HWND hwndDlg) {
        for (const std::vector<ULONG>& group : groups) {
            struct Step {
                ULONG idFrom;
                PlatKey key;
                ULONG idTo;
            };
            const Step steps[] = {{group.back(), PlatKey::Down, group.front()},
                                  {group.back(), PlatKey::Right, group.front()},
                                  {group.front(), PlatKey::Up, group.back()},
                                  {group.front(), PlatKey::Left, group.back()},
                                  {group.front(), PlatKey::Down, group[1]}};
            for (const Step& step : steps) {
                WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndDlg, step.idFrom));
                Press(step.key);
                const HWND hwndFocus = WinQueryFocus(HWND_DESKTOP);
                EXPECT_EQ(hwndFocus, WinWindowFromID(hwndDlg, step.idTo)) << step.idFrom << " to " << step.idTo;
                EXPECT_TRUE(Checked(hwndDlg, step.idTo)) << "the button landed on is chosen: " << step.idTo;
            }
        }
        WinDismissDlg(hwndDlg, 1);
    });
    if (GetParam().idDlg == IDD_OPTIONS) {
        EXPECT_EQ(groups.size(), 4u) << "difficulty, board type, red and green";
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ArrowsInEveryDialog, EveryDialog(), DialogCaseName);

}  // namespace
