// SPDX-License-Identifier: GPL-3.0-or-later
// Strings and texts.
#include <cstring>

#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/windows/Window.h"

// Checks two text conversions: loading a string resource into a small buffer, where an unknown id
// gives an empty string, and turning tilde mnemonics into Qt's ampersand form.
TEST(Strings, AStringIsCutToTheBufferAndTerminated)
{
    char sz[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(WinLoadString(NULLHANDLE, NULLHANDLE, 1, sizeof sz, sz), 3);
    EXPECT_STREQ(sz, "Zym");
    EXPECT_EQ(WinLoadString(NULLHANDLE, NULLHANDLE, 0xFFFF, sizeof sz, sz), 0);
    EXPECT_STREQ(sz, "");
}

TEST(Texts, TildeMarksTheMnemonicAndAmpersandStaysAnAmpersand)
{
    struct Case { const char* pszIn; const char* pszOut; };
    // A doubled tilde yields one plain tilde, and one at the end stays. "~&" gives just the
    // doubled ampersand, without a mnemonic mark.
    for (Case c : {Case{"~New Game", "&New Game"}, Case{"Fish & Chips", "Fish && Chips"}, Case{"~~x", "~x"},
                   Case{"end~", "end~"}, Case{"~&", "&&"}}) {
        EXPECT_EQ(plat::QtMnemonicText(c.pszIn).toStdString(), c.pszOut) << c.pszIn;
    }
}
