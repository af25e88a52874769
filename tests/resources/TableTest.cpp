// Every picture is in the table under its identifier, at its size, drawn in the palette.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <tuple>

#include "dialogs/Ids.h"
#include "dialogs/Resources.h"
#include "platform/Colours.h"
#include "tests/resources/Pictures.h"

namespace {

struct Expected {
    std::uint32_t type;
    std::uint32_t id;
    std::int32_t cx;
    const char* pszName;
};

const Expected aExpected[] = {
    {RT_POINTER, IDP_X, 32, "IDP_X"},
    {RT_POINTER, IDP_HAND, 32, "IDP_HAND"},
    {RT_POINTER, IDP_GRAB, 32, "IDP_GRAB"},
    {RT_POINTER, IDP_SINGLE, 32, "IDP_SINGLE"},
    {RT_POINTER, IDP_DOUBLE, 32, "IDP_DOUBLE"},
    {RT_POINTER, IDP_BULB, 32, "IDP_BULB"},
    {RT_POINTER, ID_MAINWND, 32, "ID_MAINWND"},
    {RT_POINTER, ID_MAINWND, 16, "ID_MAINWND small"},
    {RT_POINTER, ID_HELPWND, 32, "ID_HELPWND"},
    {RT_POINTER, ID_HELPWND, 16, "ID_HELPWND small"},
    {RT_POINTER, IDI_BOARDSIZE, 32, "IDI_BOARDSIZE"},
    {RT_POINTER, IDI_STANDARD, 32, "IDI_STANDARD"},
    {RT_POINTER, IDI_COURTYARD, 32, "IDI_COURTYARD"},
    {RT_POINTER, IDI_ARENA, 32, "IDI_ARENA"},
    {RT_POINTER, IDI_PASTURES, 32, "IDI_PASTURES"},
    {RT_POINTER, IDI_RED, 32, "IDI_RED"},
    {RT_POINTER, IDI_GREEN, 32, "IDI_GREEN"},
    {RT_BITMAP, IDB_REDHUMAN, 32, "IDB_REDHUMAN"},
    {RT_BITMAP, IDB_GREENHUMAN, 32, "IDB_GREENHUMAN"},
    {RT_BITMAP, IDB_REDCOMPUTER, 32, "IDB_REDCOMPUTER"},
    {RT_BITMAP, IDB_GREENCOMPUTER, 32, "IDB_GREENCOMPUTER"},
};

TEST(PictureTable, HoldsEveryPictureOnceUnderItsIdentifierAndSize)
{
    for (const Expected& e : aExpected) {
        const PictureDef* pPic = FindPictureDef(e.type, e.id, e.cx);
        ASSERT_NE(pPic, nullptr) << e.pszName;
        EXPECT_EQ(pPic->cy, e.cx) << e.pszName << " is square";
        EXPECT_NE(pPic->apszRows, nullptr) << e.pszName;
    }
    std::map<std::tuple<std::uint32_t, std::uint32_t, std::int32_t>, int> counts;
    for (std::uint32_t i = 0; i < cPictures; ++i) counts[{aPictures[i].type, aPictures[i].id, aPictures[i].cx}]++;
    for (const auto& [key, count] : counts) {
        EXPECT_EQ(count, 1) << "type " << std::get<0>(key) << " id " << std::get<1>(key) << " size " << std::get<2>(key);
    }
    EXPECT_EQ(counts.size(), std::size(aExpected)) << "a picture the program does not use";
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
