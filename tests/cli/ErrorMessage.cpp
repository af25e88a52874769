// The error helper that the engine calls; the position code links the engine.
#include <cstdio>

#include "engine/Globals.h"

unsigned long ErrorMessage(const char* pszText)
{
    std::fprintf(stderr, "%s\n", pszText);
    return 0;
}
