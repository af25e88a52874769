// SPDX-License-Identifier: GPL-3.0-or-later
#include "Names.h"

#include "dialogs/Ids.h"
#include "platform/Resources.h"

namespace {

// Finds the spelling of a picture's identifier by its type and number, for use in labels.
// PictureName walks the table and returns the first entry where both match; the strings are
// literals, so callers may keep the pointer and must not free it.
struct Name {
    std::uint32_t type;
    std::uint32_t id;
    const char* psz;
};

// The contact sheet tells pointers from icons by a leading "IDP_" in these strings, so their
// spelling matters beyond the label.
const Name aNames[] = {
    {RT_POINTER, IDP_X, "IDP_X"},
    {RT_POINTER, IDP_HAND, "IDP_HAND"},
    {RT_POINTER, IDP_GRAB, "IDP_GRAB"},
    {RT_POINTER, IDP_SINGLE, "IDP_SINGLE"},
    {RT_POINTER, IDP_DOUBLE, "IDP_DOUBLE"},
    {RT_POINTER, IDP_BULB, "IDP_BULB"},
    {RT_POINTER, ID_MAINWND, "ID_MAINWND"},
    {RT_POINTER, ID_HELPWND, "ID_HELPWND"},
    {RT_POINTER, IDI_BOARDSIZE, "IDI_BOARDSIZE"},
    {RT_POINTER, IDI_STANDARD, "IDI_STANDARD"},
    {RT_POINTER, IDI_COURTYARD, "IDI_COURTYARD"},
    {RT_POINTER, IDI_ARENA, "IDI_ARENA"},
    {RT_POINTER, IDI_PASTURES, "IDI_PASTURES"},
    {RT_POINTER, IDI_RED, "IDI_RED"},
    {RT_POINTER, IDI_GREEN, "IDI_GREEN"},
    {RT_BITMAP, IDB_REDHUMAN, "IDB_REDHUMAN"},
    {RT_BITMAP, IDB_GREENHUMAN, "IDB_GREENHUMAN"},
    {RT_BITMAP, IDB_REDCOMPUTER, "IDB_REDCOMPUTER"},
    {RT_BITMAP, IDB_GREENCOMPUTER, "IDB_GREENCOMPUTER"},
};

}  // namespace

const char* PictureName(std::uint32_t type, std::uint32_t id)
{
    for (const Name& name : aNames) {
        if (name.type == type && name.id == id) return name.psz;
    }
    return nullptr;
}
