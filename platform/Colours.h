// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen colour of the program, in one place: the colour indexes that the windows
// draw with, and the palette letters of the pictures. No Qt here, so that tools can use it.
#pragma once

#include <cstdint>

struct Rgb {
    std::uint8_t r, g, b;
};

// The colour index table (indexes -2 .. 15). The four colours of the board stand apart in
// lightness alone (CIELAB L*: wall 32, red 55, green 75, empty cell 92), by at least 15 also
// under simulated protanopia, deuteranopia and tritanopia, so that no one needs hue to tell a
// red piece from a green one, a piece from an empty cell or a cell from a wall; both sides are
// light enough for the black count on the panels (at least 4.5:1, under those simulations too).
inline constexpr Rgb kColourTable[18] = {
    {255, 255, 255},  // -2 white
    {0, 0, 0},        // -1 black
    {255, 255, 255},  //  0 background
    {0, 0, 255},      //  1 blue
    {205, 100, 75},   //  2 red (brick red)
    {255, 0, 255},    //  3 pink
    {110, 205, 95},   //  4 green (leaf green)
    {0, 255, 255},    //  5 cyan
    {255, 255, 0},    //  6 yellow
    {128, 128, 128},  //  7 neutral
    {128, 128, 128},  //  8 dark gray
    {0, 0, 128},      //  9 dark blue
    {128, 0, 0},      // 10 dark red
    {128, 0, 128},    // 11 dark pink
    {0, 110, 70},     // 12 dark green
    {0, 128, 128},    // 13 dark cyan
    {90, 75, 0},      // 14 dark yellow (olive)
    {232, 232, 232},  // 15 pale gray
};

constexpr Rgb RgbFromColourIndex(std::int32_t lColour)
{
    return (lColour >= -2 && lColour <= 15) ? kColourTable[lColour + 2] : Rgb{0, 0, 0};
}

// Picture palette: one letter a pixel. Capitals are the bright colours, small letters the
// dark ones; '.' is transparent (the mask). Returns false for '.' and for unknown letters.
constexpr bool ColourIndexFromPictureChar(char ch, std::int32_t* plColour)
{
    std::int32_t l = 0;
    switch (ch) {
    case 'K': l = -1; break;  // black
    case 'W': l = -2; break;  // white
    case 'B': l = 1; break;   // blue
    case 'R': l = 2; break;   // red
    case 'M': l = 3; break;   // pink (magenta)
    case 'G': l = 4; break;   // green
    case 'C': l = 5; break;   // cyan
    case 'Y': l = 6; break;   // yellow
    case 'D': l = 8; break;   // dark gray
    case 'b': l = 9; break;   // dark blue
    case 'r': l = 10; break;  // dark red
    case 'm': l = 11; break;  // dark pink
    case 'g': l = 12; break;  // dark green
    case 'c': l = 13; break;  // dark cyan
    case 'y': l = 14; break;  // dark yellow (brown)
    case 'L': l = 15; break;  // pale (light) gray
    default: return false;
    }
    *plColour = l;
    return true;
}
