// SPDX-License-Identifier: GPL-3.0-or-later
// Resource identifiers: menu commands, dialogs, dialog controls, pointers, bitmaps, icons.
#pragma once

inline constexpr unsigned ID_MAINWND = 1;
inline constexpr unsigned IDS_TITLE = 1;
inline constexpr unsigned IDS_HELP_MORE_TAB = 2;    // the last page of a help file cut short
inline constexpr unsigned IDS_HELP_MORE_TEXT = 3;
// What a screen reader says of the board and the panels (printf formats where marked).
inline constexpr unsigned IDS_ACC_BOARD = 100;
inline constexpr unsigned IDS_ACC_RED = 101;            // a piece's colour, in a cell and a move
inline constexpr unsigned IDS_ACC_GREEN = 102;
inline constexpr unsigned IDS_ACC_WALL = 103;
inline constexpr unsigned IDS_ACC_EMPTY = 104;
inline constexpr unsigned IDS_ACC_CELL = 105;           // %s the cell, %s what is on it
inline constexpr unsigned IDS_ACC_TAKENUP = 106;        // %s before it: the cell's name
inline constexpr unsigned IDS_ACC_CANGROW = 107;        // %s before it: the cell's name, %s the colour
inline constexpr unsigned IDS_ACC_CANJUMP = 108;
inline constexpr unsigned IDS_ACC_LASTMOVE = 109;       // %s before it: the cell's name
inline constexpr unsigned IDS_ACC_GREW = 110;           // %s the colour, %s the cell
inline constexpr unsigned IDS_ACC_JUMPED = 111;         // %s the colour, %s from, %s to
inline constexpr unsigned IDS_ACC_CHANGED = 112;        // plural: %s the move, %i pieces, %s their cells
inline constexpr unsigned IDS_ACC_TAKENBACK = 113;      // %s the counts and whose turn it is
inline constexpr unsigned IDS_ACC_PANEL = 114;          // plural: %s the colour, %i its pieces, %s who plays it
inline constexpr unsigned IDS_ACC_PERSON = 115;
inline constexpr unsigned IDS_ACC_COMPUTER = 116;
inline constexpr unsigned IDS_ACC_TOMOVE = 117;         // %s before it: the panel's name
inline constexpr unsigned IDS_ACC_THINKING = 118;
inline constexpr unsigned IDS_ACC_REDPANEL = 119;
inline constexpr unsigned IDS_ACC_GREENPANEL = 120;
inline constexpr unsigned IDS_ACC_PAUSED = 121;         // %s before it: the panel's name
inline constexpr unsigned IDS_ACC_NONECHANGED = 122;    // %s the move
inline constexpr unsigned IDS_ACC_LISTSEP = 123;        // between the cells of a list
inline constexpr unsigned IDS_ACC_PIECES = 124;         // plural: %s the colour, %i its pieces
inline constexpr unsigned IDS_ACC_COUNTS = 125;         // %s red's pieces, %s green's
inline constexpr unsigned IDS_ACC_MOVECOUNTS = 126;     // %s the move, %s the counts
inline constexpr unsigned IDS_ACC_SCORE = 127;          // %s the counts, %s whose turn it is
inline constexpr unsigned IDS_ACC_SIDETOMOVE = 128;     // %s the colour
inline constexpr unsigned IDS_ACC_SIDETHINKS = 129;
inline constexpr unsigned IDS_ACC_SIDEPAUSED = 130;
inline constexpr unsigned IDS_ACC_OVER = 131;           // %s the result
inline constexpr unsigned IDS_ACC_WINS = 132;           // %s the colour
inline constexpr unsigned IDS_ACC_TIE = 133;
inline constexpr unsigned IDS_ACC_GAMEOVER = 134;       // %s the result, %s the counts
inline constexpr unsigned IDS_ACC_NEWGAME = 135;        // %s the board's name
inline constexpr unsigned IDS_ACC_BOARDNAME = 136;      // %s "Board", %i columns, %i rows, %s players, %s turn
inline constexpr unsigned IDS_ACC_PLAYERS = 137;        // %s who plays red, %s who plays green
inline constexpr unsigned IDS_ACC_PUTDOWN = 138;        // %s the cell as it is said
inline constexpr unsigned IDS_ACC_NOTTHERE = 139;
inline constexpr unsigned IDS_ACC_NOTHING = 140;
inline constexpr unsigned IDS_ACC_EDGE = 141;
inline constexpr unsigned IDS_ACC_NOMOVE = 142;
inline constexpr unsigned IDS_ACC_LASTMOVEIS = 143;     // %s the move
inline constexpr unsigned IDS_ACC_HINTGROW = 144;       // %s the colour, %s the cell
inline constexpr unsigned IDS_ACC_HINTJUMP = 145;       // %s the colour, %s from, %s to
inline constexpr unsigned IDS_ACC_NOTAKEBACK = 146;
inline constexpr unsigned IDS_ACC_NOREDO = 147;
inline constexpr unsigned IDS_ACC_THEN = 148;           // %s the moves before, %s the next
inline constexpr unsigned IDS_ACC_GAMETAKENBACK = 149;  // %s the board's name, %s the counts
inline constexpr unsigned IDS_ACC_GAMEREPLAYED = 150;   // %s the board's name, %s the counts
inline constexpr unsigned IDS_PAUSED = 4;
inline constexpr unsigned ID_HELPWND = 250;
// The help window's title and error page, the error box's title and messages.
inline constexpr unsigned IDS_HELPTITLE = 40;
inline constexpr unsigned IDS_HELPERRORTAB = 41;
inline constexpr unsigned IDS_HELPERROR = 42;
inline constexpr unsigned IDS_ERRORTITLE = 43;
inline constexpr unsigned IDS_NOMEMORY = 44;
inline constexpr unsigned IDS_CANNOTTHINK = 45;

