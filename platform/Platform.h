// SPDX-License-Identifier: GPL-3.0-or-later
// The window layer that app/, view/ and dialogs/ program against: windows with procedures,
// messages, painting, pointers, dialogs, profiles and threads, built on Qt 6 underneath.
//
// Conventions of the layer:
//  - Handles are small numbers checked against a table of live objects, never pointers;
//    a message to a window that has gone is dropped.
//  - Coordinates have their origin at the lower-left corner, y upward: on the screen, in a
//    window's own contents and for a child's place in its parent.
//  - Rectangles include their left and bottom edge and exclude their right and top edge.
//  - Mouse positions travel as x in the low 16 bits and y in the high 16 bits of mp1.
//  - Every window lives on the interface thread; WinPostMsg and WinMessageBox may be called
//    from any thread.
#pragma once

#include <cstdint>

#include "platform/Resources.h"

using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using BOOL = std::int32_t;
using CHAR = char;
using PSZ = char*;
using PCSZ = const char*;
using FIXED = LONG;                // 16.16 fixed point

using HWND = ULONG;
using HAB = ULONG;
using HMQ = ULONG;
using HPS = ULONG;
using HPOINTER = ULONG;
using HBITMAP = ULONG;
using HMODULE = ULONG;
using HINI = ULONG;
using TID = ULONG;

// Message parameters and results are wide enough for a pointer (UM_MOVEREADY carries a board).
using MPARAM = std::uintptr_t;
using MRESULT = std::uintptr_t;
using PFNWP = MRESULT (*)(HWND, ULONG, MPARAM, MPARAM);

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;
inline constexpr ULONG NULLHANDLE = 0;
inline constexpr HWND HWND_DESKTOP = 1;
inline constexpr HWND HWND_TOP = 3;
inline constexpr HWND HWND_BOTTOM = 4;

constexpr MPARAM MPFROMLONG(LONG l) { return static_cast<MPARAM>(static_cast<ULONG>(l)); }
constexpr MPARAM MPFROMSHORT(USHORT s) { return static_cast<MPARAM>(s); }
constexpr MPARAM MPFROM2SHORT(USHORT lo, USHORT hi) { return static_cast<MPARAM>(static_cast<ULONG>(lo) | (static_cast<ULONG>(hi) << 16)); }
inline MPARAM MPFROMP(const void* p) { return reinterpret_cast<MPARAM>(p); }
constexpr USHORT SHORT1FROMMP(MPARAM mp) { return static_cast<USHORT>(mp & 0xFFFFu); }
constexpr USHORT SHORT2FROMMP(MPARAM mp) { return static_cast<USHORT>((mp >> 16) & 0xFFFFu); }
constexpr LONG LONGFROMMP(MPARAM mp) { return static_cast<LONG>(static_cast<ULONG>(mp)); }
inline void* PVOIDFROMMP(MPARAM mp) { return reinterpret_cast<void*>(mp); }
constexpr MRESULT MRFROMLONG(LONG l) { return static_cast<MRESULT>(static_cast<ULONG>(l)); }
constexpr LONG LONGFROMMR(MRESULT mr) { return static_cast<LONG>(static_cast<ULONG>(mr)); }
constexpr FIXED MAKEFIXED(SHORT whole, USHORT fraction) { return static_cast<FIXED>((static_cast<ULONG>(static_cast<USHORT>(whole)) << 16) | fraction); }

struct POINTL { LONG x; LONG y; };
struct RECTL { LONG xLeft; LONG yBottom; LONG xRight; LONG yTop; };
struct SWP { ULONG fl; LONG cy; LONG cx; LONG y; LONG x; HWND hwndInsertBehind; HWND hwnd; };
struct SIZEF { FIXED cx; FIXED cy; };
struct ARCPARAMS { LONG lP; LONG lQ; LONG lR; LONG lS; };
struct ACCCELL { LONG iRow; LONG iCol; RECTL rcl; CHAR szName[160]; };
struct QMSG { HWND hwnd; ULONG msg; MPARAM mp1; MPARAM mp2; ULONG time; POINTL ptl; };

