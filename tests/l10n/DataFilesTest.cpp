// SPDX-License-Identifier: GPL-3.0-or-later
// The installed copy of a shipped file for the player's language: the language's own, then
// its base language's, then the English one; nothing when none is there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/DataFiles.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* pszLanguage;
    const char* pszExpected;   // relative to the data folder; "" for none
    bool bEnglish;             // the English copy is installed
};

void PrintTo(const Case& c, std::ostream* pOut)
{
    *pOut << "'" << c.pszLanguage << "'" << (c.bEnglish ? "" : " without the English copy");
}

class InstalledDataFileTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        char szTemplate[] = "/tmp/zymora-data-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        folder = szTemplate;
        for (const char* pszLang : {"de", "pt", "sr@latin"}) {
            fs::create_directories(folder / pszLang);
            std::ofstream(folder / pszLang / "HELP.INI") << "[page1]\nTITLE=" << pszLang << "\n";
        }
        fs::create_directories(folder / "fr");   // a language folder without the file
        if (GetParam().bEnglish)
            std::ofstream(folder / "HELP.INI") << "[page1]\nTITLE=Welcome\n";
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_P(InstalledDataFileTest, TakesTheLanguagesCopyElseTheEnglish)
{
    const Case& c = GetParam();
    const std::string found = plat::InstalledDataFile(folder, "HELP.INI", c.pszLanguage);
    const std::string expected = *c.pszExpected ? (folder / c.pszExpected).string() : std::string();
    EXPECT_EQ(found, expected) << "language '" << c.pszLanguage << "'";
}

INSTANTIATE_TEST_SUITE_P(Languages, InstalledDataFileTest,
                         ::testing::Values(Case{"de", "de/HELP.INI", true}, Case{"de_AT", "de/HELP.INI", true},
                                           Case{"pt_BR", "pt/HELP.INI", true},
                                           Case{"sr@latin", "sr@latin/HELP.INI", true},
                                           Case{"fr", "HELP.INI", true}, Case{"ja", "HELP.INI", true},
                                           Case{"", "HELP.INI", true}, Case{"../de", "HELP.INI", true},
                                           Case{"fr", "", false}, Case{"de", "de/HELP.INI", false}),
                         [](const ::testing::TestParamInfo<Case>& paramInfo) {
                             // "de_AT" -> "de_AT", "sr@latin" -> "sr_latin", "" -> "none"; "_noEnglish" without
                             std::string name = *paramInfo.param.pszLanguage ? paramInfo.param.pszLanguage : "none";
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return name + (paramInfo.param.bEnglish ? "" : "_noEnglish");
                         });

}  // namespace
