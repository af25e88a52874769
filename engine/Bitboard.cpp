#include "engine/Bitboard.h"

#include <array>
#include <cstdlib>

namespace {

constexpr int GRID = 9;

std::array<CellMasks, GRID * BIT_STRIDE> BuildMasks()
{
    std::array<CellMasks, GRID * BIT_STRIDE> masks{};
    for (int r = 0; r < GRID; r++) {
        for (int c = 0; c < GRID; c++) {
            CellMasks& m = masks[static_cast<std::size_t>(BitIndex(r, c))];
            m.bit = CellBit(BitIndex(r, c));
            for (int r2 = r - 2; r2 <= r + 2; r2++) {
                for (int c2 = c - 2; c2 <= c + 2; c2++) {
                    if (r2 < 0 || r2 >= GRID || c2 < 0 || c2 >= GRID)
                        continue;
                    const Bits bit = CellBit(BitIndex(r2, c2));
                    const int iDistance = std::max(std::abs(r2 - r), std::abs(c2 - c));
                    m.window |= bit;
                    if (iDistance == 1)
                        m.near |= bit;
                    else if (iDistance == 2)
                        m.ring |= bit;
                }
            }
        }
    }
    return masks;
}

}  // namespace

const CellMasks* CellMaskTable()
{
    static const std::array<CellMasks, GRID * BIT_STRIDE> masks = BuildMasks();
    return masks.data();
}

BoardShape ShapeOf(int iRows, int iCols)
{
    BoardShape shape{};
    shape.iRows = iRows;
    shape.iCols = iCols;
    for (int dc = -2; dc <= 2; dc++) {
        Bits columns = 0;   // the columns c of one row with c + dc on the board
        for (int c = std::max(0, -dc); c < std::min(iCols, iCols - dc); c++)
            columns |= CellBit(c);
        for (int r = 0; r < iRows; r++)
            shape.jumpSources[dc + 2] |= columns << (r * BIT_STRIDE);
    }
    shape.onBoard = shape.jumpSources[2];
    return shape;
}

BitPosition BitPositionOf(const Board* pBoard, Bits* pMarks)
{
    BitPosition pos{0, 0, 0};
    Bits marks = 0;
    const int s = pBoard->iToMove;
    const int o = Opponent(s);
    for (int r = 0; r < pBoard->iRows; r++) {
        for (int c = 0; c < pBoard->iCols; c++) {
            const int iCode = CellAt(pBoard, r, c);
            const Bits bit = CellBit(BitIndex(r, c));
            if (iCode == s)
                pos.me |= bit;
            else if (iCode == o)
                pos.opp |= bit;
            else if (iCode == CELL_EMPTY)
                pos.empty |= bit;
            else if (iCode == CELL_MARK)
                marks |= bit;
        }
    }
    if (pMarks)
        *pMarks = marks;
    return pos;
}
