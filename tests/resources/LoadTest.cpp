// SPDX-License-Identifier: GPL-3.0-or-later
// The window layer finds every pointer, icon and bitmap by identifier at run time, and a
// panel picture reaches the screen pixel for pixel.
#include <gtest/gtest.h>

#include "dialogs/Ids.h"
#include "dialogs/Resources.h"
#include "platform/Colours.h"
#include "platform/Platform.h"
#include "platform/Testing.h"
#include "tests/resources/Pictures.h"

namespace {

// The suite hands the program's resources to the window layer, then looks them up by identifier
// and draws two of the bitmaps in a real window. This variable tells PictureWndProc which bitmap
// to paint, so it has to be set before the window is created. The grabbed window is compared with
// the picture's source letters, which covers the way from the resource to the screen. The anchor
// block and message queue are shared by the tests of the suite.
ULONG idPainted = 0;

MRESULT PictureWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_ERASEBACKGROUND) return 1;
    if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    RECTL rcl{};
    WinQueryWindowRect(hwnd, &rcl);
    GpiSetColor(hps, CLR_BLACK);
    const POINTL ptlOrigin{0, 0};
    GpiMove(hps, &ptlOrigin);
    // The box includes its corner, so in a client 40 wide the last column is 39.
    const POINTL ptlCorner{rcl.xRight - 1, rcl.yTop - 1};
    GpiBox(hps, DRO_FILL, &ptlCorner, 0, 0);
    const HBITMAP hbm = GpiLoadBitmap(hps, NULLHANDLE, idPainted, 32, 32);
    // Lower-left corner of the picture: 32 pixels in a client of 40 leave a black margin of 4 on
    // each side.
    const POINTL ptl{4, 4};
    WinDrawBitmap(hps, hbm, nullptr, &ptl, 0, 0, DBM_NORMAL);
    // Loaded afresh for each paint, so it is released here as well.
    GpiDeleteBitmap(hbm);
    WinEndPaint(hps);
    return 0;
}

class Load : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Comes before any load, since the lookups need the resources.
        PlatSetResources(&ProgramResources());
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        WinRegisterClass(hab, "PICTURE", PictureWndProc, CS_SIZEREDRAW, 0);
    }
    static void TearDownTestSuite()
    {
        // The queue was made from the anchor block, so it goes first.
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
        // A handle alone could belong to the wrong picture; the identifier shown proves which one
        // was found.
        EXPECT_EQ(PlatShownPointerId(), id);
        EXPECT_TRUE(WinDestroyPointer(hptr)) << id;
    }
    // The identifier exists but as another type, so the lookup has to go by type as well as
    // number.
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

TEST_F(Load, DrawnBitmapShowsItsRowsTopRowUp)
{
    for (ULONG id : {IDB_REDHUMAN, IDB_GREENCOMPUTER}) {
        idPainted = id;
        HWND hwndClient = NULLHANDLE;
        // No frame controls are asked for, leaving the 40 by 40 to the client.
        ULONG fl = 0;
        const HWND hwndFrame =
            WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &fl, "PICTURE", "Picture", 0, NULLHANDLE, 0, &hwndClient);
        WinSetWindowPos(hwndFrame, HWND_TOP, 0, 0, 40, 40, SWP_SIZE | SWP_MOVE | SWP_SHOW);
        const PlatImage image = PlatGrabWindow(hwndClient);
        const PictureDef* pPic = FindPictureDef(RT_BITMAP, id);
        ASSERT_NE(pPic, nullptr);
        int cWrong = 0;
        for (LONG y = 0; y < 32; ++y) {
            for (LONG x = 0; x < 32; ++x) {
                std::int32_t lColour = 0;
                ASSERT_TRUE(ColourIndexFromPictureChar(PixelAt(*pPic, x, y), &lColour));
                // The shift of 4 undoes the offset used in painting. Both sides count y from the
                // bottom, so a picture drawn upside down would show up as wrong pixels.
                const Rgb want = RgbFromColourIndex(lColour), got = image.At(x + 4, y + 4);
                // Counted and checked once per picture, which keeps a bad one from reporting up to
                // 1024 failures.
                cWrong += want.r != got.r || want.g != got.g || want.b != got.b;
            }
        }
        EXPECT_EQ(cWrong, 0) << id;
        // The pixel diagonally next to the picture's lower-left corner; the sum is 0 only when all
        // three parts are.
        EXPECT_EQ(image.At(3, 3).r + image.At(3, 3).g + image.At(3, 3).b, 0) << "black round the picture";
        WinDestroyWindow(hwndFrame);
    }
}

}  // namespace
