// SPDX-License-Identifier: GPL-3.0-or-later
// How far apart two screen colours are for a person: the contrast of the accessibility
// guidelines (relative luminance), CIELAB lightness, and the colours as people with a
// dichromacy see them (Machado, Oliveira and Fernandes 2009, severity 1, applied to linear RGB).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Colours.h"

namespace colours {

inline double Linear(std::uint8_t v)
{
    const double d = v / 255.0;
    return d <= 0.04045 ? d / 12.92 : std::pow((d + 0.055) / 1.055, 2.4);
}

inline std::uint8_t Encoded(double d)
{
    d = std::clamp(d, 0.0, 1.0);
    const double e = d <= 0.0031308 ? 12.92 * d : 1.055 * std::pow(d, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(255 * e));
}

inline double Luminance(Rgb c)
{
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

inline double Contrast(Rgb a, Rgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// CIELAB L* (D65 white): 0 black to 100 white, steps that look alike anywhere on the scale.
inline double Lightness(Rgb c)
{
    const double y = Luminance(c);
    const double f = y > 216.0 / 24389.0 ? std::cbrt(y) : (24389.0 / 27.0 * y + 16.0) / 116.0;
    return 116.0 * f - 16.0;
}

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
    const char* pszName;
    Matrix m;
};

// Normal vision and the three dichromacies at full severity.
inline constexpr std::array<Vision, 4> kVisions = {{
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};

inline Rgb Seen(const Vision& vision, Rgb c)
{
    const double aIn[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    double aOut[3] = {0, 0, 0};
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++)
            aOut[i] += vision.m[i][j] * aIn[j];
    }
    return {Encoded(aOut[0]), Encoded(aOut[1]), Encoded(aOut[2])};
}

}  // namespace colours