// Messages.
inline constexpr ULONG WM_NULL = 0x0000;
inline constexpr ULONG WM_CREATE = 0x0001;
inline constexpr ULONG WM_DESTROY = 0x0002;
inline constexpr ULONG WM_SIZE = 0x0007;          // mp2: new width (low 16) and height (high 16)
inline constexpr ULONG WM_SETFOCUS = 0x000F;      // mp1: other window; mp2: non-zero when gaining
inline constexpr ULONG WM_COMMAND = 0x0020;       // mp1: command id in the low 16 bits
inline constexpr ULONG WM_PAINT = 0x0023;
inline constexpr ULONG WM_TIMER = 0x0024;         // mp1: the timer's id (WinStartTimer)
inline constexpr ULONG WM_CLOSE = 0x0029;
inline constexpr ULONG WM_QUIT = 0x002A;
inline constexpr ULONG WM_CONTROL = 0x0030;       // mp1: control id (low 16), notify code (high 16)
inline constexpr ULONG WM_INITDLG = 0x003B;
inline constexpr ULONG WM_ERASEBACKGROUND = 0x004F;
inline constexpr ULONG WM_MOUSEMOVE = 0x0070;     // mp1: x (low 16), y (high 16), window coordinates
inline constexpr ULONG WM_BUTTON1DOWN = 0x0071;
inline constexpr ULONG WM_BUTTON1UP = 0x0072;
// A key press, to the window with the focus; answered 0 it goes on to the window that
// contains that one. mp1: KC_* flags (low 16), repeat count (high 16); mp2: the character
// (low 16, 0 for none; letters as typed, also with Ctrl) and the VK_* key (high 16, 0 for
// none). Releases are not announced.
inline constexpr ULONG WM_CHAR = 0x007A;
// What a screen reader is told about a window of the program's own class (answered 0 when the
// window has nothing to say). WM_QUERYACCNAME: mp1 a char buffer, mp2 its size; the window
// writes its name there, the result is its length. WM_QUERYACCTABLE: the window is a table of
// cells; the result is its rows (low 16) and columns (high 16). WM_QUERYACCCELL: mp1 an
// ACCCELL whose row (counted from the top) and column (from the left) are given; the window
// fills in the cell's name and its rectangle in window coordinates; the result is 1.
inline constexpr ULONG WM_QUERYACCNAME = 0x00A0;
inline constexpr ULONG WM_QUERYACCTABLE = 0x00A1;
inline constexpr ULONG WM_QUERYACCCELL = 0x00A2;
inline constexpr ULONG WM_USER = 0x1000;

// WM_CHAR flags and virtual keys.
inline constexpr USHORT KC_CHAR = 0x0001;
inline constexpr USHORT KC_VIRTUALKEY = 0x0002;
inline constexpr USHORT KC_SHIFT = 0x0008;
inline constexpr USHORT KC_CTRL = 0x0010;
inline constexpr USHORT KC_ALT = 0x0020;
inline constexpr USHORT KC_PREVDOWN = 0x0080;     // held down: an automatic repeat
inline constexpr USHORT VK_BACKSPACE = 0x05;
inline constexpr USHORT VK_TAB = 0x06;
inline constexpr USHORT VK_NEWLINE = 0x08;        // Enter (Return) on the main keyboard
inline constexpr USHORT VK_ESC = 0x0F;
inline constexpr USHORT VK_SPACE = 0x10;
inline constexpr USHORT VK_PAGEUP = 0x11;
inline constexpr USHORT VK_PAGEDOWN = 0x12;
inline constexpr USHORT VK_END = 0x13;
inline constexpr USHORT VK_HOME = 0x14;
inline constexpr USHORT VK_LEFT = 0x15;
inline constexpr USHORT VK_UP = 0x16;
inline constexpr USHORT VK_RIGHT = 0x17;
inline constexpr USHORT VK_DOWN = 0x18;
inline constexpr USHORT VK_INSERT = 0x1A;
inline constexpr USHORT VK_DELETE = 0x1B;
inline constexpr USHORT VK_ENTER = 0x1E;          // Enter on the numeric keypad
inline constexpr USHORT VK_F1 = 0x20;
inline constexpr LONG VK_BUTTON1 = 0x01;          // WinGetKeyState: the left mouse button

// WinSetWindowPos and SWP.fl.
inline constexpr ULONG SWP_SIZE = 0x0001;
inline constexpr ULONG SWP_MOVE = 0x0002;
inline constexpr ULONG SWP_ZORDER = 0x0004;
inline constexpr ULONG SWP_SHOW = 0x0008;
inline constexpr ULONG SWP_HIDE = 0x0010;
inline constexpr ULONG SWP_ACTIVATE = 0x0080;
inline constexpr ULONG SWP_MINIMIZE = 0x0400;
inline constexpr ULONG SWP_MAXIMIZE = 0x0800;
inline constexpr ULONG SWP_RESTORE = 0x1000;

