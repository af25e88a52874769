// SPDX-License-Identifier: GPL-3.0-or-later
// LANGUAGE as the catalogue lets gettext read it: only entries that name one of the program's
// catalogues. A path in it (gettext joins it to the catalogue folder as it stands) never
// reaches a catalogue from outside, such as a corrupted one that ends the game inside glibc.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/Catalogue.h"
#include "platform/DataFiles.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own with an empty catalogue file for each language.
fs::path CatalogueFolder(std::initializer_list<const char*> languages)
{
    char szDir[] = "/tmp/zymora-catalogues-XXXXXX";
    const fs::path dir = mkdtemp(szDir);
    for (const char* pszLanguage : languages) {
        fs::create_directories(dir / pszLanguage / "LC_MESSAGES");
        std::ofstream(dir / pszLanguage / "LC_MESSAGES" / "zymora.mo");
    }
    return dir;
}

struct Listed {
    const char* pszLanguage;   // as set in the environment
    const char* pszKept;
};

TEST(LanguageList, OnlyEntriesThatNameAnInstalledCatalogueAreKept)
{
    const fs::path dir = CatalogueFolder({"de", "fr", "pt_BR"});
    fs::create_directories(dir / "xx");   // a folder, but no catalogue in it
    for (const Listed c : {Listed{"de", "de"}, Listed{"de:fr", "de:fr"}, Listed{"xx:fr:en", "fr"},
                           Listed{"de_AT", "de_AT"}, Listed{"de_DE.UTF-8@euro", "de_DE.UTF-8@euro"},
                           Listed{"fr.utf8", "fr.utf8"}, Listed{"pt_BR", "pt_BR"}, Listed{"pt", "C"},
                           Listed{"C:de", "C:de"}, Listed{"POSIX", "POSIX"}, Listed{"", ""}, Listed{"::de::", "de"},
                           Listed{":::", ""}, Listed{"en_GB", "C"},
                           Listed{"../../../../tmp/x", "C"}, Listed{"../de", "C"}, Listed{"/usr/share/locale/de", "C"},
                           Listed{"de/../fr", "C"}, Listed{"..:.:de", "de"}, Listed{".de", "C"}, Listed{"_DE", "C"},
                           Listed{"@euro", "C"}}) {
        EXPECT_EQ(InstalledLanguages(c.pszLanguage, dir.string()), c.pszKept) << c.pszLanguage;
    }
    // No folder known: nothing can be checked, nothing is kept but English.
    EXPECT_EQ(InstalledLanguages("de:C", ""), "C");
    fs::remove_all(dir);
}

// A catalogue that claims 2^32 - 1 texts in tables past its end.
fs::path HostileCatalogue()
{
    char szDir[] = "/tmp/zymora-hostile-XXXXXX";
    const fs::path dir = mkdtemp(szDir);
    fs::create_directories(dir / "LC_MESSAGES");
    std::ofstream mo(dir / "LC_MESSAGES" / "zymora.mo", std::ios::binary);
    for (const std::uint32_t word : {0x950412deU, 0U, 0xFFFFFFFFU, 0x7FFFFFF0U, 0x7FFFFFF0U, 0U, 0U})
        mo.write(reinterpret_cast<const char*>(&word), sizeof word);
    mo << std::string(64, '\0');
    return dir;
}

// In a child of its own (the catalogue opens once a process): the game's texts with LANGUAGE
// set, status 0 when they are in the language expected.
void ExpectTextsIn(const std::string& languages, const std::string& expectedLanguage)
{
    EXPECT_EXIT(
        {
            setenv("LC_ALL", "C.UTF-8", 1);
            setenv("LANGUAGE", languages.c_str(), 1);
            OpenCatalogue();
            const bool bEnglish = std::string(CatalogueText("Cancel")) == "Cancel";
            std::exit(CatalogueLanguage() == expectedLanguage && bEnglish == expectedLanguage.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << "LANGUAGE=" << languages;
}

TEST(LanguageList, APathToACatalogueFromOutsideIsNeverRead)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path hostile = HostileCatalogue();
    const fs::path locale = plat::LocaleFolder();
    ASSERT_TRUE(fs::exists(locale / "de" / "LC_MESSAGES" / "zymora.mo")) << locale;
    ExpectTextsIn(fs::relative(hostile, locale).string(), "");
    ExpectTextsIn(fs::relative(hostile, locale).string() + ":de", "de");
    ExpectTextsIn(hostile.string(), "");
    ExpectTextsIn("de", "de");
    fs::remove_all(hostile);
}

}  // namespace
