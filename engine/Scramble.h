// SPDX-License-Identifier: GPL-3.0-or-later
// The shuffle of the move lists, for any kind of item: the board list and the search's own
// record of the first ply's moves draw alike and end in the same order.
#pragma once

#include <cstdint>

#include "engine/Seams.h"

// Every position draws its partner from the whole list: not a uniform shuffle, and the
// computer's choice among equal moves depends on exactly this sequence of draws, one a
// position from the top down, each taken modulo n; nothing is drawn for an empty list.
template <class Item>
void ScrambleItems(Item* pItems, int n)
{
    if (n < 1)
        return;
    __extension__ typedef unsigned __int128 Wide;
    // The remainder by n without a division: exact for every draw below 2^32 (Lemire's fastmod).
    const std::uint64_t uInverse = UINT64_MAX / static_cast<std::uint32_t>(n) + 1;
    for (int i = n - 1; i >= 0; i--) {
        const std::uint64_t uFraction = uInverse * static_cast<std::uint32_t>(DrawRandom());
        const auto j = static_cast<int>((static_cast<Wide>(uFraction) * static_cast<std::uint32_t>(n)) >> 64);
        if (j != i) {
            const Item swap = pItems[i];
            pItems[i] = pItems[j];
            pItems[j] = swap;
        }
    }
}