// Frame creation flags.
inline constexpr ULONG FCF_TITLEBAR = 0x0001;
inline constexpr ULONG FCF_SYSMENU = 0x0002;
inline constexpr ULONG FCF_MENU = 0x0004;
inline constexpr ULONG FCF_SIZEBORDER = 0x0008;
inline constexpr ULONG FCF_MINBUTTON = 0x0010;
inline constexpr ULONG FCF_MAXBUTTON = 0x0020;
inline constexpr ULONG FCF_DLGBORDER = 0x0100;
inline constexpr ULONG FCF_BORDER = 0x0200;
inline constexpr ULONG FCF_SHELLPOSITION = 0x0400;
inline constexpr ULONG FCF_TASKLIST = 0x0800;
inline constexpr ULONG FCF_NOBYTEALIGN = 0x1000;
inline constexpr ULONG FCF_ICON = 0x4000;

// Window, frame and class styles.
inline constexpr ULONG WS_VISIBLE = 0x80000000;
inline constexpr ULONG WS_DISABLED = 0x40000000;
inline constexpr ULONG WS_CLIPCHILDREN = 0x20000000;
inline constexpr ULONG WS_CLIPSIBLINGS = 0x10000000;
inline constexpr ULONG WS_SAVEBITS = 0x04000000;
inline constexpr ULONG WS_GROUP = 0x00010000;
inline constexpr ULONG WS_TABSTOP = 0x00020000;
inline constexpr ULONG FS_DLGBORDER = 0x00000080;
inline constexpr ULONG FS_BORDER = 0x00000100;
inline constexpr ULONG FS_SHELLPOSITION = 0x00000400;
inline constexpr ULONG CS_SIZEREDRAW = 0x00000004;

// Control classes.
inline constexpr PCSZ WC_FRAME = "#1";
inline constexpr PCSZ WC_BUTTON = "#3";
inline constexpr PCSZ WC_STATIC = "#5";
inline constexpr PCSZ WC_MLE = "#10";
inline constexpr PCSZ WC_SPINBUTTON = "#32";
inline constexpr PCSZ WC_NOTEBOOK = "#40";

// Static control styles (low byte) and text alignment (also WinDrawText flags).
inline constexpr ULONG SS_TEXT = 0x0001;
inline constexpr ULONG SS_ICON = 0x0003;
inline constexpr ULONG SS_GROUPBOX = 0x0005;
inline constexpr ULONG SS_TYPEMASK = 0x007F;   // the bits that say which kind of static
inline constexpr ULONG DT_LEFT = 0x0000;
inline constexpr ULONG DT_TOP = 0x0000;
inline constexpr ULONG DT_CENTER = 0x0100;
inline constexpr ULONG DT_RIGHT = 0x0200;
inline constexpr ULONG DT_VCENTER = 0x0400;
inline constexpr ULONG DT_BOTTOM = 0x0800;
inline constexpr ULONG DT_WORDBREAK = 0x4000;

// Buttons.
inline constexpr ULONG BS_PUSHBUTTON = 0x0000;
inline constexpr ULONG BS_CHECKBOX = 0x0001;
inline constexpr ULONG BS_AUTOCHECKBOX = 0x0002;
inline constexpr ULONG BS_RADIOBUTTON = 0x0003;
inline constexpr ULONG BS_AUTORADIOBUTTON = 0x0004;
inline constexpr ULONG BS_TYPEMASK = 0x000F;   // the bits that say which kind of button
inline constexpr ULONG BS_DEFAULT = 0x0400;
inline constexpr ULONG BM_CLICK = 0x0120;          // presses the button as a click would
inline constexpr ULONG BM_QUERYCHECK = 0x0124;     // result 1 when checked
inline constexpr ULONG BM_SETCHECK = 0x0125;       // mp1: 1 checked, 0 unchecked
inline constexpr ULONG DID_OK = 1;
inline constexpr ULONG DID_CANCEL = 2;

