// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: pages from HELP.INI in the current directory, the error page, the buffer
// cuts, and the window's life (bring back, close and build again).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "DialogsFixture.h"
#include "dialogs/Dialogs.h"
#include "platform/DataFiles.h"

namespace {

// Drives the help window from a HELP.INI written into a temporary folder and compares the
// notebook's content with the pages expected. The fixture makes that folder the current directory,
// OpenAndRead opens the window and ReadPages turns the notebook back into a list of Page values,
// so most cases come down to comparing two lists. The window is reached through the global handles
// hWndHelp, hWndHelpFrame and hWndNotebook, which outlive a single test unless the window is
// closed. Further tests look at tab positions, window size, rebuilding and what assistive
// technology is told.
struct Page {
    std::string sTab;
    std::string sBody;
    bool bMajor;
    bool operator==(const Page&) const = default;
};

// GoogleTest finds this overload by its name and argument type when a comparison fails. The body
// is cut to 60 characters, with its full size in front, so that pages of thousands of characters
// don't flood the log.
void PrintTo(const Page& page, std::ostream* pos)
{
    *pos << (page.bMajor ? "major \"" : "minor \"") << page.sTab << "\" (" << page.sBody.size() << " chars) \""
         << page.sBody.substr(0, 60) << "\"";
}

// Walks the notebook from its first page by asking for the page after each id until the answer is
// 0. The limit of 100000 pages ends the walk even if the chain of ids never does.
std::vector<Page> ReadPages()
{
    std::vector<Page> pages;
    ULONG ulPage = static_cast<ULONG>(WinSendMsg(hWndNotebook, BKM_QUERYPAGEID, 0, BKA_FIRST));
    for (; ulPage != 0 && pages.size() < 100000;
         ulPage = static_cast<ULONG>(WinSendMsg(hWndNotebook, BKM_QUERYPAGEID, ulPage, BKA_NEXT))) {
        char szTab[CB_TABTEXT] = "";
        WinSendMsg(hWndNotebook, BKM_QUERYTABTEXT, ulPage, MPFROMP(szTab));
        const HWND hwndPage = static_cast<HWND>(WinSendMsg(hWndNotebook, BKM_QUERYPAGEWINDOWHWND, ulPage, 0));
        const auto cch = static_cast<ULONG>(WinSendMsg(hwndPage, MLM_QUERYTEXTLENGTH, 0, 0));
        // One byte more than the reported length leaves room for the terminator. The string is
        // then cut at that terminator, since a std::string counts a trailing null as content and
        // would not equal the expected text.
        std::string sBody(cch + 1, '\0');
        WinSendMsg(hwndPage, MLM_QUERYTEXT, MPFROMP(sBody.data()), cch + 1);
        sBody.resize(std::char_traits<char>::length(sBody.c_str()));
        const auto flStyle = static_cast<ULONG>(WinSendMsg(hWndNotebook, BKM_QUERYPAGESTYLE, ulPage, 0));
        pages.push_back({szTab, sBody, (flStyle & BKA_MAJOR) != 0});
    }
    return pages;
}

SWP FramePos()
{
    SWP swp{};
    WinQueryWindowPos(hWndHelpFrame, &swp);
    return swp;
}

// The frame is measured, not the client area. On a screen of 1024 by 768 the expected corner is x
// = (1024 - 500) / 2 = 262 and y = (768 - 350) / 2 = 209.
void ExpectCentred500By350()
{
    const SWP swp = FramePos();
    EXPECT_EQ(swp.cx, 500);
    EXPECT_EQ(swp.cy, 350);
    EXPECT_EQ(swp.x, (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - 500) / 2);
    EXPECT_EQ(swp.y, (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - 350) / 2);
}

// What the window shows when no page can be read: one major page, so a test expecting it also
// checks that no other page stands beside it.
const Page kErrorPage = {"Error", "No valid Help files found.", true};

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sOldDir = std::filesystem::current_path();
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char szTemplate[] = "/tmp/zymora-help-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        sDir = szTemplate;
        std::filesystem::current_path(sDir);
        // The help files this test writes and no others: none from the build tree's data.
        plat::SetDataFolder(sDir / "no-data");
    }

    // The window goes first, while its folder and data setting still stand, and pending events are
    // handled so that nothing is left for the next test. The current directory is put back before
    // the temporary folder is removed.
    void TearDown() override
    {
        // A test may have closed the window itself, which leaves the handle at 0.
        if (hWndHelp != 0)
            WinSendMsg(hWndHelp, WM_CLOSE, 0, 0);
        PlatProcessEvents();
        plat::SetDataFolder({});
        std::filesystem::current_path(sOldDir);
        std::filesystem::remove_all(sDir);
    }

    // Writes to the current directory, which SetUp has made the temporary folder. Binary mode
    // keeps null bytes and line ends as given, and truncation lets a test replace the file while
    // the window is open.
    static void WriteHelp(const std::string& sText)
    {
        std::ofstream file("HELP.INI", std::ios::binary | std::ios::trunc);
        file << sText;
    }

    // Events are handled before the pages are read, so that work the opening has queued is done.
    // The checks are EXPECT and not ASSERT because ASSERT cannot be used in a function that
    // returns a value.
    static std::vector<Page> OpenAndRead()
    {
        OpenHelpWindow();
        PlatProcessEvents();
        EXPECT_NE(hWndHelp, 0u);
        EXPECT_TRUE(WinIsWindowVisible(hWndHelpFrame));
        return ReadPages();
    }

    std::filesystem::path sOldDir;
    std::filesystem::path sDir;
};

