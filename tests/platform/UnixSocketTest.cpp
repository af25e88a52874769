// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up's one connect to a Unix socket: a path, or an abstract name exactly as long as it
// is, a name too long for a socket refused as such, and a listener that takes no connection
// given up on at the time limit.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ostream>
#include <string>

#include <fcntl.h>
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
    const Listener full(dir + "/full", Listener::Replies::Never, Listener::Queue::Full);
    const Listener fullAbstract(std::string(1, '\0') + dir + "/full", Listener::Replies::Never, Listener::Queue::Full);
    ASSERT_TRUE(atPath.Open() && atAbstract.Open() && full.Open() && fullAbstract.Open());

    errno = 0;
    const int fd = plat::ConnectUnixSocket(WithNuls(InDir(GetParam().socketName, dir)), std::chrono::milliseconds(100));
    const int iError = errno;
    const bool bConnected = fd >= 0;
    if (bConnected) {
        EXPECT_TRUE(fcntl(fd, F_GETFL) & O_NONBLOCK);
        EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
        close(fd);
    }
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
                    ConnectCase{"PathTooLong", "/" + std::string(107, 'p'), false, ENAMETOOLONG},
                    ConnectCase{"AFullQueue", "@/full", false, ETIMEDOUT},
                    ConnectCase{"AFullQueueAtAnAbstractName", "!@/full", false, ETIMEDOUT}),
    [](const testing::TestParamInfo<ConnectCase>& paramInfo) { return std::string(paramInfo.param.pszName); });

}  // namespace
