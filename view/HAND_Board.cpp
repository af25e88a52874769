// SPDX-License-Identifier: GPL-3.0-or-later
// The board window: move entry with the mouse, the arrival of the computer's moves, a move
// unfolding after it was played, the hint and the pause; the painting is in BoardPaint.cpp,
// the keyboard in BoardKeys.cpp.
#include "app/Game.h"
#include "app/Handles.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "engine/Brain.h"
#include "engine/Rules.h"
#include "view/BoardWindow.h"
#include "view/Speech.h"
#include "view/View.h"

namespace {

int cxBoard = 0;
int cyBoard = 0;

// Move entry: a handled press sets bButtonDown until the next handled release; the window
// does not capture the pointer, so a release elsewhere leaves the press in effect until the
// mouse comes back with the button up.
int bButtonDown = 0;
int bPieceGrabbed = 0;
// The press in effect was released over a window beside the board; without that, a button
// found up means a release outside the windows, which ends the press.
int bReleasedBeside = 0;
int iFromRow = 0;
int iFromCol = 0;
// Where the pointer was on the screen at the last mouse move: a move that really moves it
// hides the keyboard cursor.
POINTL ptlLastPointer = {-1, -1};

// The last move as shown, and its unfolding: iFrame counts the timer's ticks up to
// UNFOLD_FRAMES, the board at rest. The end of the game that a move brought is announced once
// its unfolding is over.
ShownMove shown;
int iFrame = UNFOLD_FRAMES;
int bEndPending = 0;

// The hint on show, if any.
ShownMove hint;
int bHintShown = 0;

void SetPointer(HPOINTER hptr)
{
    WinSetPointer(HWND_DESKTOP, hptr);
}

void SetArrowPointer()
{
    SetPointer(WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
}

// The hand over a piece the side to move may take up, else the X.
void SetPointerForCell(int iRow, int iCol)
{
    SetPointer(CanMovePiece(MainBoard, iRow, iCol) == 1 ? hHandPointer : hXPointer);
}

void InvalidatePanels()
{
    WinInvalidateRect(hRedWndClient, nullptr, FALSE);
    WinInvalidateRect(hGreenWndClient, nullptr, FALSE);
}

// The computer could not start its search and a person now plays that side: the arrow, the
// panels, then the error box that says so.
void TellCannotThink()
{
    SetArrowPointer();
    InvalidatePanels();
    char szText[512];
    WinLoadString(NULLHANDLE, NULLHANDLE, IDS_CANNOTTHINK, sizeof szText, szText);
    ErrorMessage(szText);
}

// A move unfolds only within the pace that separates the computer's moves.
bool MovesUnfold()
{
    return iMovePaceMs.load() >= UNFOLD_FRAMES * UNFOLD_TICK_MS;
}

// The cells a shown move marks or unfolds on.
void InvalidateShown(HWND hwnd, const ShownMove& move)
{
    const Board* pBoard = MainBoard;
    for (int iRow = 0; iRow < pBoard->iRows; iRow++) {
        for (int iCol = 0; iCol < pBoard->iCols; iCol++) {
            if (TouchesCell(move, iRow, iCol))
                InvalidateCell(hwnd, iRow, iCol);
        }
    }
}

// The hint's two cells.
void InvalidateHint(HWND hwnd)
{
    InvalidateCell(hwnd, hint.move.iFromRow, hint.move.iFromCol);
    InvalidateCell(hwnd, hint.move.iToRow, hint.move.iToCol);
}

// Where the jumping piece stands in the frame, if one travels: it crosses the cells' outlines,
// which InvalidateCell leaves out, so its whole rectangle is painted when it comes and when it
// goes.
void InvalidateTravel(HWND hwnd, int iTravelFrame)
{
    const RECTL rcl = TravelRect(shown, iTravelFrame);
    if (rcl.xRight > rcl.xLeft)
        WinInvalidateRect(hwnd, &rcl, FALSE);
}

// From one frame of the unfolding to the next only a few cells change: the pieces that grow
// or turn, and where the jumping piece was and comes to be.
void InvalidateNextFrame(HWND hwnd)
{
    const Board* pBoard = MainBoard;
    for (int iRow = 0; iRow < pBoard->iRows; iRow++) {
        for (int iCol = 0; iCol < pBoard->iCols; iCol++) {
            if (ChangesAfter(shown, iFrame, iRow, iCol))
                InvalidateCell(hwnd, iRow, iCol);
        }
    }
    InvalidateTravel(hwnd, iFrame);
    InvalidateTravel(hwnd, iFrame + 1);
}

// The marks follow the game control's last move: the cells they leave and the cells they
// take are repainted.
void RefreshMark(HWND hwnd)
{
    InvalidateShown(hwnd, shown);
    Board before{};
    MoveCells move{0, 0, 0, 0};
    const int iKind = QueryLastTurn(&before, &move);
    shown = MakeShownMove(before, iKind, move, MainBoard);
    InvalidateShown(hwnd, shown);
}

void ClearHint(HWND hwnd)
{
    if (!bHintShown)
        return;
    bHintShown = 0;
    InvalidateHint(hwnd);
}

// The unfolding ends: the board at rest, and the end of the game announced if it came.
void FinishUnfolding(HWND hwnd, bool bAnnounce)
{
    if (iFrame < UNFOLD_FRAMES) {
        InvalidateTravel(hwnd, iFrame);   // a piece still on its way, cut short or landing
        iFrame = UNFOLD_FRAMES;
        InvalidateShown(hwnd, shown);     // the marks come at rest
    }
    WinStopTimer(hab, hwnd, TID_UNFOLD);   // nothing when none runs
    // Posted, so that no dialog runs inside the timer, a press or a change of size.
    if (bEndPending && bAnnounce)
        WinPostMsg(hwnd, UM_ANNOUNCEEND, 0, 0);
    bEndPending = 0;
}

// After a move, once its marks follow it (their cells are repainted): it unfolds from its
// first frame, or shows at rest at once; a game it ended is announced at the end of the
// unfolding.
void StartUnfolding(HWND hwnd)
{
    if (MovesUnfold() && shown.iKind != 0) {
        iFrame = 0;
        InvalidateTravel(hwnd, iFrame);
        WinStartTimer(hab, hwnd, TID_UNFOLD, UNFOLD_TICK_MS);
    }
    if (!bGameOver)
        return;
    if (iFrame < UNFOLD_FRAMES)
        bEndPending = 1;
    else
        AnnounceEnd(hwnd);
}

// A frame that would show the board as it is at rest ends the unfolding at once.
void NextFrame(HWND hwnd)
{
    if (iFrame + 1 < UNFOLD_FRAMES && !AtRest(shown, iFrame + 1)) {
        InvalidateNextFrame(hwnd);
        iFrame++;
    } else {
        FinishUnfolding(hwnd, true);   // also for a tick that comes after the end
    }
}

void PaintBoard(HWND hwnd)
{
    BoardShow show{&shown, iFrame, bHintShown ? &hint : nullptr, 0, 0, 0};
    show.bHeld = HeldPiece(&show.iHeldRow, &show.iHeldCol) ? 1 : 0;
    PaintBoardWindow(hwnd, show);
}

// The press that brought the grabbed piece is over.
void DropGrab(HWND hwnd)
{
    bButtonDown = 0;
    if (bPieceGrabbed) {
        bPieceGrabbed = 0;
        InvalidateBoard(hwnd);
    }
}

// A move of the mouse that really moved the pointer hides the keyboard's cursor.
void NoteMouseUsed(HWND hwnd)
{
    POINTL ptl = {0, 0};
    WinQueryPointerPos(HWND_DESKTOP, &ptl);
    if (ptlLastPointer.x >= 0 && (ptl.x != ptlLastPointer.x || ptl.y != ptlLastPointer.y))
        HideKeyCursor(hwnd);
    ptlLastPointer = ptl;
}

void MouseMove(HWND hwnd, MPARAM mp1)
{
    NoteMouseUsed(hwnd);
    if (bButtonDown && !bReleasedBeside && (WinGetKeyState(HWND_DESKTOP, VK_BUTTON1) & 0x8000) == 0)
        DropGrab(hwnd);
    int iRow = 0;
    int iCol = 0;
    if (!FindBoardPos(mp1, &iRow, &iCol))
        return;
    if (bGameOver)
        return;
    if (ComputersMoveComing()) {
        SetPointer(hBulbPointer);
        return;
    }
    if (!bButtonDown) {
        SetPointerForCell(iRow, iCol);
        return;
    }
    // The pressed cell may lie outside the board.
    const Board* pBoard = MainBoard;
    if (iFromRow < 0 || iFromRow >= pBoard->iRows || iFromCol < 0 || iFromCol >= pBoard->iCols) {
        SetPointer(hXPointer);
        return;
    }
    switch (IsMove(pBoard, iFromRow, iFromCol, iRow, iCol)) {
    case 1: SetPointer(hDoublePointer); break;
    case 2: SetPointer(hSinglePointer); break;
    default: SetPointer(iRow == iFromRow && iCol == iFromCol ? hGrabPointer : hXPointer); break;
    }
}

void ButtonDown(HWND hwnd, MPARAM mp1)
{
    EndForInput(hwnd);
    PutKeyPieceDown(hwnd);
    HideKeyCursor(hwnd);
    if (bGameOver || ComputersMoveComing())
        return;
    const int bOnBoard = FindBoardPos(mp1, &iFromRow, &iFromCol);
    bButtonDown = 1;
    bReleasedBeside = 0;
    if (bOnBoard && CanMovePiece(MainBoard, iFromRow, iFromCol) == 1) {
        SetPointer(hGrabPointer);
        bPieceGrabbed = 1;
        InvalidateBoard(hwnd);   // the piece held and where it may go
    } else {
        bPieceGrabbed = 0;
    }
}

void ButtonUp(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    if (bGameOver || ComputersMoveComing())
        return;
    const int bWasGrabbed = bPieceGrabbed;
    DropGrab(hwnd);
    int iRow = 0;
    int iCol = 0;
    if (!FindBoardPos(mp1, &iRow, &iCol))
        return;
    if (!bWasGrabbed)
        return;
    if (IsMove(MainBoard, iFromRow, iFromCol, iRow, iCol) == 0) {
        SetPointerForCell(iRow, iCol);
        return;
    }

    Board* pOlder = PlayPersonsMove(iFromRow, iFromCol, iRow, iCol);
    if (pOlder == nullptr)
        return;
    if (!bGameOver)
        WinSendMsg(hwnd, WM_MOUSEMOVE, mp1, mp2);
    ShowChange(hwnd, pOlder, Change::Move);
}

// The computer's move is installed: it is shown, and the computer goes on when it is to move
// again. A notice that comes after a take-back, redo or new game tells a move the board is no
// longer at: nothing of it is shown or told. That change showed the board already: a new
// layout, or the cells that differ from the board with the move and those the marks of the
// move on the screen took (all that the screen's last move changed).
void MoveReady(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    Board* pPrevious = static_cast<Board*>(PVOIDFROMMP(mp2));
    if (!NoticeIsCurrent(LONGFROMMP(mp1))) {
        FreeBoard(pPrevious);
        return;
    }
    NoticeShown(LONGFROMMP(mp1));
    ShowChange(hwnd, pPrevious, Change::Move);
    if (!LetTheComputerMove() && !bGameOver)
        SetPointerAtMouse(hwnd);
}

// A new board window, or a new game laid out: nothing unfolds, held or hinted.
void ResetShow(HWND hwnd)
{
    FinishUnfolding(hwnd, true);
    bHintShown = 0;
    bButtonDown = 0;
    bPieceGrabbed = 0;
    RefreshMark(hwnd);
}

}  // namespace

void SetPointerAtMouse(HWND hwnd)
{
    POINTL ptl = {0, 0};
    WinQueryPointerPos(HWND_DESKTOP, &ptl);
    WinMapWindowPoints(HWND_DESKTOP, hwnd, &ptl, 1);
    int iRow = 0;
    int iCol = 0;
    if (!FindBoardPos(MPFROM2SHORT(static_cast<USHORT>(ptl.x), static_cast<USHORT>(ptl.y)), &iRow, &iCol) ||
        bGameOver)
        SetArrowPointer();
    else if (ComputersMoveComing())
        SetPointer(hBulbPointer);
    else
        SetPointerForCell(iRow, iCol);
}

void ShowChange(HWND hwnd, Board* pOlder, Change change, std::size_t cMoves)
{
    const bool bMove = change == Change::Move;
    const bool bCompared = pOlder != nullptr;
    FinishUnfolding(hwnd, bMove);
    ClearHint(hwnd);
    if (bCompared) {
        InvalidateDifferences(hwnd, pOlder);
        FreeBoard(pOlder);
    }
    RefreshMark(hwnd);
    InvalidatePanels();
    if (bCompared) {
        switch (change) {
        case Change::Move: SpeakMoves(hwnd, cMoves); break;
        case Change::TakeBack: SpeakTakeBack(hwnd); break;
        case Change::GameTakenBack:
        case Change::GameReplayed: SpeakGameBack(hwnd, change == Change::GameTakenBack); break;
        }
    }
    if (bGameOver)
        SetArrowPointer();
    if (bMove)
        StartUnfolding(hwnd);
    else if (bGameOver)
        AnnounceEnd(hwnd);
}

// Not while a dialog waits (the window is disabled under it): the box would open over it.
// The end is told once that dialog closes.
void AnnounceEnd(HWND hwnd)
{
    if (!WinIsWindowEnabled(hwnd) || !ClaimEndAnnouncement())
        return;
    SpeakEnd(hwnd);
    AnnounceGameOver(hwnd);
}

const ShownMove& LastShownMove()
{
    return shown;
}

void NoteReleaseBesideBoard()
{
    if (bButtonDown)
        bReleasedBeside = 1;
}

void CancelMouseEntry(HWND hwnd)
{
    DropGrab(hwnd);
}

bool HeldPiece(int* piRow, int* piCol)
{
    if (bPieceGrabbed && IsOnBoard(MainBoard, iFromRow, iFromCol)) {
        *piRow = iFromRow;
        *piCol = iFromCol;
        return true;
    }
    return KeyHeldPiece(piRow, piCol);
}

bool MouseHeldPiece(int* piRow, int* piCol)
{
    if (!bPieceGrabbed)
        return false;
    *piRow = iFromRow;
    *piCol = iFromCol;
    return true;
}

void InvalidateBoard(HWND hwnd)
{
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

void EndForInput(HWND hwnd)
{
    ClearHint(hwnd);
    FinishUnfolding(hwnd, true);
}

void EndBoardShows()
{
    if (hBoardWndClient == NULLHANDLE)
        return;
    const bool bEnd = bEndPending != 0;
    ClearHint(hBoardWndClient);
    FinishUnfolding(hBoardWndClient, false);
    // Told now: a posted notice would be taken by the loop of the command's own dialog and
    // open the game-over box over it.
    if (bEnd)
        AnnounceEnd(hBoardWndClient);
}

// A last move still unfolding tells the end itself when it comes to rest.
void TellEndAfterDialog()
{
    if (hBoardWndClient != NULLHANDLE && !bEndPending)
        AnnounceEnd(hBoardWndClient);
}

void ShowHint(HWND hwnd)
{
    if (bGameOver || ComputersMoveComing()) {
        SpeakAnswer(hwnd, BoardAnswer::Busy, 0, 0);
        return;
    }
    Board* pChosen = FindBestMove(MainBoard);
    if (pChosen == nullptr)
        return;
    MoveCells move{0, 0, 0, 0};
    const int iKind = MoveBetween(*MainBoard, *pChosen, &move);
    FreeBoard(pChosen);
    // A grow is marked from a piece that makes it, so that both of its cells show.
    if (const auto source = iKind == 1 ? GrowSource(*MainBoard, move.iToRow, move.iToCol) : std::nullopt) {
        move.iFromRow = source->first;
        move.iFromCol = source->second;
    }
    hint = MakeShownMove(*MainBoard, iKind, move, nullptr);
    bHintShown = hint.iKind != 0 ? 1 : 0;
    if (bHintShown) {
        InvalidateHint(hwnd);
        SpeakHint(hwnd, hint);
    }
}

void TogglePause(HWND)
{
    const bool bBothComputers =
        iTypeOfPlayer[CELL_RED] == PLAYER_COMPUTER && iTypeOfPlayer[CELL_GREEN] == PLAYER_COMPUTER;
    if (!ComputersPaused() && (!bBothComputers || bGameOver))
        return;
    SetComputersPaused(ComputersPaused() ? 0 : 1);
    InvalidatePanels();   // the side to move's panel says so
}


MRESULT BoardWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    BOOL bHandled = TRUE;
    MRESULT mr = 0;
    switch (msg) {
    case WM_CREATE:
        ResetKeyboard();
        iFrame = UNFOLD_FRAMES;
        bEndPending = 0;
        break;
    case WM_SIZE:
        cxBoard = SHORT1FROMMP(mp2);
        cyBoard = SHORT2FROMMP(mp2);
        iCellXSize = cxBoard / MainBoard->iCols;
        iCellYSize = cyBoard / MainBoard->iRows;
        FitKeyboardToBoard(hwnd);   // every new game lays the board out again
        ResetShow(hwnd);
        WinInvalidateRect(hwnd, nullptr, FALSE);
        break;
    case WM_DESTROY:
        // A closing window ends the unfolding; nothing is announced any more.
        WinStopTimer(hab, hwnd, TID_UNFOLD);
        iFrame = UNFOLD_FRAMES;
        bEndPending = 0;
        break;
    case WM_TIMER:
        if (mp1 == TID_UNFOLD)
            NextFrame(hwnd);
        break;
    case WM_SETFOCUS:
        if (mp2 != 0)
            WinPostMsg(hwnd, UM_FOCUSFRAME, 0, 0);
        break;
    case WM_PAINT:
        PaintBoard(hwnd);
        break;
    case WM_ERASEBACKGROUND:
        mr = 1;
        break;
    case WM_MOUSEMOVE:
        MouseMove(hwnd, mp1);
        break;
    case WM_BUTTON1DOWN:
        ButtonDown(hwnd, mp1);
        break;
    case WM_BUTTON1UP:
        ButtonUp(hwnd, mp1, mp2);
        break;
    case UM_FOCUSFRAME:
        WinSetFocus(HWND_DESKTOP, hWndFrame);
        break;
    case UM_MOVEREADY:
        MoveReady(hwnd, mp1, mp2);
        break;
    case UM_ANNOUNCEEND:
        AnnounceEnd(hwnd);
        break;
    case UM_CANNOTTHINK:
        TellCannotThink();
        break;
    case WM_CHAR:
        mr = BoardKeyPressed(hwnd, mp1, mp2);
        break;
    case WM_QUERYACCNAME:
    case WM_QUERYACCTABLE:
    case WM_QUERYACCCELL:
        mr = BoardSpeech(hwnd, msg, mp1, mp2);
        break;
    default:
        bHandled = FALSE;
        break;
    }
    if (!bHandled)
        mr = WinDefWindowProc(hwnd, msg, mp1, mp2);
    return mr;
}
