// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up's one connect to a Unix socket: a path, or an abstract name exactly as long as it
// is, and a name too long for a socket refused as such.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include <sys/socket.h>
#include <unistd.h>

#include "SocketFixtures.h"
#include "platform/startup/UnixSocket.h"

namespace {

struct ConnectCase {
    const char* pszName;
    std::string socketName;   // "@" stands for the test's folder, "!" for a NUL
    bool bConnects;
    int iError = 0;           // errno expected when it does not connect, 0: any
};

void PrintTo(const ConnectCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class ConnectUnixSocketTest : public testing::TestWithParam<ConnectCase> {};

TEST_P(ConnectUnixSocketTest, ReachesTheSocketNamedAndNoOther)
{
    const TempDir tempDir;
    const std::string& dir = tempDir.Path();
    ASSERT_FALSE(dir.empty());
    const Listener atPath(dir + "/path", Listener::Replies::Never);
    const Listener atAbstract(std::string(1, '\0') + dir + "/abstract", Listener::Replies::Never);
    ASSERT_TRUE(atPath.Open() && atAbstract.Open());

    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    errno = 0;
    const bool bConnected = plat::ConnectUnixSocket(fd, WithNuls(InDir(GetParam().socketName, dir)));
    const int iError = errno;
    close(fd);
    EXPECT_EQ(bConnected, GetParam().bConnects);
    if (!GetParam().bConnects && GetParam().iError != 0) {
        EXPECT_EQ(iError, GetParam().iError) << std::strerror(iError);
    }
}

INSTANTIATE_TEST_SUITE_P(
    UnixSockets, ConnectUnixSocketTest,
    testing::Values(ConnectCase{"Path", "@/path", true}, ConnectCase{"Abstract", "!@/abstract", true},
                    ConnectCase{"PathAsAbstract", "!@/path", false, ECONNREFUSED},
                    ConnectCase{"AbstractAsPath", "@/abstract", false, ENOENT},
                    ConnectCase{"AbstractWithANulAtItsEnd", "!@/abstract!", false, ECONNREFUSED},
                    ConnectCase{"AbstractCutShort", "!@/abstrac", false, ECONNREFUSED},
                    ConnectCase{"LongestPath", "/" + std::string(106, 'p'), false, ENOENT},
                    ConnectCase{"PathTooLong", "/" + std::string(107, 'p'), false, ENAMETOOLONG}),
    [](const testing::TestParamInfo<ConnectCase>& paramInfo) { return std::string(paramInfo.param.pszName); });

}  // namespace
