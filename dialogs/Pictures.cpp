// The pointers, icons and bitmaps, one character a pixel.
#include "dialogs/Resources.h"

const PictureDef aPictures[] = {{0, 0, 0, 0, nullptr, 0, 0}};
const std::uint32_t cPictures = 0;
