// SPDX-License-Identifier: GPL-3.0-or-later
// The session bus looked at before Qt connects: its address read as libdbus reads it (the
// sockets it tries in turn, escapes undone, an address it refuses as a whole), the address it
// takes when none is given, and a silent bus, or one that takes no connection, found at the
// socket the address names, and only there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "SocketFixtures.h"
#include "platform/startup/BusAddress.h"
#include "platform/startup/SessionBus.h"

namespace {

// ---- The sockets of an address ---------------------------------------------------------------

struct AddressCase {
    const char* pszName;
    const char* pszAddress;
    // In the order they are to be tried; empty when the address is refused as a whole as well as
    // when it names no usable socket.
    std::vector<std::string> sockets;   // "!" for a NUL
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; without it a failing case would be shown as raw bytes.
void PrintTo(const AddressCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class BusAddressTest : public testing::TestWithParam<AddressCase> {};

// Whole lists are compared, so order and number count as well as the names. The strings carry
// their length, so NULs inside a name are compared too.
TEST_P(BusAddressTest, NamesTheSocketsLibdbusTriesInTurn)
{
    std::vector<std::string> expected;
    for (const std::string& socketName : GetParam().sockets)
        expected.push_back(WithNuls(socketName));
    EXPECT_EQ(plat::BusSocketsInTurn(GetParam().pszAddress), expected) << GetParam().pszAddress;
}

// GoogleTest takes letters, digits and underscores in a case name and wants each name to be unique
// within the suite.
std::string CaseName(const testing::TestParamInfo<AddressCase>& paramInfo)
{
    return paramInfo.param.pszName;
}

// Three outcomes are told apart. A well-formed entry of another transport ends the list but keeps
// what came before it: "/a", then tcp, then "/b" gives just "/a". A malformed entry empties the
// whole list, even when a good socket precedes it, as in "unix:path=/a;nonsense". Within an entry
// the first path wins, while path together with abstract gives nothing. Escapes are undone in
// values, not in keys: "a%2db%00c" becomes "a-b", a NUL and "c", behind the NUL that marks an
// abstract name.
INSTANTIATE_TEST_SUITE_P(
    Sockets, BusAddressTest,
    testing::Values(AddressCase{"Path", "unix:path=/run/user/1000/bus", {"/run/user/1000/bus"}},
                    AddressCase{"Abstract", "unix:abstract=/tmp/dbus-x", {"!/tmp/dbus-x"}},
                    AddressCase{"OtherKeysAfter", "unix:abstract=/tmp/dbus-x,guid=0123abc", {"!/tmp/dbus-x"}},
                    AddressCase{"OtherKeysBefore", "unix:guid=0123abc,path=/run/bus", {"/run/bus"}},
                    AddressCase{"TheFirstOfTwoPaths", "unix:path=/a,path=/b", {"/a"}},
                    AddressCase{"ACommaAtTheEnd", "unix:path=/a,", {"/a"}},
                    AddressCase{"EscapedPath", "unix:path=/run/my%20bus%2fx%2F", {"/run/my bus/x/"}},
                    AddressCase{"EscapedAbstract", "unix:abstract=a%2db%00c", {"!a-b!c"}},
                    AddressCase{"BytesThatNeedNoEscape", "unix:path=/a-b_c/d\\e*f.g", {"/a-b_c/d\\e*f.g"}},
                    AddressCase{"SeveralEntries", "unix:path=/a;unix:abstract=b;unix:path=/c", {"/a", "!b", "/c"}},
                    AddressCase{"ASemicolonAtTheEnd", "unix:path=/a;", {"/a"}},
                    AddressCase{"UpToAnotherTransport", "unix:path=/a;tcp:host=localhost,port=1;unix:path=/b", {"/a"}},
                    AddressCase{"AnotherTransportFirst", "autolaunch:;unix:path=/a", {}},
                    AddressCase{"Tcp", "tcp:host=localhost,port=4000", {}},
                    AddressCase{"UnixexecWithAPath", "unixexec:path=/usr/bin/dbus-stdio", {}},
                    AddressCase{"UpperCaseTransport", "UNIX:path=/a", {}},
                    AddressCase{"UpperCaseKey", "unix:PATH=/a", {}},
                    AddressCase{"KeysAreNotUnescaped", "unix:p%61th=/a", {}},
                    AddressCase{"NoSocketKey", "unix:guid=0123abc", {}},
                    AddressCase{"PathAndAbstract", "unix:path=/a,abstract=b", {}},
                    AddressCase{"TheRuntimeFolder", "unix:runtime=yes", {}},
                    AddressCase{"APathBesideTheRuntimeKey", "unix:path=/a,runtime=yes", {"/a"}},
                    AddressCase{"AListeningAddress", "unix:tmpdir=/tmp", {}},
                    AddressCase{"Empty", "", {}},
                    AddressCase{"NoColon", "unix", {}},
                    AddressCase{"NoColonInALaterEntry", "unix:path=/a;nonsense", {}},
                    AddressCase{"AnEmptyEntry", "unix:path=/a;;unix:path=/b", {}},
                    AddressCase{"ASemicolonFirst", ";unix:path=/a", {}},
                    AddressCase{"NoEquals", "unix:path", {}},
                    AddressCase{"NoKey", "unix:=/a", {}},
                    AddressCase{"NoValue", "unix:path=", {}},
                    AddressCase{"AnEmptyPair", "unix:,path=/a", {}},
                    AddressCase{"AnUnescapedSpace", "unix:path=/a b", {}},
                    AddressCase{"AnUnescapedEquals", "unix:path=/a=b", {}},
                    AddressCase{"AnUnescapedByteInAnotherValue", "unix:guid=a b,path=/a", {}},
                    AddressCase{"AnUnescapedByteInALaterEntry", "unix:path=/a;unix:path=/b c", {}},
                    AddressCase{"APercentAtTheEnd", "unix:path=/a%", {}},
                    AddressCase{"APercentWithOneDigit", "unix:path=/a%2", {}},
                    AddressCase{"APercentWithoutHexDigits", "unix:path=/a%zz", {}}),
    CaseName);

// ---- The address when none is given ------------------------------------------------------------

enum class Bus { None, Socket, File, Folder };

struct DefaultCase {
    const char* pszName;
    const char* pszRuntimeDir;   // "@" for the test's folder; null: not set
    Bus bus;                     // what "bus" in it is
    bool bSomeoneElses;          // the socket belongs to another user
    // Empty when no address is to be offered.
    const char* pszAddress;      // "@" for the test's folder
};

void PrintTo(const DefaultCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class DefaultBusAddressTest : public testing::TestWithParam<DefaultCase> {};

// Builds the runtime folder with the wanted kind of "bus" in it, asks for the default address, and
// reads a non-empty answer back through BusSocketsInTurn.
TEST_P(DefaultBusAddressTest, IsTheRuntimeFoldersSocketOfTheUser)
{
    const DefaultCase& c = GetParam();
    TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const std::string runtimeDir = c.pszRuntimeDir ? InDir(c.pszRuntimeDir, dir.Path()) : "";
    // The test's folder itself exists already; just a folder below it, such as "@/my run", has to
    // be made.
    if (!runtimeDir.empty() && runtimeDir != dir.Path()) {
        ASSERT_EQ(mkdir(runtimeDir.c_str(), 0700), 0);
    }
    const std::string busPath = runtimeDir + "/bus";
    // Declared outside the branch so that the socket is still listening when the address is asked
    // for, and after the folder so that it is closed before the folder is removed.
    std::optional<Listener> listener;
    if (c.bus == Bus::Socket) {
        ASSERT_TRUE(listener.emplace(busPath, Listener::Replies::Never).Open());
    } else if (c.bus == Bus::File) {
        std::ofstream(busPath) << "unix:path=/run/bus\n";
    } else if (c.bus == Bus::Folder) {
        ASSERT_EQ(mkdir(busPath.c_str(), 0700), 0);
    }

    // The socket always belongs to the user running the test, so someone else's is imitated by
    // asking on behalf of the next user number.
    const uid_t uid = c.bSomeoneElses ? getuid() + 1 : getuid();
    // A variable that is not set goes in as null and an empty one as "", since runtimeDir alone no
    // longer tells them apart.
    const std::string address = plat::DefaultBusAddress(c.pszRuntimeDir ? runtimeDir.c_str() : nullptr, uid);
    EXPECT_EQ(address, InDir(c.pszAddress, dir.Path()));
    // Escaping and unescaping must cancel out: "my run" is written as "my%20run" and has to come
    // back as the path with the blank.
    if (!address.empty()) {
        EXPECT_EQ(plat::BusSocketsInTurn(address), std::vector<std::string>{busPath}) << "read back as it was made";
    }
}

std::string DefaultCaseName(const testing::TestParamInfo<DefaultCase>& paramInfo)
{
    return paramInfo.param.pszName;
}

INSTANTIATE_TEST_SUITE_P(
    RuntimeFolder, DefaultBusAddressTest,
    testing::Values(DefaultCase{"TheUsersSocket", "@", Bus::Socket, false, "unix:path=@/bus"},
                    DefaultCase{"AFolderNameEscaped", "@/my run", Bus::Socket, false, "unix:path=@/my%20run/bus"},
                    DefaultCase{"SomeoneElsesSocket", "@", Bus::Socket, true, ""},
                    DefaultCase{"AFileThatIsNotASocket", "@", Bus::File, false, ""},
                    DefaultCase{"AFolder", "@", Bus::Folder, false, ""},
                    DefaultCase{"NoBus", "@", Bus::None, false, ""},
                    DefaultCase{"NoRuntimeFolder", nullptr, Bus::None, false, ""},
                    DefaultCase{"AnEmptyRuntimeFolder", "", Bus::None, false, ""}),
    DefaultCaseName);

// ---- A silent bus found where the address says, and only there --------------------------------

// A silent bus costs the whole time limit; an answering one must answer within it, however
// loaded the machine.
constexpr std::chrono::milliseconds SILENT_TIME_LIMIT{200};
constexpr std::chrono::milliseconds ANSWER_TIME_LIMIT{30000};

struct SettleCase {
    const char* pszName;
    const char* pszAddress;      // "@" for the test's folder; null: DBUS_SESSION_BUS_ADDRESS not set
    const char* pszRuntimeDir;   // XDG_RUNTIME_DIR, "@" for the test's folder
    bool bNotice;                // a line about a bus that did not answer
    // Set in each case with a notice, but also without one: when no address is given and no usable
    // default exists, the variable is replaced silently.
    bool bPutOutOfReach;         // the address replaced by one that libdbus refuses at once
};

void PrintTo(const SettleCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class SettleSessionBusTest : public testing::TestWithParam<SettleCase> {
protected:
    // The environment belongs to the whole process. Clearing it here also covers a test body that
    // an ASSERT left early.
    void TearDown() override
    {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        unsetenv("XDG_RUNTIME_DIR");
    }
};

// The folder holds a silent socket at the path "silent" and at the abstract name of
// "silent-abstract", a bus that answers at "answering", one whose queue is full at "full"; of
// the runtime folders, "run-socket" has a silent bus, "run-file" a file named bus, "run-none"
// nothing.
TEST_P(SettleSessionBusTest, PassesOverASilentBusAtTheSocketTheAddressNames)
{
    const SettleCase& c = GetParam();
    TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    for (const char* pszFolder : {"/run-socket", "/run-file", "/run-none"})
        ASSERT_EQ(mkdir((dir.Path() + pszFolder).c_str(), 0700), 0);
    std::ofstream(dir.Path() + "/run-file/bus") << "\n";
    // These listeners live until the end of the test and are declared after the folder, so they
    // close and unlink their sockets before it is removed.
    const Listener silent(dir.Path() + "/silent", Listener::Replies::Never);
    // The leading NUL makes the name abstract: it lies outside the file system, so the same text
    // used as a path leads nowhere.
    const Listener silentAbstract(std::string(1, '\0') + dir.Path() + "/silent-abstract", Listener::Replies::Never);
    // A refusal is still an answer; the bus need not accept the client to count as alive.
    const Listener answering(dir.Path() + "/answering", Listener::Replies::Rejects);
    const Listener silentDefault(dir.Path() + "/run-socket/bus", Listener::Replies::Never);
    // Its queue is filled beforehand, so here the connection itself cannot be made, whereas the
    // silent ones connect and then say nothing.
    const Listener full(dir.Path() + "/full", Listener::Replies::Never, Listener::Queue::Full);
    ASSERT_TRUE(silent.Open() && silentAbstract.Open() && answering.Open() && silentDefault.Open() && full.Open());

    const std::string address = c.pszAddress ? InDir(c.pszAddress, dir.Path()) : "";
    if (c.pszAddress)
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", InDir(c.pszRuntimeDir, dir.Path()).c_str(), 1);

    // The limit follows the expected outcome. A case without a notice gets 30 seconds, so a slow
    // machine does not turn an answering bus into a silent one; waiting on a silent socket by
    // mistake would still end in a notice and fail.
    const std::string notice = plat::SettleSessionBus(c.bNotice ? SILENT_TIME_LIMIT : ANSWER_TIME_LIMIT);
    if (c.bNotice) {
        // The notice quotes the address as it was given, with its escapes and further entries;
        // with none given, it quotes the default made from the runtime folder.
        const std::string shown = c.pszAddress ? address : "unix:path=" + dir.Path() + "/run-socket/bus";
        // The 200 is SILENT_TIME_LIMIT written out, so the two have to change together.
        EXPECT_EQ(notice, "the D-Bus session bus at " + shown + " did not answer within 200 ms; going on without it");
    } else {
        EXPECT_EQ(notice, "");
    }
    // The result of the call is just the notice; its other effect is on the environment, so the
    // variable is read again here.
    const char* pszAfter = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (c.bPutOutOfReach)
        EXPECT_STREQ(pszAfter, "disabled:");
    else if (c.pszAddress)
        EXPECT_STREQ(pszAfter, address.c_str()) << "left as it was";
    else
        EXPECT_EQ(pszAfter, nullptr) << "left unset";
}

std::string SettleCaseName(const testing::TestParamInfo<SettleCase>& paramInfo)
{
    return paramInfo.param.pszName;
}

// Cases in pairs show that the exact socket matters: a silent listener at a path is not found
// under the abstract name of the same text, nor the other way round. "s%69lent" must be unescaped
// to reach "silent". An entry nobody listens on is passed over and the next one tried, but an
// answering entry ends the search, so the silent one behind it costs nothing. Where
// BusSocketsInTurn gives no socket, as with tcp first or "nonsense" at the end, a given address
// stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Buses, SettleSessionBusTest,
    testing::Values(SettleCase{"SilentPath", "unix:path=@/silent", "@/run-none", true, true},
                    SettleCase{"TheAbstractNameOfASilentPath", "unix:abstract=@/silent", "@/run-none", false, false},
                    SettleCase{"SilentAbstract", "unix:abstract=@/silent-abstract,guid=0", "@/run-none", true, true},
                    SettleCase{"ThePathOfASilentAbstractName", "unix:path=@/silent-abstract", "@/run-none", false, false},
                    SettleCase{"SilentAtAnEscapedPath", "unix:path=@/s%69lent", "@/run-none", true, true},
                    SettleCase{"Answering", "unix:path=@/answering", "@/run-none", false, false},
                    SettleCase{"AFullQueue", "unix:path=@/full", "@/run-none", true, true},
                    SettleCase{"AFullQueueAfterAnEntryNobodyListensOn", "unix:path=@/nobody;unix:path=@/full",
                               "@/run-none", true, true},
                    SettleCase{"SilentAfterAnEntryNobodyListensOn", "unix:path=@/nobody;unix:path=@/silent", "@/run-none",
                               true, true},
                    SettleCase{"SilentAfterAnAnsweringEntry", "unix:path=@/answering;unix:path=@/silent", "@/run-none",
                               false, false},
                    SettleCase{"SilentAfterAnotherTransport", "tcp:host=localhost,port=1;unix:path=@/silent",
                               "@/run-none", false, false},
                    SettleCase{"SilentInAnAddressLibdbusRefuses", "unix:path=@/silent;nonsense", "@/run-none", false,
                               false},
                    SettleCase{"SilentRuntimeFolderBus", nullptr, "@/run-socket", true, true},
                    SettleCase{"ARuntimeFolderBusThatIsNotASocket", nullptr, "@/run-file", false, true},
                    SettleCase{"NoBusAtAll", nullptr, "@/run-none", false, true}),
    SettleCaseName);

}  // namespace
