// SPDX-License-Identifier: GPL-3.0-or-later
// Bitboards of the fast search and the fast perft: one bit a cell, row-major with a stride of
// ten, so that the tenth column, never on a board, keeps one-cell shifts from wrapping into the
// next row. A 9 by 9 board uses 90 bits of the 128.
#pragma once

#include <cstdint>

#include "engine/Board.h"

__extension__ typedef unsigned __int128 Bits;

// The counting functions are built twice, with and without the processor's population count,
// and the one the processor can run is chosen when the program starts. Not under
// ThreadSanitizer, whose runtime is not yet there when the choice is made.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define BIT_COUNTING __attribute__((target_clones("popcnt", "default")))
#else
#define BIT_COUNTING
#endif

inline constexpr int BIT_STRIDE = 10;

constexpr int BitIndex(int iRow, int iCol)
{
    return iRow * BIT_STRIDE + iCol;
}

constexpr Bits CellBit(int iBit)
{
    return Bits{1} << iBit;
}

[[gnu::always_inline]] inline int CountBits(Bits bits)
{
    return __builtin_popcountll(static_cast<std::uint64_t>(bits)) +
           __builtin_popcountll(static_cast<std::uint64_t>(bits >> 64));
}

// The index of the lowest bit; bits must not be empty.
inline int LowestBit(Bits bits)
{
    const auto iLow = static_cast<std::uint64_t>(bits);
    return iLow ? __builtin_ctzll(iLow) : 64 + __builtin_ctzll(static_cast<std::uint64_t>(bits >> 64));
}

// The index of the highest bit; bits must not be empty.
inline int HighestBit(Bits bits)
{
    const auto iHigh = static_cast<std::uint64_t>(bits >> 64);
    return iHigh ? 127 - __builtin_clzll(iHigh) : 63 - __builtin_clzll(static_cast<std::uint64_t>(bits));
}

// A position as three sets; walls and marks are the cells of the board in none of them.
struct BitPosition {
    Bits me;      // pieces of the side to move
    Bits opp;     // pieces of the other side
    Bits empty;
};

// The cells near one cell, on a 9 by 9 grid: sets of pieces or empty cells are on the board,
// so an intersection with them clips these to any smaller board.
struct CellMasks {
    Bits bit;      // the cell itself, without a shift by a variable count
    Bits near;     // the eight neighbours
    Bits ring;     // the sixteen cells at distance exactly 2
    Bits window;   // the cell and everything within distance 2
};

// Indexed by BitIndex; the table is built once and never changes.
const CellMasks* CellMaskTable();

// Every cell within one step of a cell of bits, those included, on the board.
inline Bits Spread(Bits bits, Bits onBoard)
{
    const Bits row = bits | (bits << 1) | (bits >> 1);
    return (row | (row << BIT_STRIDE) | (row >> BIT_STRIDE)) & onBoard;
}

// Every cell within two steps; masked in between, so that no shift crosses the guard column.
inline Bits Spread2(Bits bits, Bits onBoard)
{
    return Spread(Spread(bits, onBoard), onBoard);
}

// The cells of the iRows x iCols grid.
inline Bits GridCells(int iRows, int iCols)
{
    const Bits row = (Bits{1} << iCols) - 1;
    Bits cells = 0;
    for (int r = 0; r < iRows; r++)
        cells |= row << (r * BIT_STRIDE);
    return cells;
}

// What stays the same for every position of one board size.
struct BoardShape {
    Bits onBoard;           // the cells of the iRows x iCols grid
    Bits jumpSources[5];    // for a column step dc of -2..2, the cells whose column stays on the board
    int iRows;
    int iCols;
};
BoardShape ShapeOf(int iRows, int iCols);
// The position of the board with its side to move as "me"; the marked cells go to *pMarks
// when it is given. Reads only.
BitPosition BitPositionOf(const Board* pBoard, Bits* pMarks = nullptr);

// Whether the side to move in the position has no legal move.
inline bool IsStuck(const BitPosition& pos, Bits onBoard)
{
    return (pos.me & Spread2(pos.empty, onBoard)) == 0;
}

// The position after a move of the side to move into iTo, from iFrom for a jump (-1 for a
// grow), seen from the other side, which is to move next.
inline BitPosition AfterMove(const BitPosition& pos, int iTo, int iFrom, const CellMasks* pMasks)
{
    const Bits to = pMasks[iTo].bit;
    const Bits flips = pos.opp & pMasks[iTo].near;
    Bits mover = pos.me | to | flips;
    Bits empty = pos.empty & ~to;
    if (iFrom >= 0) {
        mover &= ~pMasks[iFrom].bit;
        empty |= pMasks[iFrom].bit;
    }
    return BitPosition{pos.opp & ~flips, mover, empty};
}

