// SPDX-License-Identifier: GPL-3.0-or-later
// A piece's second cue as the screen shows it: the marks on its disc that stand out from the
// disc's own colour, wherever the piece is drawn (at rest, held, on its way).
#pragma once

#include <set>
#include <utility>

#include "platform/Testing.h"
#include "tests/support/ColourMeasures.h"

using CueMarks = std::set<std::pair<LONG, LONG>>;

// The pixels within three quarters of the piece's radii around its centre that stand out
// (3:1) from the colour at the centre, as offsets from the centre. The outline lies beyond.
inline CueMarks CueOf(const PlatImage& image, POINTL ptlCentre, LONG rx, LONG ry)
{
    const Rgb disc = image.At(ptlCentre.x, ptlCentre.y);
    CueMarks marks;
    for (LONG dy = -ry; dy <= ry; dy++) {
        for (LONG dx = -rx; dx <= rx; dx++) {
            const double u = static_cast<double>(dx) / rx, v = static_cast<double>(dy) / ry;
            if (u * u + v * v > 0.75 * 0.75)
                continue;
            if (colours::Contrast(image.At(ptlCentre.x + dx, ptlCentre.y + dy), disc) >= 3.0)
                marks.insert({dx, dy});
        }
    }
    return marks;
}

// How much of the inner disc (three quarters of the radii) the marks cover.
inline double CueShare(const CueMarks& marks, LONG rx, LONG ry)
{
    return static_cast<double>(marks.size()) / (3.14159265 * 0.75 * rx * 0.75 * ry);
}

// The share of the marks of either that both have: 1 for the same cue, 0 for unlike ones.
inline double CueLikeness(const CueMarks& a, const CueMarks& b)
{
    std::size_t cBoth = 0;
    for (const auto& mark : a)
        cBoth += b.count(mark);
    const std::size_t cEither = a.size() + b.size() - cBoth;
    return cEither == 0 ? 1.0 : static_cast<double>(cBoth) / static_cast<double>(cEither);
}
