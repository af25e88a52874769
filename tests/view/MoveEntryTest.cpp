// SPDX-License-Identifier: GPL-3.0-or-later
// Move entry with the mouse: the pointer shapes, the moves played, and a computer move's
// arrival.
#include <functional>
#include <memory>

#include "engine/Rules.h"
#include "tests/support/EngineKit.h"
#include "tests/view/ViewFixture.h"

namespace {

// Red to move; both sides played by people unless a test says otherwise.
//   row 6  . . . . . . .
//   row 5  . . . . . . .
//   row 4  . . . . . . .
//   row 3  . . . G . . .
//   row 2  . . . R # . .
//   row 1  . . . . . . .
//   row 0  R . . . . . G
class PointerTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        board = BoardFromText("......./......./......./...g.../...r#../......./r.....g r");
        WinInvalidateRect(hBoardWndClient, nullptr, FALSE);
        Settle();
    }

    static ULONG Shown() { return PlatShownPointerId(); }

    // A press sent to the board window, for a test that sends the release too (an injected
    // press would leave the layer's mouse button down for the tests after it). The pointer
    // stays where it is: a move of it with no button down would let the piece go.
    static void SendPressAt(int iRow, int iCol)
    {
        const POINTL ptl = CellCentre(iRow, iCol);
        WinSendMsg(hBoardWndClient, WM_BUTTON1DOWN, MPFROM2SHORT(ptl.x, ptl.y), 0);
    }

    int Cell(int iRow, int iCol) const { return CellAt(&board, iRow, iCol); }

    // The notice of a computer's move installed, as the current search posts it: numbered as
    // its launch numbered it.
    static void PostNotice(Board* pPrevious)
    {
        const ULONG ulSearch = ++iLastThread;
        WinPostMsg(hBoardWndClient, UM_MOVEREADY, MPFROMLONG(ulSearch), MPFROMP(pPrevious));
    }
};

TEST_F(PointerTest, HoverShowsHandOverTheMoversPiecesElseX)
{
    MoveTo(2, 3);
    EXPECT_EQ(Shown(), IDP_HAND);
    MoveTo(1, 1);
    EXPECT_EQ(Shown(), IDP_X);
    MoveTo(3, 3);   // the opponent's piece
    EXPECT_EQ(Shown(), IDP_X);
    MoveTo(2, 4);   // a wall
    EXPECT_EQ(Shown(), IDP_X);
}

struct DragCase {
    int iRow, iCol;
    ULONG idPointer;
};

TEST_F(PointerTest, DraggingAPieceShowsWhatTheDropWouldDo)
{
    PressAt(2, 3);
    EXPECT_EQ(Shown(), IDP_GRAB);   // at the press, before any movement
    const DragCase cases[] = {
        {1, 2, IDP_DOUBLE},   // diagonal neighbour
        {2, 2, IDP_DOUBLE},
        {4, 3, IDP_SINGLE},   // two rows up, over the green piece
        {0, 4, IDP_SINGLE},   // two down, one across
        {2, 5, IDP_SINGLE},   // beyond the wall
        {2, 6, IDP_X},        // three away
        {2, 4, IDP_X},        // the wall
        {3, 3, IDP_X},        // a piece
        {2, 3, IDP_GRAB},     // back over the source
    };
    for (const DragCase& c : cases) {
        MoveTo(c.iRow, c.iCol);
        EXPECT_EQ(Shown(), c.idPointer) << "row " << c.iRow << ", column " << c.iCol;
    }
}

TEST_F(PointerTest, ReleaseOnTheSourceMovesNothingAndShowsTheHand)
{
    const Board before = board;
    PressAt(2, 3);
    ReleaseAt(2, 3);
    EXPECT_EQ(Shown(), IDP_HAND);
    EXPECT_EQ(0, std::memcmp(before.Cells, board.Cells, sizeof board.Cells));
    EXPECT_EQ(board.iToMove, CELL_RED);
}

TEST_F(PointerTest, PressOnAnEmptyCellTakesNothingUp)
{
    MoveTo(1, 1);
    ASSERT_EQ(Shown(), IDP_X);
    const Board before = board;
    PressAt(0, 3);
    EXPECT_EQ(Shown(), IDP_X);      // the press leaves the pointer alone
    MoveTo(0, 2);
    EXPECT_EQ(Shown(), IDP_X);
    MoveTo(0, 3);
    EXPECT_EQ(Shown(), IDP_GRAB);   // the pressed cell, though nothing was taken up
    ReleaseAt(1, 3);
    EXPECT_EQ(0, std::memcmp(before.Cells, board.Cells, sizeof board.Cells));
}

