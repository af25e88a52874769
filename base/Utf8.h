// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting UTF-8 text between characters, never inside one: header-only and standard C++
// alone, so that the window layer's buffers and the help reader cut alike.
#pragma once

#include <cstddef>
#include <limits>
#include <string_view>

// The most bytes one character takes in UTF-8: a buffer for N characters holds N times this.
inline constexpr std::size_t UTF8_CHAR_BYTES = 4;

// The bytes of the character that starts at text[i]: its lead byte says how many follow, as
// far as they are there. A byte that begins no character (a broken sequence) is one of its own.
inline std::size_t Utf8CharBytes(std::string_view text, std::size_t i)
{
    const auto Byte = [&](std::size_t j) { return static_cast<unsigned char>(text[j]); };
    const unsigned char lead = Byte(i);
    const std::size_t cbWanted = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t cb = 1;
    while (cb < cbWanted && i + cb < text.size() && (Byte(i + cb) & 0xC0) == 0x80)
        ++cb;
    return cb;
}

// The length in bytes of the longest start of text that holds at most cchMax characters and
// cbMax bytes and ends between two characters.
inline std::size_t Utf8Prefix(std::string_view text, std::size_t cbMax,
                              std::size_t cchMax = std::numeric_limits<std::size_t>::max())
{
    std::size_t cb = 0;
    for (std::size_t cch = 0; cch < cchMax && cb < text.size(); ++cch) {
        const std::size_t cbNext = cb + Utf8CharBytes(text, cb);
        if (cbNext > cbMax)
            break;
        cb = cbNext;
    }
    return cb;
}

// Ends the terminated text psz after its first cchMax characters, if it is longer.
inline void KeepCharacters(char* psz, std::size_t cchMax)
{
    const std::string_view text(psz);
    psz[Utf8Prefix(text, text.size(), cchMax)] = '\0';
}
