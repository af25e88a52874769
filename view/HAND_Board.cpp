// The board window: painting with the last move marked, move entry with the mouse, and the
// arrival of the computer's moves; the keyboard is in BoardKeys.cpp.
#include "app/Game.h"
#include "app/Handles.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "engine/Rules.h"
#include "view/BoardWindow.h"
#include "view/Speech.h"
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

// The last move as shown: its kind (0 none, 1 grow, 2 jump), source and target.
int iMarkKind = 0;
int iMarkFromRow = 0, iMarkFromCol = 0, iMarkToRow = 0, iMarkToCol = 0;

// Stands out against both pieces, the empty cell and the wall in hue and in lightness alike,
// so also for players who do not tell red from green.
constexpr LONG CLR_LASTMOVE = CLR_BLUE;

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

// A person's move can end the game while a computer move's notice is still queued, and that
// notice must not open a second game-over dialog.
void AnnounceEnd(HWND hwnd)
{
    if (ClaimEndAnnouncement())
        AnnounceGameOver(hwnd);
}

bool IsMarked(int iRow, int iCol)
{
    if (iMarkKind == 0)
        return false;
    return (iRow == iMarkToRow && iCol == iMarkToCol) ||
           (iMarkKind == 2 && iRow == iMarkFromRow && iCol == iMarkFromCol);
}

// A box outline iInset pixels inside the cell's own edges.
void OutlineInside(HPS hps, POINTL ptl1, POINTL ptl2, LONG lInset, LONG lColour)
{
    if (ptl2.x - ptl1.x <= 2 * lInset || ptl2.y - ptl1.y <= 2 * lInset)
        return;
    const POINTL ptlLow = {ptl1.x + lInset, ptl1.y + lInset};
    const POINTL ptlHigh = {ptl2.x - lInset, ptl2.y - lInset};
    GpiSetColor(hps, lColour);
    GpiMove(hps, &ptlLow);
    GpiBox(hps, DRO_OUTLINE, &ptlHigh, 0, 0);
}

// Thin lines inside the cell's black outline, drawn over its piece: the last move two pixels
// wide, the keyboard cursor a white line with a black one inside it, further in.
void PaintCellMarks(HPS hps, int iRow, int iCol, POINTL ptl1, POINTL ptl2)
{
    if (IsMarked(iRow, iCol)) {
        OutlineInside(hps, ptl1, ptl2, 2, CLR_LASTMOVE);
        OutlineInside(hps, ptl1, ptl2, 3, CLR_LASTMOVE);
    }
    if (HasKeyCursor(iRow, iCol)) {
        OutlineInside(hps, ptl1, ptl2, 5, CLR_WHITE);
        OutlineInside(hps, ptl1, ptl2, 6, CLR_WHITE);
        OutlineInside(hps, ptl1, ptl2, 7, CLR_BLACK);
    }
    GpiSetColor(hps, CLR_BLACK);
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
            PaintCellMarks(hps, iRow, iCol, ptl1, ptl2);
        }
    }
    WinEndPaint(hps);
}

void InvalidateMarked(HWND hwnd)
{
    if (iMarkKind == 0)
        return;
    InvalidateCell(hwnd, iMarkToRow, iMarkToCol);
    if (iMarkKind == 2)
        InvalidateCell(hwnd, iMarkFromRow, iMarkFromCol);
}

// The mark follows the game control's last move: the cells it leaves and the cells it takes
// are repainted.
void RefreshMark(HWND hwnd)
{
    InvalidateMarked(hwnd);
    iMarkKind = QueryLastMove(&iMarkFromRow, &iMarkFromCol, &iMarkToRow, &iMarkToCol);
    InvalidateMarked(hwnd);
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

void ButtonDown(HWND hwnd, MPARAM mp1)
{
    if (bGameOver || bThinking)
        return;
    PutKeyPieceDown(hwnd);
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
    bButtonDown = 0;
    const int bWasGrabbed = bPieceGrabbed;
    bPieceGrabbed = 0;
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
        return;   // a search installed its move since
    if (bGameOver)
        SetArrowPointer();
    else
        WinSendMsg(hwnd, WM_MOUSEMOVE, mp1, mp2);
    ShowChange(hwnd, pOlder);
}

void MoveReady(HWND hwnd, MPARAM mp2)
{
    Board* pPrevious = static_cast<Board*>(PVOIDFROMMP(mp2));
    if (pPrevious != nullptr) {
        SpeakChange(hwnd, pPrevious, false);
        InvalidateDifferences(hwnd, pPrevious);
        FreeBoard(pPrevious);
    }
    RefreshMark(hwnd);
    InvalidatePanels();

    if (bGameOver) {
        SetArrowPointer();
        AnnounceEnd(hwnd);
        return;
    }
    if (ComputersTurn() == 1) {
        LaunchThinking();
        return;
    }
    SetPointerAtMouse(hwnd);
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
    else if (bThinking)
        SetPointer(hBulbPointer);
    else
        SetPointerForCell(iRow, iCol);
}

void ShowChange(HWND hwnd, Board* pOlder, bool bTakenBack)
{
    SpeakChange(hwnd, pOlder, bTakenBack);
    InvalidateDifferences(hwnd, pOlder);
    FreeBoard(pOlder);
    RefreshMark(hwnd);
    InvalidatePanels();
    if (bGameOver)
        AnnounceEnd(hwnd);
}

bool IsLastMoveCell(int iRow, int iCol)
{
    return IsMarked(iRow, iCol);
}

void CancelMouseEntry()
{
    bButtonDown = 0;
    bPieceGrabbed = 0;
}


MRESULT BoardWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    BOOL bHandled = TRUE;
    MRESULT mr = 0;
    switch (msg) {
    case WM_CREATE:
        ResetKeyboard();
        break;
    case WM_SIZE:
        cxBoard = SHORT1FROMMP(mp2);
        cyBoard = SHORT2FROMMP(mp2);
        iCellXSize = cxBoard / MainBoard->iCols;
        iCellYSize = cyBoard / MainBoard->iRows;
        FitKeyboardToBoard();   // every new game lays the board out again
        iMarkKind = QueryLastMove(&iMarkFromRow, &iMarkFromCol, &iMarkToRow, &iMarkToCol);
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
        ButtonDown(hwnd, mp1);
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
    case UM_CANNOTTHINK:
        SetArrowPointer();
        InvalidatePanels();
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
