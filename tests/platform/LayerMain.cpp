// One connection to the (offscreen) display for the whole test program.
#include <gtest/gtest.h>

#include "platform/Platform.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    WinInitialize(0);
    WinCreateMsgQueue(1, 0);
    int rc = RUN_ALL_TESTS();
    WinTerminate(1);
    return rc;
}