// Spin buttons.
inline constexpr ULONG SPBS_JUSTLEFT = 0x0000;
inline constexpr ULONG SPBS_NUMERICONLY = 0x0001;
inline constexpr ULONG SPBS_READONLY = 0x0004;
inline constexpr ULONG SPBS_MASTER = 0x0010;
inline constexpr ULONG SPBM_SETTEXTLIMIT = 0x0200;    // mp1: characters
inline constexpr ULONG SPBM_SPINUP = 0x0201;          // mp1: steps, as the up arrow does
inline constexpr ULONG SPBM_SPINDOWN = 0x0202;        // mp1: steps, as the down arrow does
inline constexpr ULONG SPBM_SETLIMITS = 0x0203;       // mp1: upper limit, mp2: lower limit
inline constexpr ULONG SPBM_SETCURRENTVALUE = 0x0204; // mp1: value
inline constexpr ULONG SPBM_QUERYVALUE = 0x0205;      // mp1: LONG* receiving the value, mp2: flags
inline constexpr ULONG SPBQ_UPDATEIFVALID = 0;

// Notebook.
inline constexpr ULONG BKS_SPIRALBIND = 0x0001;
inline constexpr ULONG BKS_ROUNDEDTABS = 0x0002;
inline constexpr ULONG BKA_MAJORTAB = 0x0001;         // BKM_SETDIMENSIONS mp2
inline constexpr ULONG BKA_MINORTAB = 0x0002;
inline constexpr ULONG BKA_FIRST = 0x0004;            // BKM_INSERTPAGE order
inline constexpr ULONG BKA_LAST = 0x0008;
inline constexpr ULONG BKA_END = 0x0010;              // BKM_QUERYPAGECOUNT: to the end of the book
inline constexpr ULONG BKA_MAJOR = 0x0040;            // page styles
inline constexpr ULONG BKA_MINOR = 0x0080;
inline constexpr ULONG BKA_AUTOPAGESIZE = 0x0100;
inline constexpr ULONG BKM_SETDIMENSIONS = 0x0350;    // mp1: width (low 16), height (high 16); mp2: which tab
inline constexpr ULONG BKM_QUERYPAGECOUNT = 0x0351;   // mp1: page id (0 from the start), mp2: BKA_END
inline constexpr ULONG BKM_INSERTPAGE = 0x0352;       // mp1: page id to insert next to; mp2: style (low 16), order (high 16); result the new id
inline constexpr ULONG BKM_SETPAGEWINDOWHWND = 0x0353; // mp1: page id, mp2: window
// The buffer BKM_QUERYTABTEXT fills: 63 characters of UTF-8 (up to 4 bytes each) and the terminator.
inline constexpr ULONG CB_TABTEXT = 64 * 4;
inline constexpr ULONG BKM_SETTABTEXT = 0x0354;       // mp1: page id, mp2: PCSZ
inline constexpr ULONG BKM_QUERYTABTEXT = 0x0355;     // mp1: page id, mp2: char[CB_TABTEXT] receiving it; result the length
inline constexpr ULONG BKM_QUERYPAGEID = 0x0356;      // mp1: page id, mp2: BKA_FIRST or BKA_NEXT-like order; result the id or 0
inline constexpr ULONG BKM_QUERYPAGESTYLE = 0x0357;   // mp1: page id; result its style
inline constexpr ULONG BKM_QUERYPAGEWINDOWHWND = 0x0358; // mp1: page id; result the window
inline constexpr ULONG BKA_NEXT = 0x0020;             // BKM_QUERYPAGEID: the page after mp1
inline constexpr ULONG BKA_TOP = 0x0200;              // BKM_QUERYPAGEID: the page on top

// Multi-line entry field.
inline constexpr ULONG MLS_WORDWRAP = 0x0001;
inline constexpr ULONG MLS_BORDER = 0x0002;
inline constexpr ULONG MLS_VSCROLL = 0x0004;
inline constexpr ULONG MLS_HSCROLL = 0x0008;
inline constexpr ULONG MLS_READONLY = 0x0010;
inline constexpr ULONG MLS_DISABLEUNDO = 0x0040;
inline constexpr ULONG MLM_SETBACKCOLOR = 0x01B0;     // mp1: colour index
inline constexpr ULONG MLM_SETSEL = 0x01B1;           // mp1: anchor, mp2: cursor
inline constexpr ULONG MLM_INSERT = 0x01B2;           // mp1: PCSZ, replaces the selection
inline constexpr ULONG MLM_SETFIRSTCHAR = 0x01B3;     // mp1: first character shown
inline constexpr ULONG MLM_QUERYTEXTLENGTH = 0x01B4;  // result the length in characters
inline constexpr ULONG MLM_QUERYTEXT = 0x01B5;        // mp1: char* buffer, mp2: its size; result the length