inline constexpr unsigned IDM_NEWGAME = 1001;
inline constexpr unsigned IDM_OPTIONS = 1002;
inline constexpr unsigned IDM_HELP = 1008;
inline constexpr unsigned IDM_ABOUT = 1009;
inline constexpr unsigned IDM_HELPMENU = 1100;

inline constexpr unsigned IDD_OPTIONS = 2001;
inline constexpr unsigned IDD_ABOUT = 2002;
inline constexpr unsigned IDD_REDWINS = 2010;
inline constexpr unsigned IDD_GREENWINS = 2011;
inline constexpr unsigned IDD_TIEGAME = 2012;

// InitOptions checks IDC_EASY - 1 + the search depth, so these three stay consecutive: depth 2
// gives 3102, IDC_NORMAL.
inline constexpr unsigned IDC_EASY = 3101;
inline constexpr unsigned IDC_NORMAL = 3102;
inline constexpr unsigned IDC_PAINFUL = 3103;
// Consecutive for the same reason: board type 3 gives 3150 + 3 = 3153, IDC_ARENA.
inline constexpr unsigned IDC_STANDARD = 3151;
inline constexpr unsigned IDC_COURTYARD = 3152;
inline constexpr unsigned IDC_ARENA = 3153;
inline constexpr unsigned IDC_PASTURES = 3154;
inline constexpr unsigned IDC_HEIGHT = 3201;
inline constexpr unsigned IDC_WIDTH = 3202;
// The player type is added to the human button's number, so each computer button follows its human
// one directly.
inline constexpr unsigned IDC_REDHUMAN = 3220;
inline constexpr unsigned IDC_REDCOMPUTER = 3221;
inline constexpr unsigned IDC_GREENHUMAN = 3222;
inline constexpr unsigned IDC_GREENCOMPUTER = 3223;

inline constexpr unsigned IDI_BOARDSIZE = 100;
inline constexpr unsigned IDI_STANDARD = 101;
inline constexpr unsigned IDI_COURTYARD = 102;
inline constexpr unsigned IDI_ARENA = 103;
inline constexpr unsigned IDI_PASTURES = 104;
inline constexpr unsigned IDI_RED = 201;
inline constexpr unsigned IDI_GREEN = 202;

inline constexpr unsigned IDB_REDHUMAN = 261;
inline constexpr unsigned IDB_GREENHUMAN = 262;
inline constexpr unsigned IDB_REDCOMPUTER = 263;
inline constexpr unsigned IDB_GREENCOMPUTER = 264;

inline constexpr unsigned IDP_X = 10001;
inline constexpr unsigned IDP_HAND = 10002;
inline constexpr unsigned IDP_GRAB = 10003;
inline constexpr unsigned IDP_SINGLE = 10004;
inline constexpr unsigned IDP_DOUBLE = 10005;
inline constexpr unsigned IDP_BULB = 10006;

// Private window messages; 0x1002 to 0x1004 are the turn's, in app/Game.h.
inline constexpr unsigned long UM_FOCUSFRAME = 0x1001;
inline constexpr unsigned long UM_BUILDHELP = 0x100A;
// Posted to the board window once a move that ended the game has unfolded: the end is announced.
inline constexpr unsigned long UM_ANNOUNCEEND = 0x1020;
