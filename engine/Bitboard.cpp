// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Bitboard.h"

#include <array>
#include <cstdlib>
#include <cstring>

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

namespace {

// Bit i of the result is bit 0 of byte i of the word.
unsigned GatherLowBits(std::uint64_t uBytes)
{
    return static_cast<unsigned>(((uBytes & 0x0101010101010101ull) * 0x0102040810204080ull) >> 56);
}

}  // namespace

BitPosition BitPositionOf(const Board* pBoard, Bits* pMarks)
{
    // Eight cells at a time: every code is a single bit, so each code's cells are one gather
    // of that bit from eight bytes. A row's ninth cell comes on its own.
    BitPosition pos{0, 0, 0};
    Bits marks = 0;
    const int C = pBoard->iCols;
    const unsigned uRow = (1u << C) - 1;
    const bool bRedToMove = pBoard->iToMove == CELL_RED;
#pragma GCC unroll 9
    for (int r = 0; r < 9; r++) {   // unrolled, so that every shift by a row is by a constant
        if (r >= pBoard->iRows)
            break;
        const std::int8_t* pRow = pBoard->Cells + C * r;
        std::uint64_t uLow = 0;
        std::memcpy(&uLow, pRow, 8);   // within the record: (iRows - 1) * iCols + 9 <= MAX_CELLS
        const unsigned uNinth = C > 8 ? static_cast<unsigned>(static_cast<std::uint8_t>(pRow[8])) : 0;
        const auto Cells = [&](int iShift) {
            return (GatherLowBits(uLow >> iShift) | (((uNinth >> iShift) & 1u) << 8)) & uRow;
        };
        const unsigned uRed = Cells(0);
        const unsigned uGreen = Cells(1);
        const unsigned uWalls = Cells(2);
        const unsigned uMarks = Cells(3);
        const unsigned uEmpty = ~(uRed | uGreen | uWalls | uMarks) & uRow;
        const int iShift = r * BIT_STRIDE;
        pos.me |= Bits{bRedToMove ? uRed : uGreen} << iShift;
        pos.opp |= Bits{bRedToMove ? uGreen : uRed} << iShift;
        pos.empty |= Bits{uEmpty} << iShift;
        marks |= Bits{uMarks} << iShift;
    }
    if (pMarks)
        *pMarks = marks;
    return pos;
}