TEST_F(HelpTest, NoFileShowsTheErrorPage)
{
    EXPECT_EQ(OpenAndRead(), std::vector<Page>{kErrorPage});
}

struct HelpCase {
    const char* pszName;
    std::string sFile;
    std::vector<Page> pages;
};

// Builds one section of the file: Section(1, "One", "a", "x") gives "[page1]", "TITLE=One",
// "DATA=a" and "TYPE=x" on four lines. A null type leaves the TYPE line out, which is how a test
// asks for a minor tab.
std::string Section(int iPage, const std::string& sTitle, const std::string& sData, const char* pszType = nullptr)
{
    std::string s = "[page" + std::to_string(iPage) + "]\nTITLE=" + sTitle + "\nDATA=" + sData + "\n";
    if (pszType != nullptr)
        s += std::string("TYPE=") + pszType + "\n";
    return s;
}

class HelpFileTest : public HelpTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpFileTest, GivesThePagesOfTheFile)
{
    WriteHelp(GetParam().sFile);
    EXPECT_EQ(OpenAndRead(), GetParam().pages);
    ExpectCentred500By350();
}

// Seven characters longer than the 63 that a tab keeps.
const std::string kTitle70(70, 'T');
constexpr char kBinaryBytes[] = "\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe[\0]\n=\x01[page1\0]\nTITLE\0=x\n";
// The length is passed because the bytes contain nulls, at which the constructor from a plain
// pointer would stop. The 1 taken off is the literal's own terminator.
const std::string kBinary(kBinaryBytes, sizeof kBinaryBytes - 1);
// The letters run through the alphabet so that a cut in the wrong place shows in the text. Index
// 8190 is 'a' (8190 = 26 * 315) and index 8191 is 'b', so a body cut to 8191 characters ends in
// 'a'.
std::string Body8192()
{
    std::string s;
    for (int i = 0; s.size() < 8192; i++)
        s += static_cast<char>('a' + i % 26);
    return s;
}

