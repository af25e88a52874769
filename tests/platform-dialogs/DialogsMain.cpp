// One connection to the (offscreen) display for the whole test program.
#include <gtest/gtest.h>

#include "platform/Platform.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    const HAB hab = WinInitialize(0);
    WinCreateMsgQueue(hab, 0);
    const int rc = RUN_ALL_TESTS();
    WinTerminate(hab);
    return rc;
}
