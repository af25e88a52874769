// SPDX-License-Identifier: GPL-3.0-or-later
// The picture table: one picture a type, identifier and size, at the sizes they are shown at,
// every icon that a dialog names, drawn in the palette.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <tuple>

#include "dialogs/Ids.h"
#include "dialogs/Resources.h"
#include "platform/Colours.h"
#include "platform/Platform.h"
#include "tests/resources/Pictures.h"

namespace {

// A second picture of the same type, identifier and size would never be found.
TEST(PictureTable, NoTwoPicturesShareTypeIdentifierAndSize)
{
    std::map<std::tuple<std::uint32_t, std::uint32_t, std::int32_t>, int> counts;
    for (std::uint32_t i = 0; i < cPictures; ++i) counts[{aPictures[i].type, aPictures[i].id, aPictures[i].cx}]++;
    for (const auto& [key, count] : counts) {
        EXPECT_EQ(count, 1) << "type " << std::get<0>(key) << " id " << std::get<1>(key) << " size " << std::get<2>(key);
    }
}

// Pointers, panel bitmaps and dialog icons are shown at 32 by 32 pixels; only window icons
// come smaller as well, for title bars and task lists.
TEST(PictureTable, EveryPictureIsSquareAtASizeItIsShownAt)
{
    for (std::uint32_t i = 0; i < cPictures; ++i) {
        const PictureDef& pic = aPictures[i];
        EXPECT_NE(pic.apszRows, nullptr) << pic.id;
        EXPECT_EQ(pic.cy, pic.cx) << pic.id << " is square";
        const bool bWindowIcon = pic.type == RT_POINTER && (pic.id == ID_MAINWND || pic.id == ID_HELPWND);
        EXPECT_TRUE(pic.cx == 32 || (bWindowIcon && pic.cx == 16)) << pic.id << " at " << pic.cx;
    }
}

// What the dialog templates name is there: every icon control finds its icon at full size.
TEST(PictureTable, EveryIconOfADialogIsThere)
{
    const ResourceSet& set = ProgramResources();
    int cIcons = 0;
    for (std::uint32_t d = 0; d < set.cDialogs; ++d) {
        const DlgTemplateDef& tmpl = set.pDialogs[d];
        for (std::uint32_t i = 0; i < tmpl.cItems; ++i) {
            const DlgItemDef& item = tmpl.pItems[i];
            if (std::strcmp(item.pszClass, WC_STATIC) != 0 || (item.flStyle & SS_TYPEMASK) != SS_ICON)
                continue;
            ++cIcons;
            EXPECT_NE(FindPictureDef(RT_POINTER, item.idIcon, 32), nullptr) << "dialog " << tmpl.id << " icon " << item.idIcon;
        }
    }
    EXPECT_GT(cIcons, 0);
}

// Frames with an icon hand the window manager every size of it.
TEST(PictureTable, WindowIconsComeAtBothSizes)
{
    for (std::uint32_t id : {ID_MAINWND, ID_HELPWND}) {
        EXPECT_NE(FindPictureDef(RT_POINTER, id, 32), nullptr) << id;
        EXPECT_NE(FindPictureDef(RT_POINTER, id, 16), nullptr) << id;
    }
}

TEST(PictureTable, IconsWithTwoSizesListTheLargerFirst)
{
    // Whoever asks by identifier alone gets the full-size picture.
    for (std::uint32_t id : {ID_MAINWND, ID_HELPWND}) {
        for (std::uint32_t i = 0; i < cPictures; ++i) {
            if (aPictures[i].type == RT_POINTER && aPictures[i].id == id) {
                EXPECT_EQ(aPictures[i].cx, 32) << id;
                break;
            }
        }
    }
}

TEST(PictureTable, EveryRowHasTheWidthAndOnlyPaletteLetters)
{
    for (std::uint32_t i = 0; i < cPictures; ++i) {
        const PictureDef& pic = aPictures[i];
        for (std::int32_t y = 0; y < pic.cy; ++y) {
            const char* psz = pic.apszRows[y];
            ASSERT_NE(psz, nullptr);
            EXPECT_EQ(std::strlen(psz), static_cast<std::size_t>(pic.cx)) << "id " << pic.id << " row " << y;
            for (const char* pch = psz; *pch; ++pch) {
                std::int32_t lColour = 0;
                EXPECT_TRUE(*pch == '.' || ColourIndexFromPictureChar(*pch, &lColour))
                    << "id " << pic.id << " row " << y << ": '" << *pch << "'";
            }
        }
    }
}

TEST(PictureTable, OnlyPointerShapesCarryAHotSpot)
{
    for (std::uint32_t i = 0; i < cPictures; ++i) {
        const PictureDef& pic = aPictures[i];
        if (pic.id >= IDP_X && pic.id <= IDP_BULB && pic.type == RT_POINTER) {
            EXPECT_GE(pic.xHotspot, 0);
            EXPECT_LT(pic.xHotspot, pic.cx);
            EXPECT_GE(pic.yHotspot, 0);
            EXPECT_LT(pic.yHotspot, pic.cy);
        } else {
            EXPECT_EQ(pic.xHotspot, 0) << pic.id;
            EXPECT_EQ(pic.yHotspot, 0) << pic.id;
        }
    }
}

}  // namespace

namespace {

// A second string of the same identifier would never be found: the first one is shown for both.
TEST(StringTable, NoTwoStringsShareAnIdentifier)
{
    const ResourceSet& set = ProgramResources();
    std::map<std::uint32_t, const char*> seen;
    for (std::uint32_t i = 0; i < set.cStrings; ++i) {
        const auto [it, bNew] = seen.emplace(set.pStrings[i].id, set.pStrings[i].psz);
        EXPECT_TRUE(bNew) << "\"" << set.pStrings[i].psz << "\" and \"" << it->second << "\" share the identifier "
                          << set.pStrings[i].id;
    }
    EXPECT_GT(seen.size(), 1u);
}

}  // namespace
