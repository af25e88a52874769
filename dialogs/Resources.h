// SPDX-License-Identifier: GPL-3.0-or-later
// The program's resources, and the parts of its tables, each defined in its own file of dialogs/.
#pragma once

#include <cstdint>

#include "platform/Resources.h"

// The program's resource set (dialogs/Resources.cpp), every text in the player's language, to
// be handed to the layer at start-up; the first call opens the catalogue.
const ResourceSet& ProgramResources();

// A text of the program's string table in the player's language, whether or not the set has
// been handed to the layer yet; "" for an unknown identifier.
const char* ProgramString(std::uint32_t id);

// The About box's version line in the player's language ("version 0.90").
const char* ProgramVersionLine();

// A text of the program's plural table in the form the player's language takes for a count
// of n; "" for an unknown identifier.
const char* ProgramPlural(std::uint32_t id, unsigned long n);

// The pointers, icons and bitmaps (dialogs/Pictures.cpp).
extern const PictureDef aPictures[];
extern const std::uint32_t cPictures;
