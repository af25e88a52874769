// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the game's window-level test programs: one connection to the (offscreen)
// display for the whole program, kept in the game's own anchor handle as start-up keeps it,
// and taken down before the program's statics go.
#include <gtest/gtest.h>

#include "app/Interface.h"
#include "dialogs/Resources.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    PlatSetResources(&ProgramResources());
    hab = WinInitialize(0);
    WinCreateMsgQueue(hab, 0);
    const int rc = RUN_ALL_TESTS();
    WinTerminate(hab);
    return rc;
}
