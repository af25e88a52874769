// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Perft.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/Bitboard.h"

namespace {

// One position on the path being counted, with the moves not yet followed.
struct Frame {
    BitPosition pos;
    Bits targets;    // empty cells still to move into
    Bits sources;    // jump sources into iTo still to follow
    int iTo = -1;
};

Frame FrameOf(const BitPosition& pos, Bits onBoard)
{
    return Frame{pos, pos.empty & Spread2(pos.me, onBoard), 0, -1};
}

// The next move of the frame, a grow (iFrom -1) before the jumps into each target.
bool NextMove(Frame& frame, const CellMasks* pMasks, int* piTo, int* piFrom)
{
    if (frame.sources) {
        *piTo = frame.iTo;
        *piFrom = LowestBit(frame.sources);
        frame.sources &= frame.sources - 1;
        return true;
    }
    if (!frame.targets)
        return false;
    frame.iTo = LowestBit(frame.targets);
    frame.targets &= frame.targets - 1;
    const CellMasks& masks = pMasks[frame.iTo];
    frame.sources = frame.pos.me & masks.ring;
    *piTo = frame.iTo;
    if (frame.pos.me & masks.near) {
        *piFrom = -1;
        return true;
    }
    *piFrom = LowestBit(frame.sources);
    frame.sources &= frame.sources - 1;
    return true;
}

// Counts the plies below root into pCounts[0] to pCounts[iDepth - 1], without recursion.
BIT_COUNTING void CountSubtree(const BitPosition& root, const BoardShape& shape, std::uint64_t* pCounts, int iDepth)
{
    const CellMasks* pMasks = CellMaskTable();
    const auto cPlies = static_cast<std::size_t>(iDepth);
    std::vector<Frame> path{FrameOf(root, shape.onBoard)};
    while (!path.empty()) {
        const std::size_t iPly = path.size() - 1;
        Frame& frame = path.back();
        if (iPly + 1 == cPlies) {   // a count of one ply
            pCounts[iPly] += static_cast<std::uint64_t>(CountMoves(frame.pos, shape));
            path.pop_back();
            continue;
        }
        int iTo = 0;
        int iFrom = 0;
        if (!NextMove(frame, pMasks, &iTo, &iFrom)) {
            path.pop_back();
            continue;
        }
        pCounts[iPly]++;
        const BitPosition child = AfterMove(frame.pos, iTo, iFrom, pMasks);
        if (iPly + 2 == cPlies)
            pCounts[iPly + 1] += static_cast<std::uint64_t>(CountMoves(child, shape));   // counted, not played
        else
            path.push_back(FrameOf(child, shape.onBoard));
    }
}

// Below this depth a count is too quick to be worth more threads.
constexpr int PARALLEL_DEPTH = 5;

}  // namespace

std::vector<std::uint64_t> CountPositions(const Board* pBoard, int iDepth)
{
    std::vector<std::uint64_t> counts(static_cast<std::size_t>(iDepth), 0);
    const BoardShape shape = ShapeOf(pBoard->iRows, pBoard->iCols);
    const BitPosition root = BitPositionOf(pBoard);
    if (iDepth < PARALLEL_DEPTH) {
        CountSubtree(root, shape, counts.data(), iDepth);
        return counts;
    }
    // The first ply here, and the successors' subtrees shared out among threads.
    std::vector<BitPosition> successors;
    Frame frame = FrameOf(root, shape.onBoard);
    for (int iTo = 0, iFrom = 0; NextMove(frame, CellMaskTable(), &iTo, &iFrom);)
        successors.push_back(AfterMove(root, iTo, iFrom, CellMaskTable()));
    counts[0] = successors.size();
    std::atomic<std::size_t> iNext{0};
    std::mutex countsMutex;
    const auto CountShare = [&] {
        std::vector<std::uint64_t> mine(counts.size() - 1, 0);
        for (std::size_t i; (i = iNext.fetch_add(1)) < successors.size();)
            CountSubtree(successors[i], shape, mine.data(), iDepth - 1);
        const std::lock_guard lock(countsMutex);
        for (std::size_t k = 0; k < mine.size(); k++)
            counts[k + 1] += mine[k];
    };
    std::vector<std::thread> threads;
    const unsigned cThreads = std::max(1u, std::min(std::thread::hardware_concurrency(), 64u)) - 1;
    for (unsigned i = 0; i < cThreads && i + 1 < successors.size(); i++) {
        try {
            threads.emplace_back(CountShare);
        } catch (const std::system_error&) {
            break;   // no more threads: the ones there and this one share the work
        }
    }
    CountShare();
    for (std::thread& thread : threads)
        thread.join();
    return counts;
}
