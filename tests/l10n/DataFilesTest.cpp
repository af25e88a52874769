// SPDX-License-Identifier: GPL-3.0-or-later
// The installed copy of a shipped file for the player's language: the language's own, then
// its base language's, then the English one; nothing when none is there. Run from the build
// tree, the programs find the shipped help files in the build tree's data folder, unless the
// folder they start in has its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <ostream>
#include <string>

#include "platform/DataFiles.h"

namespace {

namespace fs = std::filesystem;

// Two parameterised suites run the lookups in plat against real files in fresh folders under /tmp.
// The first builds a small data folder with language subfolders and hands it to InstalledDataFile
// as an argument. The second works through state the whole process shares, the current folder and
// the data language, so its fixture puts both back after each case. In both, SetUp reads the case
// to decide which files exist, and the test body then checks the path or the contents found.
struct Case {
    const char* pszLanguage;
    const char* pszExpected;   // relative to the data folder; "" for none
    bool bEnglish;             // the English copy is installed
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// without it a failing case is printed as raw bytes.
void PrintTo(const Case& c, std::ostream* pOut)
{
    *pOut << "'" << c.pszLanguage << "'" << (c.bEnglish ? "" : " without the English copy");
}

class InstalledDataFileTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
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
    // An empty expectation has to stay an empty string: joining "" to the folder would give the
    // folder's own path with a slash at its end.
    const std::string expected = *c.pszExpected ? (folder / c.pszExpected).string() : std::string();
    EXPECT_EQ(found, expected) << "language '" << c.pszLanguage << "'";
}

// "de_AT" falls back to "de", while "sr@latin" is found under its full name. "fr" has a folder but
// no file in it, so it gets the English copy, or nothing once that copy is left out; "de" does not
// need it.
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
                             // Test names may hold only letters, digits and underscores, so
                             // "../de" becomes "___de".
                             for (char& ch : name) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             // "fr" and "de" each occur twice in the list; the suffix keeps their
                             // names distinct, as GoogleTest demands.
                             return name + (paramInfo.param.bEnglish ? "" : "_noEnglish");
                         });

// A file that can't be opened gives an empty string, just as an empty file does, so the caller's
// search for a title then fails.
std::string Contents(const fs::path& path)
{
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

struct BuildTreeCase {
    const char* pszLanguage;
    const char* pszWelcome;   // the first page's title in the help found; "" for the folder's own file
    bool bOwnFile;            // the folder the program starts in has a HELP.INI
};

class BuildTreeDataTest : public ::testing::TestWithParam<BuildTreeCase> {
protected:
    void SetUp() override
    {
        char szTemplate[] = "/tmp/zymora-start-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        // Saved before the change below, as TearDown needs it to find the way back.
        oldFolder = fs::current_path();
        folder = szTemplate;
        // From here on relative names mean the new folder, which is how the bare "HELP.INI" below
        // lands in it.
        fs::current_path(folder);
        if (GetParam().bOwnFile)
            std::ofstream("HELP.INI") << "[page1]\nTITLE=Own\n";
    }
    void TearDown() override
    {
        plat::SetDataLanguage("");
        // Leaves the folder before it is deleted, so that the process never stands in one that is
        // gone.
        fs::current_path(oldFolder);
        fs::remove_all(folder);
    }

    fs::path oldFolder, folder;
};

TEST_P(BuildTreeDataTest, FindsTheShippedHelpOfTheLanguage)
{
    const BuildTreeCase& c = GetParam();
    EXPECT_EQ(plat::DataFolder(), fs::path(ZYMORA_BUILD_DIR) / "data");
    plat::SetDataLanguage(c.pszLanguage);
    const std::string path = plat::DataFilePath("HELP.INI");
    if (c.bOwnFile) {
        // The own file comes back as the bare relative name, not as a full path. Such a case has
        // no welcome title, hence the return before the contents are searched.
        EXPECT_EQ(path, "HELP.INI") << "the folder's own file wins";
        return;
    }
    // The newline at the end makes the whole title match, not just its beginning.
    EXPECT_NE(Contents(path).find(std::string("[page1]\nTITLE=") + c.pszWelcome + "\n"), std::string::npos)
        << path << " is not the help of " << c.pszLanguage;
}

// "fr_CA" takes the French help of its base language and "ja" ends at the English one. The last
// case pairs "ru", which has shipped help, with an own file to show that the own file still comes
// first.
INSTANTIATE_TEST_SUITE_P(Languages, BuildTreeDataTest,
                         ::testing::Values(BuildTreeCase{"", "Welcome", false},
                                           BuildTreeCase{"de", "Willkommen", false},
                                           BuildTreeCase{"fr_CA", "Bienvenue", false},
                                           BuildTreeCase{"es", "Bienvenida", false},
                                           BuildTreeCase{"ru", "Приветствие", false},
                                           BuildTreeCase{"ja", "Welcome", false},
                                           BuildTreeCase{"ru", "", true}),
                         [](const ::testing::TestParamInfo<BuildTreeCase>& paramInfo) {
                             const std::string language = *paramInfo.param.pszLanguage ? paramInfo.param.pszLanguage
                                                                                        : "none";
                             return language + (paramInfo.param.bOwnFile ? "_OwnFile" : "");
                         });

}  // namespace
