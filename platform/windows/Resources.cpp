// SPDX-License-Identifier: GPL-3.0-or-later
// The resource set that the program hands the layer, and the one lookup in its tables.
#include <span>

#include "platform/windows/Window.h"

namespace plat {
namespace {

const ResourceSet* pHandedSet = nullptr;   // until the program hands its set

template <typename Def>
std::span<const Def> Entries(const Def* pDefs, std::uint32_t cDefs)
{
    return pDefs ? std::span<const Def>(pDefs, cDefs) : std::span<const Def>();
}

// The first entry of the table with the identifier, or null.
template <typename Def>
const Def* FindById(std::span<const Def> table, ULONG id)
{
    for (const Def& def : table) {
        if (def.id == id)
            return &def;
    }
    return nullptr;
}

bool UsablePicture(const PictureDef& pic, ULONG type, ULONG id)
{
    return pic.type == type && pic.id == id && pic.apszRows && pic.cx > 0 && pic.cy > 0;
}

const ResourceSet& Resources()
{
    static const ResourceSet none{};
    return pHandedSet ? *pHandedSet : none;
}

}  // namespace

const MenuDef* FindMenu(ULONG id)
{
    return FindById(Entries(Resources().pMenus, Resources().cMenus), id);
}

const StringDef* FindString(ULONG id)
{
    return FindById(Entries(Resources().pStrings, Resources().cStrings), id);
}

const DlgTemplateDef* FindDialogTemplate(ULONG id)
{
    return FindById(Entries(Resources().pDialogs, Resources().cDialogs), id);
}

std::vector<const PictureDef*> FindPictures(ULONG type, ULONG id)
{
    std::vector<const PictureDef*> found;
    for (const PictureDef& pic : Entries(Resources().pPictures, Resources().cPictures)) {
        if (UsablePicture(pic, type, id))
            found.push_back(&pic);
    }
    return found;
}

const PictureDef* FindPicture(ULONG type, ULONG id)
{
    const std::vector<const PictureDef*> found = FindPictures(type, id);
    return found.empty() ? nullptr : found.front();
}

}  // namespace plat

void PlatSetResources(const ResourceSet* pSet)
{
    plat::pHandedSet = pSet;
}
