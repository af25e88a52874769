// SPDX-License-Identifier: GPL-3.0-or-later
// The error box for test programs that link the engine without the game: the text goes to
// the standard error, and the program goes on as after a box the user closed.
#include <cstdio>

#include "engine/Globals.h"

unsigned long ErrorMessage(const char* pszText)
{
    std::fprintf(stderr, "%s\n", pszText);
    return 0;
}