// The cases fix the reading rules: pages are looked up by number from 1 and end at the first
// number missing or titled "**", whatever follows. In MissingPage1GivesTheErrorPage, pages 2 and 3
// are complete and still not shown. A TYPE with any of the values used here makes a major tab,
// while an empty title or missing DATA does not drop the page.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpFileTest,
    ::testing::Values(
        HelpCase{"ThreePagesInFileOrderMajorAndMinorTabs",
                 Section(1, "Goal", "Win the board.", "1") + Section(2, "Moves", "Grow or jump.") +
                     Section(3, "End", "Fill."),
                 {{"Goal", "Win the board.", true}, {"Moves", "Grow or jump.", false}, {"End", "Fill.", false}}},
        HelpCase{"SectionsInAnyOrderStillReadByNumber",
                 Section(2, "Two", "b") + Section(1, "One", "a", "x"),
                 {{"One", "a", true}, {"Two", "b", false}}},
        HelpCase{"EndMarkInPage2HidesPage3",
                 Section(1, "One", "a") + Section(2, "**", "b") + Section(3, "Three", "c"),
                 {{"One", "a", false}}},
        HelpCase{"MissingPage1GivesTheErrorPage", Section(2, "Two", "b") + Section(3, "Three", "c"), {kErrorPage}},
        HelpCase{"Page1EndMarkGivesTheErrorPage", Section(1, "**", "a"), {kErrorPage}},
        HelpCase{"Title70CutTo63", Section(1, kTitle70, "a"), {{kTitle70.substr(0, 63), "a", false}}},
        HelpCase{"EmptyTitleKeepsThePageAndGoesOn", Section(1, "", "a") + Section(2, "Two", "b"),
                 {{"", "a", false}, {"Two", "b", false}}},
        HelpCase{"MissingDataAndTypeGiveAnEmptyMinorPage", "[page1]\nTITLE=Only\n", {{"Only", "", false}}},
        HelpCase{"LongTypeIsMajor", Section(1, "One", "a", "major tab"), {{"One", "a", true}}},
        HelpCase{"MarkupAndAmpersandsShownAsTheyStand",
                 Section(1, "<b>Tom & Jerry</b>", "<i>a</i> &amp; b && ~c"),
                 {{"<b>Tom & Jerry</b>", "<i>a</i> &amp; b && ~c", false}}},
        HelpCase{"EmptyFileGivesTheErrorPage", "", {kErrorPage}},
        HelpCase{"BinaryFileGivesTheErrorPage", kBinary,
                 {kErrorPage}},
        HelpCase{"HalfWrittenFileKeepsWhatIsComplete", Section(1, "One", "a") + "[page2]\nTITLE=Tw",
                 {{"One", "a", false}, {"Tw", "", false}}},
        HelpCase{"CutSectionHeaderEndsThePages", Section(1, "One", "a") + "[pag", {{"One", "a", false}}}),
    [](const ::testing::TestParamInfo<HelpCase>& paramInfo) { return std::string(paramInfo.param.pszName); });

// A HELP.INI that is no regular file is never opened: no wait for a writer, no endless
// read, the error page at once. The pipe beside it has a writer that lets a reader waiting in
// the open go on and tells of it, so that opening the pipe fails the test instead of hanging it.
struct Unreadable {
    const char* pszName;
    std::function<void()> fnMake;
};

