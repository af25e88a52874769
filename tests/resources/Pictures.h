// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the picture table in tests: lookup by type, identifier and size, and pixels
// counted from the lower-left corner like the hot spots.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Resources.h"

// The entry of that type, identifier and width, or nullptr.
const PictureDef* FindPictureDef(std::uint32_t type, std::uint32_t id, std::int32_t cx = 32);

// The letter at (x, y) from the lower-left corner; '.' outside the picture.
char PixelAt(const PictureDef& pic, std::int32_t x, std::int32_t y);
inline bool IsOpaque(const PictureDef& pic, std::int32_t x, std::int32_t y)
{
    return PixelAt(pic, x, y) != '.';
}

// The opaque pixels split into groups that touch at a side or a corner.
struct Region {
    int cPixels = 0;
    double xMean = 0, yMean = 0;
    bool bContains(std::int32_t x, std::int32_t y) const;
    std::vector<std::pair<std::int32_t, std::int32_t>> pixels;
};
std::vector<Region> OpaqueRegions(const PictureDef& pic);
