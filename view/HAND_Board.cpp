// The board window: painting, move entry with the mouse, and the arrival of the computer's
// moves.
#include <mutex>

#include "app/Interface.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "engine/Fill.h"
#include "engine/Rules.h"
#include "view/View.h"

namespace {

int cxBoard = 0;
int cyBoard = 0;

// Move entry: a handled press sets bButtonDown until the next handled release; the window
// does not capture the pointer, so a release elsewhere leaves the press in effect.
int bButtonDown = 0;
int bPieceGrabbed = 0;
int iFromRow = 0;
int iFromCol = 0;

// Set once this window has announced the end of the current game: a person's move can end
// the game while a computer move's notice is still queued, and that notice must not open a
// second game-over dialog.
int bEndAnnounced = 0;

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

void AnnounceEnd(HWND hwnd)
{
    if (bEndAnnounced)
        return;
    bEndAnnounced = 1;
    AnnounceGameOver(hwnd);
}

void PaintBoard(HWND hwnd)
{
    const Board* pBoard = MainBoard;
    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    // Top-right cell first; the platform clips every cell to the invalid region.
    for (int iRow = pBoard->iRows - 1; iRow >= 0; iRow--) {
        for (int iCol = pBoard->iCols - 1; iCol >= 0; iCol--) {
            const POINTL ptl1 = {iCol * iCellXSize, iRow * iCellYSize};
            const POINTL ptl2 = {(iCol + 1) * iCellXSize - 1, (iRow + 1) * iCellYSize - 1};
            const POINTL ptlCentre = {(ptl1.x + ptl2.x) / 2, (ptl1.y + ptl2.y) / 2};
            const ARCPARAMS arcp = {static_cast<LONG>(0.85 * (ptlCentre.x - ptl1.x)),
                                    static_cast<LONG>(0.85 * (ptlCentre.y - ptl1.y)), 0, 0};
            GpiSetArcParams(hps, &arcp);

            const int iCell = CellAt(pBoard, iRow, iCol);
            // A mark left by the end fill belongs to nobody: it shows as an empty cell.
            GpiSetColor(hps, iCell == CELL_WALL ? CLR_DARKYELLOW : CLR_PALEGRAY);
            GpiMove(hps, &ptl1);
            GpiBox(hps, DRO_FILL, &ptl2, 0, 0);
            GpiSetColor(hps, CLR_BLACK);
            GpiMove(hps, &ptl1);
            GpiBox(hps, DRO_OUTLINE, &ptl2, 0, 0);

            if (iCell == CELL_RED || iCell == CELL_GREEN) {
                GpiSetColor(hps, iCell == CELL_RED ? CLR_RED : CLR_GREEN);
                GpiMove(hps, &ptlCentre);
                GpiFullArc(hps, DRO_FILL, MAKEFIXED(1, 0));
                GpiSetColor(hps, CLR_BLACK);
                GpiFullArc(hps, DRO_OUTLINE, MAKEFIXED(1, 0));
            }
        }
    }
    WinEndPaint(hps);
}

void MouseMove(MPARAM mp1)
{
    int iRow = 0;
    int iCol = 0;
    if (!FindBoardPos(mp1, &iRow, &iCol))
        return;
    if (bGameOver)
        return;
    if (bThinking) {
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

void ButtonDown(MPARAM mp1)
{
    if (bGameOver || bThinking)
        return;
    const int bOnBoard = FindBoardPos(mp1, &iFromRow, &iFromCol);
    bButtonDown = 1;
    if (bOnBoard && CanMovePiece(MainBoard, iFromRow, iFromCol) == 1) {
        SetPointer(hGrabPointer);
        bPieceGrabbed = 1;
    } else {
        bPieceGrabbed = 0;
    }
}

void ButtonUp(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    if (bGameOver || bThinking)
        return;
    bEndAnnounced = 0;
    bButtonDown = 0;
    const int bWasGrabbed = bPieceGrabbed;
    bPieceGrabbed = 0;
    int iRow = 0;
    int iCol = 0;
    if (!FindBoardPos(mp1, &iRow, &iCol))
        return;
    if (!bWasGrabbed)
        return;

    Board* pOlder = nullptr;
    {
        // A search's install of its result never overlaps the move; the flags are read
        // again under the lock in case one was installed since.
        std::lock_guard<std::recursive_mutex> lock(GameLock);
        if (bGameOver || bThinking)
            return;
        if (IsMove(MainBoard, iFromRow, iFromCol, iRow, iCol) != 0) {
            pOlder = MakeCopyOfBoard(MainBoard);
            MakeMove(MainBoard, iFromRow, iFromCol, iRow, iCol);
            if (MainBoard->bFinished) {
                bGameOver = 1;
                FillEndBoard(MainBoard);
            }
        }
    }
    if (pOlder == nullptr) {
        SetPointerForCell(iRow, iCol);
        return;
    }

    if (bGameOver) {
        SetArrowPointer();
    } else {
        // Only after the move is complete, so that the search starts from it.
        if (ComputersTurn() == 1)
            LaunchThinking();
        WinSendMsg(hwnd, WM_MOUSEMOVE, mp1, mp2);
    }
    InvalidateDifferences(hwnd, pOlder);
    FreeBoard(pOlder);
    InvalidatePanels();
    if (bGameOver)
        AnnounceEnd(hwnd);
}

void MoveReady(HWND hwnd, MPARAM mp2)
{
    Board* pPrevious = static_cast<Board*>(PVOIDFROMMP(mp2));
    if (pPrevious != nullptr) {
        InvalidateDifferences(hwnd, pPrevious);
        FreeBoard(pPrevious);
    }
    InvalidatePanels();

    if (bGameOver) {
        SetArrowPointer();
        AnnounceEnd(hwnd);
        return;
    }
    bEndAnnounced = 0;
    if (ComputersTurn() == 1) {
        LaunchThinking();
        return;
    }

    POINTL ptl = {0, 0};
    WinQueryPointerPos(HWND_DESKTOP, &ptl);
    WinMapWindowPoints(HWND_DESKTOP, hwnd, &ptl, 1);
    int iRow = 0;
    int iCol = 0;
    if (FindBoardPos(MPFROM2SHORT(static_cast<USHORT>(ptl.x), static_cast<USHORT>(ptl.y)), &iRow, &iCol))
        SetPointerForCell(iRow, iCol);
    else
        SetArrowPointer();
}

}  // namespace

MRESULT BoardWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    BOOL bHandled = TRUE;
    MRESULT mr = 0;
    switch (msg) {
    case WM_SIZE:
        cxBoard = SHORT1FROMMP(mp2);
        cyBoard = SHORT2FROMMP(mp2);
        iCellXSize = cxBoard / MainBoard->iCols;
        iCellYSize = cyBoard / MainBoard->iRows;
        // Every new game lays the board out again; a game that is not over has not been
        // announced.
        if (!bGameOver)
            bEndAnnounced = 0;
        WinInvalidateRect(hwnd, nullptr, FALSE);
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
        MouseMove(mp1);
        break;
    case WM_BUTTON1DOWN:
        ButtonDown(mp1);
        break;
    case WM_BUTTON1UP:
        ButtonUp(hwnd, mp1, mp2);
        break;
    case UM_FOCUSFRAME:
        WinSetFocus(HWND_DESKTOP, hWndFrame);
        break;
    case UM_MOVEREADY:
        MoveReady(hwnd, mp2);
        break;
    default:
        bHandled = FALSE;
        break;
    }
    if (!bHandled)
        mr = WinDefWindowProc(hwnd, msg, mp1, mp2);
    return mr;
}
