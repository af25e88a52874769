// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers that the layer's files share; free of Qt, so the profile code can use them.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "base/Utf8.h"

namespace plat {

// The one instance of a table of the layer, made on first use and never destroyed: a thread
// may end the program with exit() while the interface thread still works with the table, and
// the cursors, images and widgets some tables hold must not be destroyed after Qt has gone.
template <typename T>
T& Immortal()
{
    static T& instance = *new T;
    return instance;
}

// Copies as much of the UTF-8 text as fits into a caller's buffer of cchBuffer bytes, always
// terminated and never cut inside a character; returns the bytes copied, the terminator not
// counted. Nothing is written when the buffer is null or holds no byte.
inline std::size_t CopyToBuffer(std::string_view text, char* pchBuffer, std::ptrdiff_t cchBuffer)
{
    if (!pchBuffer || cchBuffer <= 0)
        return 0;
    const std::size_t cch = Utf8Prefix(text, static_cast<std::size_t>(cchBuffer - 1));
    std::memcpy(pchBuffer, text.data(), cch);
    pchBuffer[cch] = '\0';
    return cch;
}

}  // namespace plat
