// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/resources/Pictures.h"

#include <algorithm>

#include "dialogs/Resources.h"

// Looks up entries in the picture table and reads their pixels with y counted upward from the
// bottom row. FindPictureDef scans the table and returns the first match. OpaqueRegions relies on
// PixelAt, through IsOpaque, to answer for coordinates outside the picture.
const PictureDef* FindPictureDef(std::uint32_t type, std::uint32_t id, std::int32_t cx)
{
    for (std::uint32_t i = 0; i < cPictures; ++i) {
        const PictureDef& pic = aPictures[i];
        if (pic.type == type && pic.id == id && pic.cx == cx) return &pic;
    }
    return nullptr;
}

char PixelAt(const PictureDef& pic, std::int32_t x, std::int32_t y)
{
    if (x < 0 || y < 0 || x >= pic.cx || y >= pic.cy) return '.';
    // The first string is the top row, so y is flipped: in a picture 32 high, y = 0 reads row 31
    // and y = 31 reads row 0.
    return pic.apszRows[pic.cy - 1 - y][x];
}

bool Region::bContains(std::int32_t x, std::int32_t y) const
{
    return std::find(pixels.begin(), pixels.end(), std::make_pair(x, y)) != pixels.end();
}

std::vector<Region> OpaqueRegions(const PictureDef& pic)
{
    std::vector<int> seen(static_cast<std::size_t>(pic.cx * pic.cy), 0);
    std::vector<Region> regions;
    for (std::int32_t y0 = 0; y0 < pic.cy; ++y0) {
        for (std::int32_t x0 = 0; x0 < pic.cx; ++x0) {
            if (!IsOpaque(pic, x0, y0) || seen[static_cast<std::size_t>(y0 * pic.cx + x0)]) continue;
            Region region;
            std::vector<std::pair<std::int32_t, std::int32_t>> stack{{x0, y0}};
            seen[static_cast<std::size_t>(y0 * pic.cx + x0)] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                region.pixels.emplace_back(x, y);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const std::int32_t xn = x + dx, yn = y + dy;
                        // This test must precede the lookup in seen: a neighbour outside the
                        // picture counts as clear, so no index is formed from it.
                        if (!IsOpaque(pic, xn, yn)) continue;
                        int& bSeen = seen[static_cast<std::size_t>(yn * pic.cx + xn)];
                        if (!bSeen) {
                            // Marked when pushed, not when popped, so a pixel with several opaque
                            // neighbours enters the stack once.
                            bSeen = 1;
                            stack.emplace_back(xn, yn);
                        }
                    }
                }
            }
            region.cPixels = static_cast<int>(region.pixels.size());
            for (const auto& [x, y] : region.pixels) {
                region.xMean += x;
                region.yMean += y;
            }
            // The region holds at least its starting pixel, so the divisor is not zero.
            region.xMean /= region.cPixels;
            region.yMean /= region.cPixels;
            regions.push_back(std::move(region));
        }
    }
    return regions;
}