TEST_F(PointerTest, GrowKeepsTheSourceAndConverts)
{
    PressAt(2, 3);
    ReleaseAt(2, 2);
    EXPECT_EQ(Cell(2, 3), CELL_RED);
    EXPECT_EQ(Cell(2, 2), CELL_RED);
    EXPECT_EQ(Cell(3, 3), CELL_RED);   // converted
    EXPECT_EQ(board.iToMove, CELL_GREEN);
    EXPECT_EQ(Shown(), IDP_X);         // over a red piece with green to move
    MoveTo(0, 6);
    EXPECT_EQ(Shown(), IDP_HAND);      // the other person's piece
}

TEST_F(PointerTest, JumpEmptiesTheSource)
{
    PressAt(0, 0);
    ReleaseAt(0, 2);
    EXPECT_EQ(Cell(0, 0), CELL_EMPTY);
    EXPECT_EQ(Cell(0, 2), CELL_RED);
    EXPECT_EQ(board.iToMove, CELL_GREEN);
}

TEST_F(PointerTest, ThinkingShowsTheBulbAndIgnoresPresses)
{
    bThinking = 1;
    const Board before = board;
    MoveTo(2, 3);
    EXPECT_EQ(Shown(), IDP_BULB);
    PressAt(2, 3);
    EXPECT_EQ(Shown(), IDP_BULB);
    ReleaseAt(2, 2);
    EXPECT_EQ(0, std::memcmp(before.Cells, board.Cells, sizeof board.Cells));
    bThinking = 0;
    ReleaseAt(2, 2);   // the press was never taken: this release does nothing either
    EXPECT_EQ(0, std::memcmp(before.Cells, board.Cells, sizeof board.Cells));
}

TEST_F(PointerTest, ReleaseOverAPanelKeepsThePressInEffect)
{
    PressAt(2, 3);
    PlatMouseMove(hRedWndClient, 50, 50);
    PlatMouseUp(hRedWndClient, 50, 50);
    Settle();
    EXPECT_EQ(Cell(2, 2), CELL_EMPTY);
    MoveTo(2, 2);                      // no button held, yet the drop preview
    EXPECT_EQ(Shown(), IDP_DOUBLE);
    MoveTo(2, 3);
    EXPECT_EQ(Shown(), IDP_GRAB);
    // Pressed over the panel, released over the board: the board's press is still the one.
    PlatMouseDown(hRedWndClient, 50, 50);
    ReleaseAt(2, 2);
    EXPECT_EQ(Cell(2, 2), CELL_RED);
    EXPECT_EQ(board.iToMove, CELL_GREEN);
}

TEST_F(PointerTest, MoveThatEndsTheGameShowsTheArrowAndTheAnnouncement)
{
    // Red fills the last empty cell.
    board = BoardFromText("rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrg/rrrrr.g r");
    WinInvalidateRect(hBoardWndClient, nullptr, FALSE);
    Settle();
    ULONG idDuring = 0;
    HWND hwndDialog = NULLHANDLE;
    int cTries = 0;
    // Looks again until the announcement is up, then closes it as its OK button would.
    std::function<void()> fnDismiss = [&] {
        hwndDialog = PlatActiveDialog();
        if (hwndDialog == NULLHANDLE) {
            if (++cTries < 100000)
                PlatRunSoon(fnDismiss);
            return;
        }
        idDuring = PlatShownPointerId();
        WinDismissDlg(hwndDialog, 1);
    };
    PressAt(0, 4);
    PlatRunSoon(fnDismiss);
    ReleaseAt(0, 5);
    EXPECT_NE(hwndDialog, NULLHANDLE);
    EXPECT_EQ(idDuring, static_cast<ULONG>(SPTR_ARROW));
    EXPECT_EQ(bGameOver, 1);
    EXPECT_EQ(Cell(0, 6), CELL_RED);
    // From now on the board leaves the pointer alone and refuses presses.
    WinSetPointer(HWND_DESKTOP, hXPointer);
    MoveTo(3, 3);
    EXPECT_EQ(Shown(), IDP_X);
    const Board after = board;
    PressAt(6, 6);
    ReleaseAt(5, 5);
    EXPECT_EQ(0, std::memcmp(after.Cells, board.Cells, sizeof board.Cells));
}

