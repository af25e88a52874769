// SPDX-License-Identifier: GPL-3.0-or-later
// Without a display the program says so in one line and ends with status 1.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Platform.h"

TEST(NoDisplay, WinInitializeExplainsAndExits)
{
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("QT_QPA_PLATFORM");
            WinInitialize(0);
        },
        ::testing::ExitedWithCode(1), "zymora: cannot open a display: ");
}

TEST(NoDisplay, AnXServerThatDoesNotAnswerIsNoDisplay)
{
    EXPECT_EXIT(
        {
            setenv("DISPLAY", ":987", 1);
            unsetenv("QT_QPA_PLATFORM");
            WinInitialize(0);
        },
        ::testing::ExitedWithCode(1), "cannot open a display: no X server answers at DISPLAY=:987");
}
