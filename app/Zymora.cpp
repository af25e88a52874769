// Zymora: the entry point.
#include "app/Interface.h"
#include "engine/Globals.h"

int main()
{
    InitGlobals();
    StartInterface();
    return 0;
}
