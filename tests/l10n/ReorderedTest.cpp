// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears in a test language whose translations take the values in
// another order ("%3$s - %2$i pieces - %1$s"): each value where the translation puts it.
#include <gtest/gtest.h>

#include <libintl.h>
#include <stdlib.h>

#include <iostream>
#include <string>

#include "dialogs/Catalogue.h"
#include "tests/view/ViewFixture.h"

namespace {

// The test language is the player's before the program's texts are first looked up, which
// the test main does before any test: so it is set while the statics are made. LANGUAGE goes
// after the catalogue is opened, so that whatever the opening makes of the caller's stays
// out of it; binding the domain anew makes gettext look the texts up again.
const bool bReordered = [] {
    setenv("LC_ALL", "C.UTF-8", 1);
    OpenCatalogue();
    setenv("LANGUAGE", "reordered", 1);
    return bindtextdomain(CATALOGUE_DOMAIN, REORDERED_LOCALE_DIR) != nullptr;
}();

class ReorderedTest : public ViewTest {
protected:
    static std::string Name(HWND hwnd)
    {
        char sz[160] = "";
        WinSendMsg(hwnd, WM_QUERYACCNAME, MPFROMP(sz), sizeof sz);
        return sz;
    }

    // Shows what was said, for a reader of the test's output.
    static std::string Said(const std::string& text)
    {
        std::cout << "said: " << text << "\n";
        return text;
    }

    static std::string CellSaid(int iRowFromTop, int iCol)
    {
        ACCCELL cell{};
        cell.iRow = iRowFromTop;
        cell.iCol = iCol;
        WinSendMsg(hBoardWndClient, WM_QUERYACCCELL, MPFROMP(&cell), 0);
        return cell.szName;
    }
};

TEST_F(ReorderedTest, EveryValueStandsWhereTheTranslationPutsIt)
{
    ASSERT_TRUE(bReordered);
    board = BoardFromText("r..g.../......./......./......./......./......./......g r");
    Settle();
    EXPECT_EQ(Said(Name(hRedWndClient)), "played by a person - 1 piece - Red, to move");
    EXPECT_EQ(Said(Name(hGreenWndClient)), "played by a person - 2 pieces - Green");
    Key(PlatKey::Up, 3);   // from the middle, d4, to a7
    Key(PlatKey::Left, 3);
    Key(PlatKey::Space);
    EXPECT_EQ(Said(CellSaid(0, 2)), "red can jump to c7, empty");
    Key(PlatKey::Right, 2);
    Key(PlatKey::Space);
    EXPECT_EQ(Said(PlatAccAnnounced(hBoardWndClient)), "d7, 1 piece turned after: c7, from a7, by red; red 2 pieces, green 1 piece");
}

}  // namespace
