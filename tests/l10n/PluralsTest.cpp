// SPDX-License-Identifier: GPL-3.0-or-later
// Texts with a count take the form their language gives the count, a translation may put a
// text's values in its own order, and a catalogue's header names its language. The plural
// cases run in the language of LANGUAGE (one run a language).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/Catalogue.h"
#include "dialogs/Ids.h"
#include "dialogs/Resources.h"

namespace {

struct FillCase {
    const char* pszFormat;
    const char* pszWanted;
};

TEST(FillTextTest, ValuesGoInTheirOrderOrByNumber)
{
    const FillCase aCases[] = {
        {"%s: %i pieces, %s", "Red: 3 pieces, by a person"},
        {"%3$s, %1$s: %2$i", "by a person, Red: 3"},
        {"%2$i %2$i %1$s", "3 3 Red"},
        {"100%% %s", "100% Red"},
        {"%s %s %s %s", "Red 3 by a person %s"},   // a directive without its value stays
        {"%4$s and %0$s", "%4$s and %0$s"},
        {"%d, %", "%d, %"},
        {"", ""},
    };
    for (const FillCase& c : aCases)
        EXPECT_EQ(FillText(c.pszFormat, {"Red", "3", "by a person"}), c.pszWanted) << c.pszFormat;
}

struct HeaderCase {
    const char* pszHeader;
    const char* pszLanguage;
};

TEST(HeaderLanguageTest, IsTheFirstWordOfTheLanguageField)
{
    const HeaderCase aCases[] = {
        {"Project-Id-Version: Zymora 0.90\nLanguage: de\nMIME-Version: 1.0\n", "de"},
        {"Language: pt_BR\n", "pt_BR"},
        {"Language:   sr@latin trailing words\n", "sr@latin"},
        {"Language: ru", "ru"},
        {"Language: \nPlural-Forms: nplurals=2;\n", ""},   // blank, as msginit leaves it
        {"Language:\n", ""},
        {"Language:", ""},
        {"Language-Team: German <de@li.org>\nX-Language: fr\n", ""},
        {"", ""},
    };
    for (const HeaderCase& c : aCases)
        EXPECT_EQ(HeaderLanguage(c.pszHeader), c.pszLanguage) << c.pszHeader;
}

struct PluralCase {
    unsigned long n;
    const char* pszPieces;   // the panel's words for n pieces
};

std::string Language()
{
    const char* psz = std::getenv("LANGUAGE");
    const std::string language = psz ? psz : "";
    return language.substr(0, language.find(':'));
}

TEST(PluralsTest, ThePanelsCountTakesItsLanguagesForm)
{
    std::vector<PluralCase> cases;
    if (Language() == "ru")
        cases = {{1, "1 фишка"}, {3, "3 фишки"}, {5, "5 фишек"}, {11, "11 фишек"}, {21, "21 фишка"}, {22, "22 фишки"}};
    else if (Language() == "fr")
        cases = {{0, "0 pion,"}, {1, "1 pion,"}, {2, "2 pions"}};
    else
        cases = {{0, "0 pieces"}, {1, "1 piece,"}, {2, "2 pieces"}};
    for (const PluralCase& c : cases) {
        const std::string n = std::to_string(c.n);
        const std::string text = FillText(ProgramPlural(IDS_ACC_PANEL, c.n), {"X", n, "Y"});
        EXPECT_NE(text.find(c.pszPieces), std::string::npos) << Language() << ", " << c.n << ": " << text;
    }
}

}  // namespace
