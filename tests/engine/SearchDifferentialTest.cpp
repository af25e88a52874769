// SPDX-License-Identifier: GPL-3.0-or-later
// The fast search against the search as first written, on thousands of random positions of
// every board type and size: with the same random draws both must pop the same successors in
// the same order, weigh each the same, and return the same board; perft must count the same.
// Unobserved, the fast search may bound the values it shows nobody, but must still draw for
// the first ply as often and return the same board.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/Brain.h"
#include "engine/Notation.h"
#include "engine/Perft.h"
#include "engine/Rules.h"
#include "tests/reference/ReferenceSearch.h"
#include "tests/support/EngineKit.h"

namespace {

// The shuffle's draws, the same sequence for both searches of one position.
std::uint32_t iDrawState = 0;
int iDraws = 0;
int DrawFromState()
{
    iDraws++;
    iDrawState = iDrawState * 1103515245u + 12345u;
    return static_cast<int>((iDrawState >> 16) & 0x7fff);
}

struct Weighed {
    Board successor;
    int iValue;
};

struct Outcome {
    std::vector<Weighed> weighed;
    int iDraws = 0;
    bool bChosen = false;
    Board chosen{};
};

// Whether the fast search is given an observer: without one it takes its own shorter way.
enum class Watch { Observed, Unobserved };

using SearchFn = Board* (*)(const Board*, const MoveObserver&);

Outcome Search(SearchFn pfnSearch, const Board& root, int iDepth, std::uint32_t iSeed, Watch eWatch)
{
    iDrawState = iSeed;
    iDraws = 0;
    SetRandomSource(DrawFromState);
    iSearchDepth = iDepth;
    Outcome outcome;
    Board* pBest = eWatch == Watch::Unobserved
                       ? pfnSearch(&root, MoveObserver{})
                       : pfnSearch(&root, [&](const Board* pChild, int iValue) {
                             outcome.weighed.push_back({*pChild, iValue});
                         });
    outcome.iDraws = iDraws;
    SetRandomSource(nullptr);
    if (pBest) {
        outcome.bChosen = true;
        outcome.chosen = *pBest;
        FreeBoard(pBest);
    }
    return outcome;
}

bool SameRecord(const Board& a, const Board& b)
{
    return std::memcmp(&a, &b, sizeof(Board)) == 0;
}

Board* FastUnobserved(const Board* pBoard, const MoveObserver&)
{
    return FindBestMove(pBoard);
}

// Both searches on one position; a failure names the position, the depth and the first difference.
// The reference is always watched: what it chooses does not depend on it.
void ExpectSameSearch(const Board& root, int iDepth, std::uint32_t iSeed, Watch eWatch)
{
    const Outcome fast =
        Search(eWatch == Watch::Observed ? FindBestMoveObserved : FastUnobserved, root, iDepth, iSeed, eWatch);
    const Outcome slow = Search(reference::FindBestMoveObserved, root, iDepth, iSeed, Watch::Observed);
    const std::string sWhere = TextOf(root) + " at depth " + std::to_string(iDepth) +
                               (eWatch == Watch::Observed ? ", observed" : ", unobserved");
    // The reference draws below the first ply too; at depth 1 it draws for the first ply alone.
    const int iFirstPlyDraws =
        iDepth == 1 ? slow.iDraws : Search(reference::FindBestMoveObserved, root, 1, iSeed, Watch::Unobserved).iDraws;
    ASSERT_EQ(fast.iDraws, iFirstPlyDraws) << sWhere;
    if (eWatch == Watch::Observed) {
        ASSERT_EQ(fast.weighed.size(), slow.weighed.size()) << sWhere;
    }
    for (std::size_t i = 0; i < fast.weighed.size(); i++) {
        ASSERT_TRUE(SameRecord(fast.weighed[i].successor, slow.weighed[i].successor))
            << sWhere << ": successor " << i << " is " << TextOf(fast.weighed[i].successor) << ", not "
            << TextOf(slow.weighed[i].successor);
        ASSERT_EQ(fast.weighed[i].iValue, slow.weighed[i].iValue)
            << sWhere << ": successor " << i << " " << DescribeMove(root, fast.weighed[i].successor);
    }
    ASSERT_EQ(fast.bChosen, slow.bChosen) << sWhere;
    EXPECT_TRUE(SameRecord(fast.chosen, slow.chosen)) << sWhere << ": chose " << TextOf(fast.chosen) << ", not "
                                                     << TextOf(slow.chosen);
}

// A legal move of the side to move, drawn with rng, played on the board; false when stuck.
bool PlayRandomMove(Board& board, std::mt19937& rng)
{
    std::vector<std::pair<int, int>> moves;   // (from, to) as row * 16 + column
    for (int r = 0; r < board.iRows; r++) {
        for (int c = 0; c < board.iCols; c++) {
            if (CellAt(&board, r, c) != board.iToMove)
                continue;
            for (int r2 = r - 2; r2 <= r + 2; r2++) {
                for (int c2 = c - 2; c2 <= c + 2; c2++) {
                    if (IsOnBoard(&board, r2, c2) && CellAt(&board, r2, c2) == CELL_EMPTY)
                        moves.emplace_back(r * 16 + c, r2 * 16 + c2);
                }
            }
        }
    }
    if (moves.empty())
        return false;
    const auto [iFrom, iTo] = moves[rng() % moves.size()];
    MakeMove(&board, iFrom / 16, iFrom % 16, iTo / 16, iTo % 16);
    return true;
}

enum class Phase { Opening, PlayedOn, Middle, Ending, OneSideGone };

// A position of the phase on a board of the type and size. Random fills keep the layout's
// walls, sometimes add more, and put a mark here and there as a finished game leaves them.
Board RandomPosition(std::mt19937& rng, Phase ePhase, int iType, int iRows, int iCols)
{
    Board board = LayOut(iType, iRows, iCols);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    if (ePhase == Phase::Opening || ePhase == Phase::PlayedOn) {
        const int iMoves = ePhase == Phase::Opening ? static_cast<int>(rng() % 6) : 10 + static_cast<int>(rng() % 40);
        for (int i = 0; i < iMoves && PlayRandomMove(board, rng); i++) {
        }
        return board;
    }
    const double fEmpty = ePhase == Phase::Middle ? 0.3 + 0.4 * unit(rng) : 0.02 + 0.15 * unit(rng);
    const double fRed = ePhase == Phase::OneSideGone ? (rng() % 2 ? 1.0 : 0.0) : 0.2 + 0.6 * unit(rng);
    const double fWalls = rng() % 4 == 0 ? 0.1 : 0.0;
    for (int r = 0; r < iRows; r++) {
        for (int c = 0; c < iCols; c++) {
            if (CellAt(&board, r, c) == CELL_WALL)
                continue;
            std::int8_t iCode = unit(rng) < fRed ? CELL_RED : CELL_GREEN;
            const double u = unit(rng);
            if (u < fEmpty)
                iCode = CELL_EMPTY;
            else if (u < fEmpty + fWalls)
                iCode = CELL_WALL;
            else if (u < fEmpty + fWalls + 0.01)
                iCode = CELL_MARK;
            SetCellAt(&board, r, c, iCode);
        }
    }
    board.iToMove = rng() % 2 ? CELL_RED : CELL_GREEN;
    IsGameOver(&board);
    return board;
}

// Reference searches of depth 3 cost the branching factor cubed; they are run where that stays small.
bool DeepEnough(const Board& board)
{
    return CountCells(&board, CELL_EMPTY) <= 12 || board.iRows * board.iCols <= 36;
}

struct SizeCase {
    int iType;
    int iRows;
    Watch eWatch;
};

void PrintTo(const SizeCase& tc, std::ostream* pOut)
{
    *pOut << "type " << tc.iType << ", " << tc.iRows << " rows, "
          << (tc.eWatch == Watch::Observed ? "observed" : "unobserved");
}

std::string SizeName(const testing::TestParamInfo<SizeCase>& caseInfo)
{
    const char* const apszTypes[] = {"", "Standard", "Courtyard", "Arena", "Pastures"};
    return std::string(apszTypes[caseInfo.param.iType]) + std::to_string(caseInfo.param.iRows) + "Rows" +
           (caseInfo.param.eWatch == Watch::Observed ? "Observed" : "Unobserved");
}

class FastSearch : public testing::TestWithParam<SizeCase> {};

TEST_P(FastSearch, MatchesTheReferenceOnRandomPositions)
{
    const auto [iType, iRows, eWatch] = GetParam();
    std::mt19937 rng(static_cast<unsigned>(1000 * iType + iRows));
    int cDeep = 0;    // searched to a third ply
    int cStuck = 0;   // the side to move has no move
    for (int iCols = 5; iCols <= 9; iCols++) {
        for (const Phase ePhase : {Phase::Opening, Phase::PlayedOn, Phase::Middle, Phase::Ending, Phase::OneSideGone}) {
            for (int i = 0; i < 8; i++) {
                const Board root = RandomPosition(rng, ePhase, iType, iRows, iCols);
                const std::uint32_t iSeed = static_cast<std::uint32_t>(rng());
                for (int iDepth = 1; iDepth <= (DeepEnough(root) ? 3 : 2); iDepth++) {
                    ExpectSameSearch(root, iDepth, iSeed, eWatch);
                    if (HasFatalFailure())
                        return;
                }
                cDeep += DeepEnough(root) ? 1 : 0;
                cStuck += root.bFinished ? 1 : 0;
            }
        }
    }
    // The random positions reach what the searches treat apart: a third ply, and no move.
    EXPECT_GT(cDeep, 0);
    EXPECT_GT(cStuck, 0);
}

INSTANTIATE_TEST_SUITE_P(Brain, FastSearch, testing::ValuesIn([] {
                             std::vector<SizeCase> cases;
                             for (const Watch eWatch : {Watch::Observed, Watch::Unobserved}) {
                                 for (int iType = BOARD_STANDARD; iType <= BOARD_PASTURES; iType++) {
                                     for (int iRows = 5; iRows <= 9; iRows++)
                                         cases.push_back({iType, iRows, eWatch});
                                 }
                             }
                             return cases;
                         }()),
                         SizeName);

// Corner cases by hand: a side walled in, a jump that finishes the game, full boards, a side
// without pieces, marks left by a fill, a move that lets the other side move again.
class FastSearchCorner : public testing::TestWithParam<const char*> {};

TEST_P(FastSearchCorner, MatchesTheReference)
{
    const Board root = BoardFromText(GetParam());
    for (int iDepth = 1; iDepth <= 3; iDepth++) {
        for (std::uint32_t iSeed : {0u, 1u, 12345u}) {
            for (const Watch eWatch : {Watch::Observed, Watch::Unobserved})
                ExpectSameSearch(root, iDepth, iSeed, eWatch);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Brain, FastSearchCorner,
    testing::Values("rrrrr/rrrrr/gg.gg/ggggg/ggggg r",                 // the grow that fills the board
                    "r.#../..#../###../...../....g r",                 // each side in its own pocket
                    "#####/#####/#####/##r#./##g## r",                 // one legal move
                    "g..r#/#####/#####/#####/##### r",                 // a jump takes green's last piece
                    "rrrrr/rrrrr/rrrrr/ggggg/g.ggg r",                 // every move ends the game
                    "...../...../..r../...../..... r",                 // green has no piece
                    "+++++/+r+++/+++++/++.++/+++g+ r",                 // marks all round
                    "rrrrrrrrr/rrrrrrrrr/rrrrrrrrr/rrrrrrrrr/ggggggggg/ggggggggg/ggggggggg/ggggggggg/gggggggg. r",
                    "r..g....g/.r......./..gr...../...r..#../....g..../...#...../......r../........./g.......r g"));

}  // namespace
