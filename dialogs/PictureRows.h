// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of every picture, top row first (dialogs/Pointers.cpp, Icons.cpp, Bitmaps.cpp).
#pragma once

// Declares the pictures' row strings, one string per row, for the table in Pictures.cpp, which
// gives each array its type, identifier, size and hot spot; an array's bound here has to agree
// with the height entered there.
extern const char* const apszXPointer[32];
extern const char* const apszHandPointer[32];
extern const char* const apszGrabPointer[32];
extern const char* const apszSinglePointer[32];
extern const char* const apszDoublePointer[32];
extern const char* const apszBulbPointer[32];

// Listed as RT_POINTER like the pointers above, but with hot spot 0, 0.
extern const char* const apszMainIcon32[32];
extern const char* const apszMainIcon16[16];
extern const char* const apszHelpIcon32[32];
extern const char* const apszHelpIcon16[16];
extern const char* const apszBoardSizeIcon[32];
extern const char* const apszStandardIcon[32];
extern const char* const apszCourtyardIcon[32];
extern const char* const apszArenaIcon[32];
extern const char* const apszPasturesIcon[32];
extern const char* const apszRedIcon[32];
extern const char* const apszGreenIcon[32];

// These four alone are listed as RT_BITMAP.
extern const char* const apszRedHumanBitmap[32];
extern const char* const apszGreenHumanBitmap[32];
extern const char* const apszRedComputerBitmap[32];
extern const char* const apszGreenComputerBitmap[32];
