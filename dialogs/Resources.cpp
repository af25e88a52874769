// The program's resource table: menu, string table, dialog templates and pictures.
#include "dialogs/Resources.h"

const ResourceSet& ProgramResources()
{
    static const ResourceSet set = {nullptr, 0, nullptr, 0, nullptr, 0, aPictures, cPictures};
    return set;
}