// A notice of the computer's move can still be queued when the person's move ends the game:
// the end is announced once.
TEST_F(PointerTest, AQueuedNoticeDoesNotAnnounceTheEndTwice)
{
    board = BoardFromText("rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrr/rrrrrrg/rrrrr.g r");
    Board* pRecord = MakeCopyOfBoard(&board);   // the notice frees the previous board
    MainBoard = pRecord;
    const auto pWatch = std::make_shared<DialogWatch>();
    const POINTL ptlFrom = CellCentre(0, 4);
    const POINTL ptlTo = CellCentre(0, 5);
    WinSendMsg(hBoardWndClient, WM_BUTTON1DOWN, MPFROM2SHORT(ptlFrom.x, ptlFrom.y), 0);
    PostNotice(MakeCopyOfBoard(pRecord));
    WatchDialogs(pWatch);
    WinSendMsg(hBoardWndClient, WM_BUTTON1UP, MPFROM2SHORT(ptlTo.x, ptlTo.y), 0);
    Settle();
    pWatch->bStop = true;
    Settle();
    EXPECT_EQ(bGameOver, 1);
    EXPECT_EQ(pWatch->cDialogs, 1);
    MainBoard = &board;
    FreeBoard(pRecord);
}

TEST_F(PointerTest, FocusGoesBackToTheMainFrame)
{
    WinSetFocus(HWND_DESKTOP, hBoardWndClient);
    Settle();
    const HWND hwndFocus = WinQueryFocus(HWND_DESKTOP);
    EXPECT_NE(hwndFocus, hBoardWndClient);
    EXPECT_TRUE(hwndFocus == hWndFrame || hwndFocus == hWndClient) << hwndFocus;
}

// Red a person, green the computer: the bulb at once after red's move, then green's move
// on the board and the pointer for the cell under it.
TEST_F(PointerTest, ComputerRepliesAfterThePersonsMove)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    iSearchDepth = 1;
    Board* pRecord = MakeCopyOfBoard(&board);   // the search replaces it and the notice frees it
    MainBoard = pRecord;
    MoveTo(1, 3);
    SendPressAt(2, 3);
    const POINTL ptl = CellCentre(1, 3);
    // Sent, not injected, and with the search held at the gate, so that it cannot install
    // its result before the pointer is looked at, however fast it is.
    CountedMemory memory(true);
    WinSendMsg(hBoardWndClient, WM_BUTTON1UP, MPFROM2SHORT(ptl.x, ptl.y), 0);
    const bool bBulbAtOnce = PlatShownPointerId() == IDP_BULB;
    memory.Let();
    SettleUntil([] { return !bThinking && PlatShownPointerId() != IDP_BULB; });
    EXPECT_TRUE(bBulbAtOnce);
    ASSERT_EQ(bThinking, 0);
    const Board* pNow = MainBoard;
    EXPECT_NE(pNow, pRecord);
    EXPECT_EQ(pNow->iToMove, CELL_RED);
    EXPECT_GE(CountCells(pNow, CELL_GREEN), 2);   // green has grown or jumped
    EXPECT_EQ(Shown(), CanMovePiece(pNow, 1, 3) ? IDP_HAND : IDP_X);
    FreeBoard(MainBoard);
    MainBoard = &board;
}

