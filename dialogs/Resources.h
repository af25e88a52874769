// SPDX-License-Identifier: GPL-3.0-or-later
// The program's resources, and the parts of its tables, each defined in its own file of dialogs/.
#pragma once

#include <cstdint>

#include "platform/Resources.h"

// The program's resource set (dialogs/Resources.cpp), to be handed to the layer at start-up.
const ResourceSet& ProgramResources();

// The pointers, icons and bitmaps (dialogs/Pictures.cpp).
extern const PictureDef aPictures[];
extern const std::uint32_t cPictures;
