// The parts of the program's resource table, each defined in its own file of dialogs/.
#pragma once

#include <cstdint>

#include "platform/Resources.h"

// The pointers, icons and bitmaps (dialogs/Pictures.cpp).
extern const PictureDef aPictures[];
extern const std::uint32_t cPictures;