// The computer's move is installed and its notice still queued when the person moves: the
// screen does not show that board yet, so the press takes nothing up (the bulb stays); once
// the notice has shown the move, the person's move plays and one search follows.
TEST_F(PointerTest, AMoveBeforeTheNoticeWaitsForTheComputersMoveToShow)
{
    iTypeOfPlayer[CELL_GREEN] = PLAYER_COMPUTER;
    iSearchDepth = 1;
    Board* pRecord = MakeCopyOfBoard(&board);
    MainBoard = pRecord;
    // No move here can end this game: a box would be a fault, and is closed so that it shows
    // as a failure instead of waiting for a person.
    const auto pWatch = std::make_shared<DialogWatch>();
    WatchDialogs(pWatch);
    MoveTo(2, 2);
    SendPressAt(2, 3);
    // Red grows; green's search, held at the gate until the release is over, installs its
    // move while the interface thread does nothing: the notice waits.
    CountedMemory memory(true);
    const POINTL ptlGrown = CellCentre(2, 2);
    WinSendMsg(hBoardWndClient, WM_BUTTON1UP, MPFROM2SHORT(ptlGrown.x, ptlGrown.y), 0);
    memory.Let();
    const auto tGiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (bThinking && std::chrono::steady_clock::now() < tGiveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(bThinking, 0);
    ASSERT_EQ(MainBoard->iToMove, CELL_RED);
    EXPECT_EQ(ComputersMoveComing(), 1);
    const Board installed = *MainBoard;
    const ULONG ulLaunched = iLastThread;
    const POINTL ptlFrom = CellCentre(0, 0);
    const POINTL ptlTo = CellCentre(1, 0);
    auto Drag = [&] {
        WinSendMsg(hBoardWndClient, WM_BUTTON1DOWN, MPFROM2SHORT(ptlFrom.x, ptlFrom.y), 0);
        WinSendMsg(hBoardWndClient, WM_BUTTON1UP, MPFROM2SHORT(ptlTo.x, ptlTo.y), 0);
    };
    Drag();
    EXPECT_EQ(std::memcmp(MainBoard->Cells, installed.Cells, sizeof installed.Cells), 0) << "played before the notice";
    EXPECT_EQ(iLastThread, ulLaunched);

    SettleUntil([] { return ComputersMoveComing() == 0; });
    Drag();
    EXPECT_EQ(CellAt(MainBoard, 1, 0), CELL_RED) << "the move once the notice showed green's";
    SettleUntil([] { return ComputersMoveComing() == 0; });
    Settle();
    pWatch->bStop = true;
    Settle();
    EXPECT_EQ(pWatch->cDialogs, 0) << pWatch->sLastHeadline;
    EXPECT_EQ(iLastThread, ulLaunched + 1);
    EXPECT_EQ(MainBoard->iToMove, CELL_RED);
    FreeBoard(MainBoard);
    MainBoard = &board;
}

// A computer move arrives while a person is to move next: the changed cells, then the
// pointer for the cell under it.
class MoveReadyTest : public PointerTest {
protected:
    void PointerOverCell(int iRow, int iCol)
    {
        POINTL ptl = CellCentre(iRow, iCol);
        WinMapWindowPoints(hBoardWndClient, HWND_DESKTOP, &ptl, 1);
        PlatSetPointerPos(ptl.x, ptl.y);
        Settle();
    }

    void ArriveGreensMove()
    {
        Board* pPrevious = MakeCopyOfBoard(&board);
        MakeMove(&board, 3, 3, 4, 4);   // green grows; red to move again
        PostNotice(pPrevious);
        Settle();
    }
};

TEST_F(MoveReadyTest, PersonToMoveGetsTheHandOverTheirPiece)
{
    board.iToMove = CELL_GREEN;
    PointerOverCell(2, 3);
    WinSetPointer(HWND_DESKTOP, hBulbPointer);
    ArriveGreensMove();
    EXPECT_EQ(Shown(), IDP_HAND);
    EXPECT_EQ(Cell(4, 4), CELL_GREEN);
}

TEST_F(MoveReadyTest, PersonToMoveGetsTheXOverAnyOtherCell)
{
    board.iToMove = CELL_GREEN;
    PointerOverCell(5, 1);
    WinSetPointer(HWND_DESKTOP, hBulbPointer);
    ArriveGreensMove();
    EXPECT_EQ(Shown(), IDP_X);
}

TEST_F(MoveReadyTest, PointerOffTheBoardGetsTheArrow)
{
    board.iToMove = CELL_GREEN;
    POINTL ptl = {50, 50};
    WinMapWindowPoints(hRedWndClient, HWND_DESKTOP, &ptl, 1);
    PlatSetPointerPos(ptl.x, ptl.y);   // over a panel, left of and below nothing of the board
    Settle();
    WinSetPointer(HWND_DESKTOP, hBulbPointer);
    ArriveGreensMove();
    EXPECT_EQ(Shown(), static_cast<ULONG>(SPTR_ARROW));
}

TEST_F(MoveReadyTest, ChangedCellsAreRepainted)
{
    board.iToMove = CELL_GREEN;
    PointerOverCell(5, 1);
    PlatGrabWindow(hBoardWndClient);
    ArriveGreensMove();
    const PlatImage image = PlatGrabWindow(hBoardWndClient);
    EXPECT_TRUE(SameRgb(image.At(4 * 50 + 24, 4 * 40 + 19), Colour(CLR_GREEN)));
}

}  // namespace
