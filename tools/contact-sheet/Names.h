// SPDX-License-Identifier: GPL-3.0-or-later
// The identifier names of the pictures, for labels.
#pragma once

#include <cstdint>

// "IDP_X" and so on; nullptr for an identifier that names no picture of that type.
const char* PictureName(std::uint32_t type, std::uint32_t id);