// Graphics.
inline constexpr LONG DRO_FILL = 1;
inline constexpr LONG DRO_OUTLINE = 2;
inline constexpr LONG DRO_OUTLINEFILL = 3;
inline constexpr ULONG DBM_NORMAL = 0;
inline constexpr ULONG DB_PATCOPY = 0x0000;
inline constexpr ULONG DB_INTERIOR = 0x0008;
// GpiRectVisible's answers.
inline constexpr LONG RVIS_ERROR = 0;
inline constexpr LONG RVIS_INVISIBLE = 1;
inline constexpr LONG RVIS_PARTIAL = 2;
inline constexpr LONG RVIS_VISIBLE = 3;

// Colour indexes of the default colour table (screen colours: platform/Colours.h).
inline constexpr LONG CLR_WHITE = -2;
inline constexpr LONG CLR_BLACK = -1;
inline constexpr LONG CLR_BACKGROUND = 0;
inline constexpr LONG CLR_BLUE = 1;
inline constexpr LONG CLR_RED = 2;
inline constexpr LONG CLR_PINK = 3;
inline constexpr LONG CLR_GREEN = 4;
inline constexpr LONG CLR_CYAN = 5;
inline constexpr LONG CLR_YELLOW = 6;
inline constexpr LONG CLR_NEUTRAL = 7;
inline constexpr LONG CLR_DARKGRAY = 8;
inline constexpr LONG CLR_DARKBLUE = 9;
inline constexpr LONG CLR_DARKRED = 10;
inline constexpr LONG CLR_DARKPINK = 11;
inline constexpr LONG CLR_DARKGREEN = 12;
inline constexpr LONG CLR_DARKCYAN = 13;
inline constexpr LONG CLR_DARKYELLOW = 14;
inline constexpr LONG CLR_PALEGRAY = 15;

// Message boxes.
inline constexpr ULONG MB_OK = 0x0000;
inline constexpr ULONG MB_ENTER = 0x0007;
inline constexpr ULONG MB_ICONHAND = 0x0040;
inline constexpr ULONG MBID_ENTER = 9;

// System values and pointers.
inline constexpr LONG SV_CXSCREEN = 20;
inline constexpr LONG SV_CYSCREEN = 21;
inline constexpr LONG SPTR_ARROW = 1;

// Anchor, queue, classes and windows.
HAB WinInitialize(ULONG flOptions);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);
BOOL WinDestroyMsgQueue(HMQ hmq);
BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData);
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, ULONG* pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG styleClient, HMODULE hmod, ULONG idResources, HWND* phwndClient);
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y, LONG cx, LONG cy,
                     HWND hwndOwner, HWND hwndInsertBehind, ULONG id, void* pCtlData, void* pPresParams);
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HAB hab, HWND hwnd);
HWND WinQueryWindow(HWND hwnd, LONG cmd);          // QW_PARENT or QW_OWNER
HWND WinWindowFromID(HWND hwndParent, ULONG id);
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
BOOL WinQueryWindowPos(HWND hwnd, SWP* pswp);
BOOL WinQueryWindowRect(HWND hwnd, RECTL* prcl);
// A frame is never made smaller than what a client of cx by cy needs (menu bar and border
// included), neither by the user nor by WinSetWindowPos.
BOOL WinSetMinimumClientSize(HWND hwndFrame, LONG cx, LONG cy);
BOOL WinIsWindowVisible(HWND hwnd);
// FALSE while its top-level window is disabled, as it is while a dialog it owns waits.
BOOL WinIsWindowEnabled(HWND hwnd);
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PSZ pchBuffer);
LONG WinQuerySysValue(HWND hwndDesktop, LONG iSysValue);
inline constexpr LONG QW_PARENT = 5;
inline constexpr LONG QW_OWNER = 4;