class UnreadableHelpTest : public HelpTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableHelpTest, GivesTheErrorPageAtOnce)
{
    // Made for every kind, even those whose HELP.INI doesn't lead to it, because the writer thread
    // below tries to open it in each case.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    GetParam().fnMake();
    // Both flags are shared between the test's thread and the writer, hence atomic.
    std::atomic<bool> bBuilt{false}, bPipeOpened{false};
    // Opening a pipe for writing without blocking succeeds only when someone has it open for
    // reading, so a valid descriptor shows that the help code opened it. Closing the descriptor at
    // once gives that reader an end of file instead of an endless wait.
    std::thread writer([&, sPath = (sDir / "pipe").string()] {
        while (!bBuilt) {
            const int fd = open(sPath.c_str(), O_WRONLY | O_NONBLOCK);   // fails while no one reads
            if (fd >= 0) {
                bPipeOpened = true;
                close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const std::vector<Page> pages = OpenAndRead();
    // Must come before the join: the thread leaves its loop only on this flag or on a successful
    // open. After the join bPipeOpened can no longer change.
    bBuilt = true;
    writer.join();
    EXPECT_FALSE(bPipeOpened) << "the pipe was opened";
    EXPECT_EQ(pages, std::vector<Page>{kErrorPage});
}

// The link target "pipe" is relative and is resolved from the folder holding the link, which is
// the test's own. The lambdas run inside the test body, after SetUp has changed the directory.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableHelpTest,
    ::testing::Values(Unreadable{"NamedPipe", [] { ASSERT_EQ(symlink("pipe", "HELP.INI"), 0); }},
                      Unreadable{"Device", [] { ASSERT_EQ(symlink("/dev/zero", "HELP.INI"), 0); }},
                      Unreadable{"Folder", [] { ASSERT_TRUE(std::filesystem::create_directory("HELP.INI")); }}),
    [](const ::testing::TestParamInfo<Unreadable>& paramInfo) { return std::string(paramInfo.param.pszName); });

TEST_F(HelpTest, LinkToAHelpFileIsFollowed)
{
    // The stream is a temporary, destroyed at the end of this statement, so the text is on disk
    // before the link is made and read.
    std::ofstream("real.ini") << Section(1, "Linked", "through a link");
    ASSERT_EQ(symlink("real.ini", "HELP.INI"), 0);
    EXPECT_EQ(OpenAndRead(), (std::vector<Page>{{"Linked", "through a link", false}}));
}

// The body is 8192 characters, one more than a page keeps, so exactly its last character is lost.
TEST_F(HelpTest, BodyFillingTheBufferKeeps8191Characters)
{
    const std::string sBody = Body8192();
    WriteHelp(Section(1, "Long", sBody));
    const std::vector<Page> pages = OpenAndRead();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].sBody, sBody.substr(0, 8191));
}

std::string Repeated(const std::string& sChar, std::size_t c)
{
    std::string s;
    for (std::size_t i = 0; i < c; ++i)
        s += sChar;
    return s;
}

// A page keeps the first 63 characters of its title and 8191 of its text, whatever bytes
// they take, and never a piece of a character; a type of one four-byte character is a type.
TEST_F(HelpTest, LongValuesInAnyScriptKeepTheirFirstCharactersWhole)
{
    // The characters take two, three and four bytes, so limits counted in bytes would cut far too
    // early: 8191 of the four-byte ones need 32764 bytes. The single "a" moves the three-byte
    // characters off multiples of three, so that a cut at a fixed byte count falls differently
    // among them.
    WriteHelp(Section(1, Repeated("Я", 70), Repeated("ж", 9000), "🂡") + Section(2, "€", "a" + Repeated("€", 9000)) +
              Section(3, "Cards", Repeated("🂡", 8200)));
    EXPECT_EQ(OpenAndRead(), (std::vector<Page>{{Repeated("Я", 63), Repeated("ж", 8191), true},
                                                {"€", "a" + Repeated("€", 8190), false},
                                                {"Cards", Repeated("🂡", 8191), false}}));
}

TEST_F(HelpTest, FileOfThousandsOfPagesIsReadToItsEnd)
{
    std::string sFile;
    // Pages 1, 11, 21 and so on get a major tab, which gives 300 topics among the 3000 pages.
    for (int i = 1; i <= 3000; i++)
        sFile += Section(i, "P" + std::to_string(i), "b", i % 10 == 1 ? "1" : nullptr);
    WriteHelp(sFile);
    const std::vector<Page> pages = OpenAndRead();
    ASSERT_EQ(pages.size(), 3000u);
    EXPECT_EQ(pages.back().sTab, "P3000");
}

// Every page a window of its own: a file at the reader's 16 MB cap holds some 800,000 of the
// smallest pages, which would hold up the interface for seconds. The window takes 5000 and
// says that the rest are left out on a last topic of its own.
TEST_F(HelpTest, FileAtTheSizeCapGivesItsFirst5000PagesAndSaysSo)
{
    std::string sFile;
    // Stops at the first section that brings the file to within 64 bytes of 16 MB. A section here
    // is shorter than 64 bytes, so the last one cannot push the file over the cap.
    for (int i = 1; sFile.size() < (16u << 20) - 64; i++)
        sFile += "[page" + std::to_string(i) + "]\nTITLE=P" + std::to_string(i) + "\n";
    WriteHelp(sFile);
    const std::vector<Page> pages = OpenAndRead();
    // The 5000 pages taken and the notice after them; index 4999 is therefore the last page that
    // comes from the file.
    ASSERT_EQ(pages.size(), 5001u);
    EXPECT_EQ(pages[4999].sTab, "P5000");
    EXPECT_EQ(pages.back(), (Page{"More",
                                  "This help file has more pages than the help window takes: the first 5000 are "
                                  "shown, the rest are left out.",
                                  true}));
}

// The other side of the limit: with exactly 5000 pages nothing is left out, so the "More" page
// must not appear.
TEST_F(HelpTest, FileOf5000PagesIsShownWhole)
{
    std::string sFile;
    for (int i = 1; i <= 5000; i++)
        sFile += Section(i, "P" + std::to_string(i), "b");
    WriteHelp(sFile);
    const std::vector<Page> pages = OpenAndRead();
    ASSERT_EQ(pages.size(), 5000u);
    EXPECT_EQ(pages.back().sTab, "P5000");
}

// At its opening size the help window shows the tab of every topic of the shipped help down
// its right edge, and each topic's minor tabs along its bottom edge.
TEST_F(HelpTest, ShippedHelpShowsEveryTopicAtOnce)
{
    std::filesystem::copy_file(SHIPPED_HELP_INI, "HELP.INI");
    const std::vector<Page> pages = OpenAndRead();
    std::vector<std::string> topics;
    // Collects the major tabs in page order; the same list serves below as the expected tabs and
    // as the topics to click.
    for (const Page& page : pages) {
        if (page.bMajor)
            topics.push_back(page.sTab);
    }
    ASSERT_EQ(topics.size(), 8u);   // Welcome, Moves, End of game, Boards, Options, Pointer, Keys, Licence
    RECTL rclBook{};
    WinQueryWindowRect(hWndNotebook, &rclBook);
    SWP swpClient{};
    WinQueryWindowPos(hWndHelp, &swpClient);
    // A window's own rectangle starts at 0, so xRight is the notebook's width, and it has to equal
    // the width of the client area.
    EXPECT_EQ(rclBook.xRight, swpClient.cx);
    std::vector<std::string> shown;
    for (const PlatNotebookTab& tab : PlatNotebookTabs(hWndNotebook)) {
        char szTab[CB_TABTEXT] = "";
        WinSendMsg(hWndNotebook, BKM_QUERYTABTEXT, tab.ulPage, MPFROMP(szTab));
        if (!tab.bMajor)
            continue;
        shown.push_back(szTab);
        // Coordinates run upwards from the lower left corner, so a tab lies inside the notebook
        // when its bottom is at least 0 and its top no higher than the notebook's. The last check
        // also wants it within 10 pixels of the right edge.
        EXPECT_GE(tab.rcl.yBottom, 0) << szTab;
        EXPECT_LE(tab.rcl.yTop, rclBook.yTop) << szTab;
        EXPECT_LE(tab.rcl.xRight, rclBook.xRight) << szTab;
        EXPECT_GE(tab.rcl.xRight, rclBook.xRight - 10) << szTab << " on the right edge";
    }
    // Equal lists mean the same order as well, with no topic missing or drawn twice.
    EXPECT_EQ(shown, topics);

    // Each topic in turn, through its tab: its minor pages have their tabs along the bottom.
    for (const std::string& sTopic : topics) {
        for (const PlatNotebookTab& tab : PlatNotebookTabs(hWndNotebook)) {
            char szTab[CB_TABTEXT] = "";
            WinSendMsg(hWndNotebook, BKM_QUERYTABTEXT, tab.ulPage, MPFROMP(szTab));
            if (tab.bMajor && szTab == sTopic) {
                // Press and release fall on the tab's centre, as a real click would, and the
                // events are handled before the tabs are looked at again.
                PlatMouseDown(hWndNotebook, (tab.rcl.xLeft + tab.rcl.xRight) / 2, (tab.rcl.yBottom + tab.rcl.yTop) / 2);
                PlatMouseUp(hWndNotebook, (tab.rcl.xLeft + tab.rcl.xRight) / 2, (tab.rcl.yBottom + tab.rcl.yTop) / 2);
                PlatProcessEvents();
            }
        }
        // The minor pages of a topic are those between its major page and the next one. With pages
        // A, a1, a2, B, b1, where A and B are major, topic A expects a1 and a2: A turns bIn on and
        // B turns it off.
        std::vector<std::string> expected;
        bool bIn = false;
        for (const Page& page : pages) {
            if (page.bMajor)
                bIn = page.sTab == sTopic;
            else if (bIn)
                expected.push_back(page.sTab);
        }
        std::vector<std::string> minors;
        // Asked for anew after the click, because the minor tabs on view depend on the topic that
        // is open.
        for (const PlatNotebookTab& tab : PlatNotebookTabs(hWndNotebook)) {
            char szTab[CB_TABTEXT] = "";
            WinSendMsg(hWndNotebook, BKM_QUERYTABTEXT, tab.ulPage, MPFROMP(szTab));
            if (tab.bMajor) {
                // Checks both directions: the clicked topic is on top and the other major tabs are
                // not.
                EXPECT_EQ(tab.bTop != FALSE, szTab == sTopic) << szTab;
                continue;
            }
            minors.push_back(szTab);
            EXPECT_GE(tab.rcl.yBottom, 0) << szTab;
            EXPECT_LE(tab.rcl.yBottom, 10) << szTab << " on the bottom edge";
        }
        EXPECT_EQ(minors, expected) << sTopic;
    }
}

// The help file that ships: every page has a tab and a text, topics have major tabs, and a
// continued line starts a new line of the text.
TEST_F(HelpTest, TheWindowKeepsItsMinimumSize)
{
    std::filesystem::copy_file(SHIPPED_HELP_INI, "HELP.INI");
    OpenAndRead();
    // Asks for a frame of one pixel by one. The minimum is then checked on the client window, so
    // the frame's borders and title don't count towards it.
    WinSetWindowPos(hWndHelpFrame, HWND_TOP, 0, 0, 1, 1, SWP_SIZE);
    PlatProcessEvents();
    RECTL rcl{};
    WinQueryWindowRect(hWndHelp, &rcl);
    EXPECT_EQ(rcl.xRight, HELP_MIN_CX);
    EXPECT_EQ(rcl.yTop, HELP_MIN_CY);
    WinQueryWindowRect(hWndNotebook, &rcl);
    // The notebook has to follow the client window's width when the size is held at the minimum.
    EXPECT_EQ(rcl.xRight, HELP_MIN_CX) << "the notebook fills it";
    int cMajors = 0;
    for (const PlatNotebookTab& tab : PlatNotebookTabs(hWndNotebook))
        cMajors += tab.bMajor ? 1 : 0;
    EXPECT_EQ(cMajors, 8) << "every topic's tab, as at the opening size";
}

TEST_F(HelpTest, ShippedFileGivesItsPages)
{
    std::filesystem::copy_file(SHIPPED_HELP_INI, "HELP.INI");
    const std::vector<Page> pages = OpenAndRead();
    // A fatal check, because pages[0] is read next and an empty list has no such element.
    ASSERT_GE(pages.size(), 5u);
    EXPECT_EQ(pages[0].sTab, "Welcome");
    EXPECT_TRUE(pages[0].bMajor);
    for (const Page& page : pages) {
        EXPECT_FALSE(page.sTab.empty());
        EXPECT_GT(page.sBody.size(), 100u) << page.sTab;
        EXPECT_NE(page.sBody.find('\n'), std::string::npos) << page.sTab;
        EXPECT_EQ(page.sBody.find('\t'), std::string::npos) << page.sTab;
    }
}

// The file is rewritten while the window is minimised, so finding "Before" afterwards shows that
// the open window was brought back without reading the file again. The unchanged client handle and
// frame position tell the same of the window.
TEST_F(HelpTest, MinimisedWindowComesBackWithTheSamePages)
{
    WriteHelp(Section(1, "Before", "a"));
    OpenAndRead();
    const HWND hwndClient = hWndHelp;
    const SWP swpBefore = FramePos();

    WinSetWindowPos(hWndHelpFrame, HWND_TOP, 0, 0, 0, 0, SWP_MINIMIZE);
    PlatProcessEvents();
    WriteHelp(Section(1, "After", "b"));
    OpenHelpWindow();
    PlatProcessEvents();

    EXPECT_EQ(hWndHelp, hwndClient);
    EXPECT_TRUE(WinIsWindowVisible(hWndHelpFrame));
    const SWP swpAfter = FramePos();
    EXPECT_EQ(swpAfter.cx, swpBefore.cx);
    EXPECT_EQ(swpAfter.cy, swpBefore.cy);
    EXPECT_EQ(swpAfter.x, swpBefore.x);
    EXPECT_EQ(swpAfter.y, swpBefore.y);
    EXPECT_EQ(ReadPages(), (std::vector<Page>{{"Before", "a", false}}));
}

TEST_F(HelpTest, ClosedWindowIsBuiltAgainFromTheFile)
{
    WriteHelp(Section(1, "Before", "a"));
    OpenAndRead();
    const HWND hwndOldFrame = hWndHelpFrame;
    // Moved and resized so that the final check proves something: a rebuilt window that took over
    // the old position or size would fail it.
    WinSetWindowPos(hWndHelpFrame, HWND_TOP, 10, 20, 300, 200, SWP_MOVE | SWP_SIZE);

    WinSendMsg(hWndHelp, WM_CLOSE, 0, 0);
    PlatProcessEvents();
    EXPECT_EQ(hWndHelp, 0u);
    // A handle set to 0 alone would not do; the old frame itself must be gone too.
    EXPECT_FALSE(WinIsWindow(hab, hwndOldFrame));

    WriteHelp(Section(1, "After", "b", "1"));
    EXPECT_EQ(OpenAndRead(), (std::vector<Page>{{"After", "b", true}}));
    EXPECT_NE(hWndHelpFrame, hwndOldFrame);
    ExpectCentred500By350();
}

// A window taken down without its close message (with the desktop, say) is built again
// instead of being "brought back" as a handle that is gone.
TEST_F(HelpTest, WindowDestroyedWithoutCloseIsBuiltAgain)
{
    WriteHelp(Section(1, "One", "a"));
    OpenAndRead();
    // Destroys the frame directly instead of sending WM_CLOSE, so the opening code has to cope
    // with a window that ended without that message.
    WinDestroyWindow(hWndHelpFrame);
    PlatProcessEvents();
    EXPECT_EQ(OpenAndRead(), (std::vector<Page>{{"One", "a", false}}));
    ExpectCentred500By350();
}

}  // namespace

