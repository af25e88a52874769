// SPDX-License-Identifier: GPL-3.0-or-later
// The table of pointers, icons and bitmaps by type and identifier. An icon drawn at two
// sizes has two entries under one identifier, the larger first.
#include "dialogs/Ids.h"
#include "dialogs/PictureRows.h"
#include "dialogs/Resources.h"

// The cross, the single and the double disc share one box and this hot spot, so that
// switching among them while dragging never moves the point the pointer designates.
namespace {
constexpr std::int32_t X_BOX = 8;
constexpr std::int32_t Y_BOX = 23;
}

const PictureDef aPictures[] = {
    {RT_POINTER, IDP_X, 32, 32, apszXPointer, X_BOX, Y_BOX},
    {RT_POINTER, IDP_HAND, 32, 32, apszHandPointer, 10, 27},
    {RT_POINTER, IDP_GRAB, 32, 32, apszGrabPointer, 9, 16},
    {RT_POINTER, IDP_SINGLE, 32, 32, apszSinglePointer, X_BOX, Y_BOX},
    {RT_POINTER, IDP_DOUBLE, 32, 32, apszDoublePointer, X_BOX, Y_BOX},
    {RT_POINTER, IDP_BULB, 32, 32, apszBulbPointer, 16, 16},

    {RT_POINTER, ID_MAINWND, 32, 32, apszMainIcon32, 0, 0},
    {RT_POINTER, ID_MAINWND, 16, 16, apszMainIcon16, 0, 0},
    {RT_POINTER, ID_HELPWND, 32, 32, apszHelpIcon32, 0, 0},
    {RT_POINTER, ID_HELPWND, 16, 16, apszHelpIcon16, 0, 0},
    {RT_POINTER, IDI_BOARDSIZE, 32, 32, apszBoardSizeIcon, 0, 0},
    {RT_POINTER, IDI_STANDARD, 32, 32, apszStandardIcon, 0, 0},
    {RT_POINTER, IDI_COURTYARD, 32, 32, apszCourtyardIcon, 0, 0},
    {RT_POINTER, IDI_ARENA, 32, 32, apszArenaIcon, 0, 0},
    {RT_POINTER, IDI_PASTURES, 32, 32, apszPasturesIcon, 0, 0},
    {RT_POINTER, IDI_RED, 32, 32, apszRedIcon, 0, 0},
    {RT_POINTER, IDI_GREEN, 32, 32, apszGreenIcon, 0, 0},

    {RT_BITMAP, IDB_REDHUMAN, 32, 32, apszRedHumanBitmap, 0, 0},
    {RT_BITMAP, IDB_GREENHUMAN, 32, 32, apszGreenHumanBitmap, 0, 0},
    {RT_BITMAP, IDB_REDCOMPUTER, 32, 32, apszRedComputerBitmap, 0, 0},
    {RT_BITMAP, IDB_GREENCOMPUTER, 32, 32, apszGreenComputerBitmap, 0, 0},
};
const std::uint32_t cPictures = sizeof aPictures / sizeof aPictures[0];
