// SPDX-License-Identifier: GPL-3.0-or-later
// A shown move without a window: the end fill's cells for either winner, the cells a move's
// marks and unfolding reach, and which frames change which cells.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "engine/Fill.h"
#include "engine/Rules.h"
#include "tests/support/EngineKit.h"
#include "view/Unfold.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

// The move played on a copy of before, with the end fill when it ends the game, as shown.
ShownMove Shown(const char* pszBefore, MoveCells move)
{
    const Board before = BoardFromText(pszBefore);
    Board after = before;
    MakeMove(&after, move.iFromRow, move.iFromCol, move.iToRow, move.iToCol);
    if (after.bFinished)
        FillEndBoard(&after);
    return MakeShownMove(before, IsMove(&before, move.iFromRow, move.iFromCol, move.iToRow, move.iToCol), move,
                         &after);
}

template <typename Predicate>
Cells CellsWhere(const ShownMove& shown, Predicate fnIs)
{
    Cells cells;
    for (int iRow = 0; iRow < shown.played.iRows; iRow++)
        for (int iCol = 0; iCol < shown.played.iCols; iCol++)
            if (fnIs(iRow, iCol))
                cells.insert({iRow, iCol});
    return cells;
}

struct FillCase {
    const char* pszName;
    const char* pszBefore;
    MoveCells move;
    int iWinner;
};

// The mover grows into a1 and the other side's lone piece is stuck: b1 and c1 go to the mover.
const FillCase kFills[] = {
    {"RedWinsTheFill", "rrrrrrg/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/...rrrr r", {1, 0, 0, 0}, CELL_RED},
    {"GreenWinsTheFill", "ggggggr/ggggggg/ggggggg/ggggggg/ggggggg/ggggggg/...gggg g", {1, 0, 0, 0}, CELL_GREEN},
};

void PrintTo(const FillCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class EndFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(EndFill, TheCellsTheFillGaveAreMarkedWhoeverWinsThem)
{
    const FillCase& c = GetParam();
    const ShownMove shown = Shown(c.pszBefore, c.move);
    ASSERT_EQ(shown.iMover, c.iWinner);
    const Cells filled =
        CellsWhere(shown, [&](int r, int col) { return shown.bFilled[CellIndex(&shown.played, r, col)]; });
    EXPECT_EQ(filled, (Cells{{0, 1}, {0, 2}})) << "not the target, which was played";
}

std::string FillCaseName(const ::testing::TestParamInfo<FillCase>& info)
{
    return info.param.pszName;
}

INSTANTIATE_TEST_SUITE_P(Cases, EndFill, ::testing::ValuesIn(kFills), FillCaseName);

//   row 3  . . . g . . .
//   row 2  . g . r . . .
//   row 0  r . . . . . g
constexpr const char* kOpening = "......./......./......./...g.../.g.r.../......./r.....g r";

TEST(ShownMove, TheCellsAMoveReachesAreItsOwnWhatItTurnedAndWhatAJumpPassesOver)
{
    struct Case {
        const char* pszWhat;
        MoveCells move;
        Cells touched;
    };
    const Case cases[] = {
        {"a grow turning two", {2, 3, 2, 2}, {{2, 2}, {2, 1}, {3, 3}}},
        {"a straight jump", {0, 0, 2, 0}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
        {"a jump one up and two across", {0, 0, 1, 2}, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 1}}},
    };
    for (const Case& c : cases) {
        const ShownMove shown = Shown(kOpening, c.move);
        const Cells touched = CellsWhere(shown, [&](int r, int col) { return TouchesCell(shown, r, col); });
        EXPECT_EQ(touched, c.touched) << c.pszWhat;
    }
    EXPECT_FALSE(TouchesCell(ShownMove{}, 0, 0)) << "no move";
}

// A frame changes only the cells that grow or turn in it; once nothing moves any more the
// frame is the board at rest, and the unfolding ends there.
TEST(ShownMove, EachFrameChangesOnlyWhatGrowsOrTurnsAndEndsWhereNothingMoves)
{
    constexpr int kHalf = UNFOLD_FRAMES / 2;
    const ShownMove turning = Shown(kOpening, {2, 3, 2, 2});
    for (int iFrame = 0; iFrame + 1 < UNFOLD_FRAMES; iFrame++) {
        const Cells changing =
            CellsWhere(turning, [&](int r, int col) { return ChangesAfter(turning, iFrame, r, col); });
        const Cells want = iFrame + 1 < kHalf    ? Cells{{2, 2}}                   // the new piece grows
                           : iFrame + 1 == kHalf ? Cells{{2, 2}, {2, 1}, {3, 3}}   // grown, the turning starts
                                                 : Cells{{2, 1}, {3, 3}};
        EXPECT_EQ(changing, want) << "after frame " << iFrame;
        EXPECT_EQ(AtRest(turning, iFrame + 1), iFrame + 1 == UNFOLD_FRAMES - 1) << "frame " << iFrame + 1;
    }
    // Nothing to turn: at rest once grown.
    const ShownMove lone = Shown("......./......./......./......./......./......./r.....g r", {0, 0, 1, 1});
    EXPECT_FALSE(AtRest(lone, kHalf - 1));
    EXPECT_TRUE(AtRest(lone, kHalf));
    // A jump's piece travels over the first half.
    const ShownMove jump = Shown("......./......./......./......./......./......./r.....g r", {0, 0, 2, 0});
    EXPECT_FALSE(AtRest(jump, kHalf - 1)) << "still on its way";
    EXPECT_TRUE(AtRest(jump, kHalf)) << "landed, nothing to turn";
}

}  // namespace
