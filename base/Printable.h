// SPDX-License-Identifier: GPL-3.0-or-later
// A value from outside (an argument, a file's line, DISPLAY) shown in a one-line message:
// header-only and standard C++ alone, so that the window layer uses the same one.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// A text longer than this is shown by its first SHOWN_TEXT_KEPT bytes and its length.
inline constexpr std::size_t SHOWN_TEXT_LIMIT = 512;
inline constexpr std::size_t SHOWN_TEXT_KEPT = 64;

// The text with every byte outside printable ASCII written as \xNN and a long one cut, so that
// an error message stays one readable line and nothing reaches a terminal as a control sequence.
inline std::string PrintableText(std::string_view sText)
{
    std::string sShown;
    const std::string_view sKept = sText.substr(0, sText.size() > SHOWN_TEXT_LIMIT ? SHOWN_TEXT_KEPT : sText.size());
    for (const char ch : sKept) {
        if (ch >= ' ' && ch <= '~') {
            sShown += ch;
        } else {
            char szByte[8];
            std::snprintf(szByte, sizeof szByte, "\\x%02x", static_cast<unsigned char>(ch));
            sShown += szByte;
        }
    }
    if (sKept.size() < sText.size())
        sShown += "... (" + std::to_string(sText.size()) + " bytes)";
    return sShown;
}

// PrintableText between single quotes.
inline std::string QuotedText(std::string_view sText)
{
    return "'" + PrintableText(sText) + "'";
}
