// The whole game when the engine cannot get memory on the interface thread: the root copy a
// new game's search is launched with, with no dialog open and with the about box open. The
// error box comes up (here dismissed with Enter, as a user would) and the program ends with
// status 1; it neither deadlocks (the test's time limit) nor crashes. (A failure on a
// thinking thread shows its box from an event of the layer's own, inside whose modal loop
// the layer delivers no further such events, so a test cannot dismiss it this way yet.)
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Interface.h"
#include "dialogs/Ids.h"
#include "engine/Globals.h"
#include "platform/Testing.h"
#include "tests/support/EngineKit.h"

namespace {

struct FailureCase {
    const char* pszName;
    AllocKind eKind;
    bool bDialogOpen;
};

void PrintTo(const FailureCase& tc, std::ostream* pOut)
{
    *pOut << tc.pszName;
}

// Enter for whatever has the focus, again and again: the about box first, then the error box.
void KeepPressingEnter()
{
    PlatKeyPress(NULLHANDLE, PlatKey::Enter);
    PlatRunSoon(KeepPressingEnter);
}

// A new game with the computer to move: its search is launched with a copy of the start.
void NewGameForTheComputer(AllocKind eKind)
{
    FailAllocationsOf(eKind);
    iTypeOfPlayer[CELL_RED] = PLAYER_COMPUTER;
    WinPostMsg(hWndClient, WM_COMMAND, MPFROMSHORT(IDM_NEWGAME), 0);
    PlatRunSoon(KeepPressingEnter);
}

void RunGame(const FailureCase& tc)
{
    InitGlobals();
    OpenInterface();   // red, a person, moves first: no search yet
    if (tc.bDialogOpen) {
        WinPostMsg(hWndClient, WM_COMMAND, MPFROMSHORT(IDM_ABOUT), 0);
        std::function<void()> whenOpen = [&] {
            if (PlatActiveDialog() == NULLHANDLE) {
                PlatRunSoon(whenOpen);
                return;
            }
            NewGameForTheComputer(tc.eKind);
        };
        PlatRunSoon(whenOpen);
    } else {
        NewGameForTheComputer(tc.eKind);
    }
    RunMessageLoop();
    std::exit(0);   // the failure never came
}

class AllocationFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(AllocationFailure, ShowsTheErrorBoxAndEndsWithStatus1)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunGame(GetParam()), testing::ExitedWithCode(1), "");
}

INSTANTIATE_TEST_SUITE_P(
    Game, AllocationFailure,
    testing::Values(FailureCase{"RootCopy", AllocKind::Board, false},
                    FailureCase{"RootCopyWithTheAboutBoxOpen", AllocKind::Board, true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.pszName); });

}  // namespace
