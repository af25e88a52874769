// The window layer finds every pointer, icon and bitmap by identifier at run time.
#include <gtest/gtest.h>

#include "dialogs/Ids.h"
#include "platform/Platform.h"

namespace {

class Load : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
    }
    static void TearDownTestSuite()
    {
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    }
    static inline HAB hab = NULLHANDLE;
    static inline HMQ hmq = NULLHANDLE;
};

TEST_F(Load, EveryPointerAndIconResolves)
{
    for (ULONG id : {IDP_X, IDP_HAND, IDP_GRAB, IDP_SINGLE, IDP_DOUBLE, IDP_BULB, ID_MAINWND, ID_HELPWND, IDI_BOARDSIZE,
                     IDI_STANDARD, IDI_COURTYARD, IDI_ARENA, IDI_PASTURES, IDI_RED, IDI_GREEN}) {
        const HPOINTER hptr = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, id);
        ASSERT_NE(hptr, NULLHANDLE) << id;
        EXPECT_TRUE(WinSetPointer(HWND_DESKTOP, hptr)) << id;
        EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), hptr) << id;
        EXPECT_TRUE(WinDestroyPointer(hptr)) << id;
    }
    EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, NULLHANDLE, IDB_REDHUMAN), NULLHANDLE) << "a bitmap is no pointer";
}

TEST_F(Load, EveryBitmapResolvesAtThePanelsSize)
{
    for (ULONG id : {IDB_REDHUMAN, IDB_GREENHUMAN, IDB_REDCOMPUTER, IDB_GREENCOMPUTER}) {
        const HBITMAP hbm = GpiLoadBitmap(NULLHANDLE, NULLHANDLE, id, 32, 32);
        ASSERT_NE(hbm, NULLHANDLE) << id;
        EXPECT_TRUE(GpiDeleteBitmap(hbm)) << id;
    }
    EXPECT_EQ(GpiLoadBitmap(NULLHANDLE, NULLHANDLE, IDP_X, 32, 32), NULLHANDLE) << "a pointer is no bitmap";
}

}  // namespace