// For every cell, how many cells of a set are among its eight neighbours (0 to 8), held as
// four bit planes: the count's bit k of each cell is that cell's bit in plane[k].
struct NeighbourCounts {
    Bits plane[4];
};

[[gnu::always_inline]] inline void AddThree(Bits a, Bits b, Bits c, Bits* pSum, Bits* pCarry)
{
    const Bits ab = a ^ b;
    *pSum = ab ^ c;
    *pCarry = (a & b) | (ab & c);
}

[[gnu::always_inline]] inline NeighbourCounts CountNeighbours(Bits bits)
{
    // Shifting a set by one cell sends its edge cells into the guard column, never onto
    // another row's cell, so the shifted copies need no mask. The eight copies are added
    // bit-sliced: carry-save adders of three, then the carries of equal weight.
    Bits s1, c1, s2, c2, s3, c3, c4, s5, c5;
    AddThree(bits << 1, bits >> 1, bits << BIT_STRIDE, &s1, &c1);
    AddThree(bits >> BIT_STRIDE, bits << (BIT_STRIDE - 1), bits >> (BIT_STRIDE - 1), &s2, &c2);
    const Bits x6 = bits << (BIT_STRIDE + 1);
    const Bits x7 = bits >> (BIT_STRIDE + 1);
    s3 = x6 ^ x7;
    c3 = x6 & x7;
    NeighbourCounts counts{};
    AddThree(s1, s2, s3, &counts.plane[0], &c4);   // weight 1, and a carry of weight 2
    AddThree(c1, c2, c3, &s5, &c5);                 // weight 2, and a carry of weight 4
    counts.plane[1] = s5 ^ c4;
    const Bits c6 = s5 & c4;                        // weight 4
    counts.plane[2] = c5 ^ c6;
    counts.plane[3] = c5 & c6;
    return counts;
}

// The largest count among the cells of mask, or -1 for an empty mask; *pWhere receives the
// cells that have it.
[[gnu::always_inline]] inline int LargestCount(const NeighbourCounts& counts, Bits mask, Bits* pWhere)
{
    if (!mask)
        return -1;
    int iCount = 0;
    for (int k = 3; k >= 0; k--) {
        if (mask & counts.plane[k]) {
            mask &= counts.plane[k];
            iCount |= 1 << k;
        }
    }
    *pWhere = mask;
    return iCount;
}

template <int DR, int DC>
[[gnu::always_inline]] inline int CountJumps(const BitPosition& pos, const BoardShape& shape)
{
    constexpr int SHIFT = DR * BIT_STRIDE + DC;
    const Bits sources = pos.me & shape.jumpSources[DC + 2];
    const Bits targets = SHIFT >= 0 ? sources << (SHIFT >= 0 ? SHIFT : 0) : sources >> (SHIFT < 0 ? -SHIFT : 0);
    return CountBits(targets & pos.empty);
}

// How many moves the side to move has: one grow a target, and a jump for every piece and empty
// cell at distance exactly 2, counted over the sixteen offsets of the ring, each shifting only
// the pieces whose column stays on the board, so that nothing wraps into another row.
[[gnu::always_inline]] inline int CountMoves(const BitPosition& pos, const BoardShape& shape)
{
    return CountBits(Spread(pos.me, shape.onBoard) & pos.empty) +
           CountJumps<-2, -2>(pos, shape) + CountJumps<-2, -1>(pos, shape) + CountJumps<-2, 0>(pos, shape) +
           CountJumps<-2, 1>(pos, shape) + CountJumps<-2, 2>(pos, shape) + CountJumps<-1, -2>(pos, shape) +
           CountJumps<-1, 2>(pos, shape) + CountJumps<0, -2>(pos, shape) + CountJumps<0, 2>(pos, shape) +
           CountJumps<1, -2>(pos, shape) + CountJumps<1, 2>(pos, shape) + CountJumps<2, -2>(pos, shape) +
           CountJumps<2, -1>(pos, shape) + CountJumps<2, 0>(pos, shape) + CountJumps<2, 1>(pos, shape) +
           CountJumps<2, 2>(pos, shape);
}
