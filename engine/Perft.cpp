#include "engine/Perft.h"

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

}  // namespace

BIT_COUNTING std::vector<std::uint64_t> CountPositions(const Board* pBoard, int iDepth)
{
    std::vector<std::uint64_t> counts(static_cast<std::size_t>(iDepth), 0);
    const BoardShape shape = ShapeOf(pBoard->iRows, pBoard->iCols);
    const CellMasks* pMasks = CellMaskTable();
    std::vector<Frame> path{FrameOf(BitPositionOf(pBoard), shape.onBoard)};
    while (!path.empty()) {
        const std::size_t iPly = path.size() - 1;
        Frame& frame = path.back();
        if (iPly + 1 == counts.size()) {   // a count of one ply
            counts[iPly] += static_cast<std::uint64_t>(CountMoves(frame.pos, shape));
            path.pop_back();
            continue;
        }
        int iTo = 0;
        int iFrom = 0;
        if (!NextMove(frame, pMasks, &iTo, &iFrom)) {
            path.pop_back();
            continue;
        }
        counts[iPly]++;
        const BitPosition child = AfterMove(frame.pos, iTo, iFrom, pMasks);
        if (iPly + 2 == counts.size())
            counts[iPly + 1] += static_cast<std::uint64_t>(CountMoves(child, shape));   // counted, not played
        else
            path.push_back(FrameOf(child, shape.onBoard));
    }
    return counts;
}
