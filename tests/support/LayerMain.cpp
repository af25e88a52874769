// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the window layer's own test programs: one connection to the (offscreen)
// display for the whole program, with the program's resources handed to the layer.
#include <gtest/gtest.h>

#include "dialogs/Resources.h"
#include "platform/Platform.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    PlatSetResources(&ProgramResources());
    const HAB habTest = WinInitialize(0);
    WinCreateMsgQueue(habTest, 0);
    const int rc = RUN_ALL_TESTS();
    WinTerminate(habTest);
    return rc;
}
