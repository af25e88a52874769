// The error helper that the engine calls, for test programs without windows: the text on
// standard error, one line.
#include <cstdio>

#include "engine/Globals.h"

unsigned long ErrorMessage(const char* pszText)
{
    std::fprintf(stderr, "%s\n", pszText);
    return 0;
}
