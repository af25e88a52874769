// SPDX-License-Identifier: GPL-3.0-or-later
// Profiles over a text INI file: sections, continued values, cuts, missing and odd files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Platform.h"

namespace {

// Pins down how profile text is parsed and handed back, by writing INI files to the test folder
// and querying them through the Prf calls. Each test writes its content first, opens the path it
// gets back, and compares what a lookup leaves in a buffer of a chosen size. A lookup that finds
// nothing shows up as the default passed with it.
std::string WriteFile(const std::string& name, const std::string& content)
{
    std::string path = ::testing::TempDir() + name;
    // The unnamed stream is closed at the end of this statement, so the content is on file before
    // a test opens it; binary mode keeps "\r\n" as written.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string Query(HINI hini, const char* pszApp, const char* pszKey, ULONG cch = 256, const char* pszDefault = "dflt")
{
    // Filled with "x" so that a missing terminator shows: the text read back would run on into the
    // filling.
    std::string buffer(cch, 'x');
    PrfQueryProfileString(hini, pszApp, pszKey, pszDefault, buffer.data(), cch);
    return std::string(buffer.c_str());
}

}  // namespace

TEST(Profile, ReadsValuesBySectionAndKey)
{
    struct Case { const char* pszApp; const char* pszKey; const char* pszExpected; };
    std::string path = WriteFile("sections.ini",
                                 "; the help\n[page1]\nTITLE=Rules\nDATA=first line\n  second line\n\tthird\n"
                                 "TYPE=1\n\n[page2]\r\nTITLE = Spaced ; a comment\r\nDATA=a;b\n[page3]\nTITLE=\n");
    HINI hini = PrfOpenProfile(NULLHANDLE, path.c_str());
    ASSERT_NE(hini, NULLHANDLE);
    // A continued line loses its leading blanks and is joined with "\n"; a semicolon starts a
    // comment after a blank but not inside "a;b"; an empty TITLE is a value, so the default stays
    // out; section names are case-sensitive.
    for (Case c : {Case{"page1", "TITLE", "Rules"}, Case{"page1", "DATA", "first line\nsecond line\nthird"},
                   Case{"page1", "TYPE", "1"}, Case{"page2", "TITLE", "Spaced"}, Case{"page2", "DATA", "a;b"},
                   Case{"page3", "TITLE", ""}, Case{"page3", "DATA", "dflt"}, Case{"page4", "TITLE", "dflt"},
                   Case{"PAGE1", "TITLE", "dflt"}}) {
        EXPECT_EQ(Query(hini, c.pszApp, c.pszKey), c.pszExpected) << c.pszApp << " " << c.pszKey;
    }
    PrfCloseProfile(hini);
}

TEST(Profile, ValuesAreCutToTheBufferAndTerminated)
{
    std::string path = WriteFile("cut.ini", "[a]\nk=abcdefghij\n");
    HINI hini = PrfOpenProfile(NULLHANDLE, path.c_str());
    // The size counts the terminator: 4 bytes hold "abc" and a NUL, 1 byte the NUL alone. Defaults
    // are cut by the same rule.
    EXPECT_EQ(Query(hini, "a", "k", 4), "abc");
    EXPECT_EQ(Query(hini, "a", "k", 1), "");
    EXPECT_EQ(Query(hini, "a", "missing", 3, "default"), "de");
    PrfCloseProfile(hini);
}

// A buffer too small for the value ends before the character it would cut: "ж" takes two
// bytes, "€" three, "🂡" four; a stray continuation byte counts as a character of its own.
TEST(Profile, ValuesAreCutBetweenCharacters)
{
    struct Case { const char* pszValue; ULONG cch; const char* pszExpected; };
    std::string ini = "[a]\n";
    // "a€b" takes 1 + 3 + 1 bytes: a buffer of 4 has room for 3, which would split "€", so just
    // "a" remains; a buffer of 5 holds "a€". The literals with \x80 are split because "b" would
    // otherwise be read as another hex digit.
    const Case cases[] = {
        {"жжж", 4, "ж"},       {"жжж", 5, "жж"},     {"a€b", 4, "a"},   {"a€b", 5, "a€"},
        {"🂡🂡", 4, ""},        {"🂡🂡", 8, "🂡"},      {"🂡🂡", 9, "🂡🂡"}, {"a\x80\x80" "b", 3, "a\x80"},
        {"a\x80\x80" "b", 4, "a\x80\x80"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        ini += "k" + std::to_string(i) + "=" + cases[i].pszValue + "\n";
    HINI hini = PrfOpenProfile(NULLHANDLE, WriteFile("utf8.ini", ini).c_str());
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Query(hini, "a", ("k" + std::to_string(i)).c_str(), cases[i].cch), cases[i].pszExpected)
            << cases[i].pszValue << " in " << cases[i].cch << " bytes";
    PrfCloseProfile(hini);
}

TEST(Profile, LongLinesComeBackWhole)
{
    std::string words;
    while (words.size() < 5000)
        words += "lorem ipsum dolor sit amet, ";
    // Ends the line in a letter, so the comparison does not hang on how trailing blanks are
    // treated.
    words += "end";
    std::string path = WriteFile("long.ini", "[p]\nDATA=" + words + "\n  next\nTITLE=t\n");
    HINI hini = PrfOpenProfile(NULLHANDLE, path.c_str());
    EXPECT_EQ(Query(hini, "p", "DATA", 8192), words + "\nnext");
    EXPECT_EQ(Query(hini, "p", "TITLE"), "t");
    PrfCloseProfile(hini);
}

TEST(Profile, AMissingFileGivesNoHandleAndQueriesGiveTheDefault)
{
    EXPECT_EQ(PrfOpenProfile(NULLHANDLE, "/nonexistent/HELP.INI"), NULLHANDLE);
    EXPECT_EQ(PrfOpenProfile(NULLHANDLE, ::testing::TempDir().c_str()), NULLHANDLE);   // a directory
    EXPECT_EQ(Query(NULLHANDLE, "page1", "TITLE", 64, "**"), "**");
}

TEST(Profile, BinaryAndBrokenFilesAreReadWithoutHarm)
{
    std::string junk;
    // 7919 is odd, so the low byte runs through all 256 values before it repeats, NUL and line
    // ends among them.
    for (int i = 0; i < 100000; ++i)
        junk.push_back(static_cast<char>((i * 7919) & 0xFF));
    std::string path = WriteFile("junk.ini", "[s]\nk=v\n" + junk + "\n[s2\n=novalue\nnoequals\n" +
                                                 std::string(3000, ';') + "\n" + std::string(3000, '[') + "\n");
    HINI hini = PrfOpenProfile(NULLHANDLE, path.c_str());
    ASSERT_NE(hini, NULLHANDLE);
    // Just the first character is pinned down; what the junk after it may add to the value is left
    // open.
    EXPECT_EQ(Query(hini, "s", "k").substr(0, 1), "v");
    PrfCloseProfile(hini);
}