// Messages.
BOOL WinGetMsg(HAB hab, QMSG* pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast);
MRESULT WinDispatchMsg(HAB hab, QMSG* pqmsg);
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinDefDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Painting.
HPS WinBeginPaint(HWND hwnd, HPS hps, RECTL* prclPaint);
BOOL WinEndPaint(HPS hps);
BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren);
BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor);
BOOL WinDrawBorder(HPS hps, const RECTL* prcl, LONG cx, LONG cy, LONG clrFore, LONG clrBack, ULONG flCmd);
LONG WinDrawText(HPS hps, LONG cchText, PCSZ lpchText, RECTL* prcl, LONG clrFore, LONG clrBack, ULONG flCmd);
BOOL WinDrawBitmap(HPS hpsDst, HBITMAP hbm, const RECTL* pwrcSrc, const POINTL* pptlDst, LONG clrFore,
                   LONG clrBack, ULONG fl);
BOOL GpiSetColor(HPS hps, LONG lColor);
BOOL GpiMove(HPS hps, const POINTL* pptlPoint);
LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptlPoint, LONG lHRound, LONG lVRound);
BOOL GpiSetArcParams(HPS hps, const ARCPARAMS* parcpArcParams);
// How much of the rectangle (window coordinates, right and top edges outside) the paint may
// change: none of it, part or all (RVIS_*), so that what lies outside need not be drawn.
LONG GpiRectVisible(HPS hps, const RECTL* prcl);
// The size of the text WinDrawText draws from now on: its height cy in pixels (the width
// follows the font's own shape); 0 for the application font's.
BOOL GpiSetCharBox(HPS hps, const SIZEF* psizfxBox);
LONG GpiFullArc(HPS hps, LONG lControl, FIXED fxMultiplier);
HBITMAP GpiLoadBitmap(HPS hps, HMODULE hmod, ULONG id, LONG lWidth, LONG lHeight);
BOOL GpiDeleteBitmap(HBITMAP hbm);

// Pointers, focus, the mouse.
HPOINTER WinLoadPointer(HWND hwndDesktop, HMODULE hmod, ULONG idres);
HPOINTER WinQuerySysPointer(HWND hwndDesktop, LONG iptr, BOOL fCopy);
BOOL WinSetPointer(HWND hwndDesktop, HPOINTER hptrNew);
HPOINTER WinQueryPointer(HWND hwndDesktop);
BOOL WinDestroyPointer(HPOINTER hptr);
BOOL WinQueryPointerPos(HWND hwndDesktop, POINTL* pptl);
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, POINTL* prgptl, LONG cwpt);   // HWND_DESKTOP is the screen
BOOL WinSetFocus(HWND hwndDesktop, HWND hwndSetFocus);
// 0x8000 set while the key is down; only VK_BUTTON1 is known, as the last mouse event left it.
SHORT WinGetKeyState(HWND hwndDesktop, LONG vkey);
HWND WinQueryFocus(HWND hwndDesktop);

// Screen readers. The focus shown on a cell of a table window (WM_QUERYACCTABLE), row from
// the top, column from the left.
// WinAccFocusCell tells a focus that has moved as the focus and the same cell again as a change
// of its name; a window without the keyboard's focus tells it when the focus comes back.
// WinAccAnnounce: the text is spoken at once, wherever the reader's focus is. WinAccDescribe:
// what a reader says of a window after its name (its accessible description).
BOOL WinAccFocusCell(HWND hwnd, LONG iRow, LONG iCol);
BOOL WinAccAnnounce(HWND hwnd, PCSZ pszText);
BOOL WinAccDescribe(HWND hwnd, PCSZ pszText);

// Dialogs, message boxes, strings.
ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg, void* pCreateParams);
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult);
ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow, ULONG flStyle);
LONG WinLoadString(HAB hab, HMODULE hmod, ULONG id, LONG cchMax, PSZ pchBuffer);

// Profiles: a text INI file, a section per application, KEY=value. A value longer than its
// buffer (cchBufferMax bytes, the terminator included) is cut between two UTF-8 characters.
HINI PrfOpenProfile(HAB hab, PCSZ pszFileName);
ULONG PrfQueryProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszDefault, void* pBuffer, ULONG cchBufferMax);
BOOL PrfCloseProfile(HINI hini);

// Timers: WM_TIMER is sent to the window every dtTimeout milliseconds, from the interface
// thread's loops, until WinStopTimer or the window goes. Starting a running timer again sets
// its new period.
ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout);
BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);

// Threads.
using PFNTHREAD = void (*)(ULONG);
ULONG DosCreateThread(TID* ptid, PFNTHREAD pfn, ULONG param, ULONG flag, ULONG cbStack);