// Read by ear: the tab the keyboard is on has the reader's focus and moves with the arrows,
// each page's text is named by its tab, and a turn read from
// inside a page says the new page's title.
TEST_F(HelpTest, TheHelpIsReadableByEar)
{
    // Two major pages, the first with a continued line, so that moving between tabs goes straight
    // from One to Two.
    WriteHelp("[page1]\nTITLE=One\nTYPE=1\nDATA=First line\n second line\n"
              "[page2]\nTITLE=Two\nTYPE=1\nDATA=Other page\n");
    OpenAndRead();
    // Recording starts before the focus moves, so the list read further down covers the arrow
    // key's event, which must be its last.
    PlatAccRecordEvents(true);
    WinSetFocus(HWND_DESKTOP, hWndNotebook);
    PlatProcessEvents();
    EXPECT_EQ(PlatAccFocusedChild(hWndNotebook), "One");
    PlatKeyPress(hWndNotebook, PlatKey::Down);
    EXPECT_EQ(PlatAccFocusedChild(hWndNotebook), "Two") << "the arrows move between the tabs";
    const std::vector<std::string> sent = PlatAccEvents();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "focus Two");

    // Goes back to the first tab, so that the page whose text takes the focus next is One and the
    // turn afterwards leads to Two.
    PlatKeyPress(hWndNotebook, PlatKey::Up);
    const auto ulFirst = static_cast<ULONG>(WinSendMsg(hWndNotebook, BKM_QUERYPAGEID, 0, BKA_FIRST));
    const HWND hwndText = static_cast<HWND>(WinSendMsg(hWndNotebook, BKM_QUERYPAGEWINDOWHWND, ulFirst, 0));
    WinSetFocus(HWND_DESKTOP, hwndText);
    PlatProcessEvents();
    EXPECT_NE(PlatAccRoleAndName(WinQueryFocus(HWND_DESKTOP)).find(" One"), std::string::npos)
        << "the text is named by its tab: " << PlatAccRoleAndName(WinQueryFocus(HWND_DESKTOP));
    EXPECT_EQ(PlatAccFocusedChild(hWndNotebook), "") << "no tab has the focus while the text has it";
    PlatAccEvents();
    PlatKeyPress(NULLHANDLE, PlatKey::CtrlPgDn);
    EXPECT_EQ(PlatAccAnnounced(hWndNotebook), "Two") << "the turn says the new page's title";
    PlatAccRecordEvents(false);
}
