// SPDX-License-Identifier: GPL-3.0-or-later
// The program's resource table: menu, string table, dialog templates and pictures.
#include "dialogs/Resources.h"

#include <cstddef>

#include "dialogs/Ids.h"
#include "platform/Platform.h"
#include "zymora/Version.h"

namespace {

constexpr std::uint32_t NOID = 0xFFFFFFFF;   // static controls carry no identifier

const MenuItemDef aHelpMenu[] = {
    {"~Help", IDM_HELP, nullptr, 0},
    {"~About", IDM_ABOUT, nullptr, 0},
};

const MenuItemDef aMainMenu[] = {
    {"~New Game", IDM_NEWGAME, nullptr, 0},
    {"~Options", IDM_OPTIONS, nullptr, 0},
    {"~Help", IDM_HELPMENU, aHelpMenu, 2},
};

const MenuDef aMenus[] = {
    {ID_MAINWND, aMainMenu, 3},
};

const StringDef aStrings[] = {
    {IDS_TITLE, "Zymora"},
    {IDS_HELP_MORE_TAB, "More"},
    {IDS_HELP_MORE_TEXT, "This help file has more pages than the help window takes: the first 5000 are shown, "
                         "the rest are left out."},
    {IDS_ACC_BOARD, "Board"},
    {IDS_ACC_RED, "red"},
    {IDS_ACC_GREEN, "green"},
    {IDS_ACC_WALL, "wall"},
    {IDS_ACC_EMPTY, "empty"},
    {IDS_ACC_CELL, "%s, %s"},
    {IDS_ACC_TAKENUP, "%s, taken up"},
    {IDS_ACC_CANGROW, "%s, %s can grow here"},
    {IDS_ACC_CANJUMP, "%s, %s can jump here"},
    {IDS_ACC_LASTMOVE, "%s, last move"},
    {IDS_ACC_GREW, "%s grew to %s"},
    {IDS_ACC_JUMPED, "%s jumped from %s to %s"},
    {IDS_ACC_CHANGED, "%s, pieces that changed colour: %i"},
    {IDS_ACC_TAKENBACK, "Move taken back"},
    {IDS_ACC_PANEL, "%s: %i pieces, %s"},
    {IDS_ACC_PERSON, "played by a person"},
    {IDS_ACC_COMPUTER, "played by the computer"},
    {IDS_ACC_TOMOVE, "%s, to move"},
    {IDS_ACC_THINKING, "%s, thinking"},
    {IDS_ACC_REDPANEL, "Red"},
    {IDS_ACC_GREENPANEL, "Green"},
    {IDS_PAUSED, "Paused"},
};

// Every dialog: a title bar and a dialog border, nothing else on the frame.
constexpr std::uint32_t DLG_FRAME = WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER;
constexpr std::uint32_t DLG_FLAGS = FCF_TITLEBAR;

constexpr std::uint32_t GROUPBOX = SS_GROUPBOX | WS_GROUP | WS_VISIBLE;
constexpr std::uint32_t RADIO = BS_AUTORADIOBUTTON | WS_VISIBLE;
// Each radio group and each spin button is a tab stop, so that every option can be set
// from the keyboard; Tab enters a radio group at its checked button.
constexpr std::uint32_t FIRST_RADIO = RADIO | WS_TABSTOP;
constexpr std::uint32_t ICON = SS_ICON | WS_VISIBLE;
constexpr std::uint32_t PUSH = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr std::uint32_t CENTRED = SS_TEXT | DT_CENTER | WS_GROUP | WS_VISIBLE;
constexpr std::uint32_t SPIN = SPBS_MASTER | SPBS_NUMERICONLY | SPBS_READONLY | SPBS_JUSTLEFT | WS_TABSTOP | WS_VISIBLE;

const DlgItemDef aOptionsItems[] = {
    {WC_STATIC, NOID, 5, 80, 95, 45, GROUPBOX, "Difficulty", 0},
    {WC_BUTTON, IDC_EASY, 15, 105, 68, 10, FIRST_RADIO, "~1 - Easy", 0},
    {WC_BUTTON, IDC_NORMAL, 15, 95, 68, 10, RADIO, "~2 - Normal", 0},
    {WC_BUTTON, IDC_PAINFUL, 15, 85, 68, 10, RADIO, "~3 - Painful", 0},
    {WC_STATIC, NOID, 5, 30, 95, 45, GROUPBOX, "Board Size", 0},
    {WC_STATIC, NOID, 37, 35, 30, 10, SS_TEXT | DT_LEFT | WS_GROUP | WS_VISIBLE, "Width", 0},
    {WC_SPINBUTTON, IDC_WIDTH, 13, 35, 21, 15, SPIN, nullptr, 0},
    {WC_STATIC, NOID, 64, 52, 30, 10, SS_TEXT | DT_CENTER | WS_GROUP | WS_VISIBLE, "Height", 0},
    {WC_SPINBUTTON, IDC_HEIGHT, 41, 52, 21, 15, SPIN, nullptr, 0},
    {WC_STATIC, NOID, 12, 50, 20, 20, ICON, nullptr, IDI_BOARDSIZE},
    {WC_STATIC, NOID, 110, 30, 95, 95, GROUPBOX, "Board Type", 0},
    {WC_STATIC, NOID, 115, 98, 20, 20, ICON, nullptr, IDI_STANDARD},
    {WC_STATIC, NOID, 115, 78, 20, 20, ICON, nullptr, IDI_COURTYARD},
    {WC_STATIC, NOID, 115, 58, 20, 20, ICON, nullptr, IDI_ARENA},
    {WC_STATIC, NOID, 115, 38, 20, 20, ICON, nullptr, IDI_PASTURES},
    {WC_BUTTON, IDC_STANDARD, 143, 101, 50, 10, FIRST_RADIO, "Standard", 0},
    {WC_BUTTON, IDC_COURTYARD, 143, 81, 50, 10, RADIO, "Courtyard", 0},
    {WC_BUTTON, IDC_ARENA, 143, 61, 50, 10, RADIO, "Arena", 0},
    {WC_BUTTON, IDC_PASTURES, 143, 41, 50, 10, RADIO, "Pastures", 0},
    {WC_STATIC, NOID, 215, 90, 70, 35, GROUPBOX, "Red Player", 0},
    {WC_BUTTON, IDC_REDHUMAN, 225, 105, 55, 10, FIRST_RADIO, "Human", 0},
    {WC_BUTTON, IDC_REDCOMPUTER, 225, 95, 55, 10, RADIO, "Computer", 0},
    {WC_STATIC, NOID, 215, 50, 70, 35, GROUPBOX, "Green Player", 0},
    {WC_BUTTON, IDC_GREENHUMAN, 225, 65, 55, 10, FIRST_RADIO, "Human", 0},
    {WC_BUTTON, IDC_GREENCOMPUTER, 225, 55, 55, 10, RADIO, "Computer", 0},
    {WC_BUTTON, DID_OK, 50, 5, 40, 15, PUSH, "OK", 0},
    {WC_BUTTON, DID_CANCEL, 115, 5, 40, 15, PUSH, "Cancel", 0},
};

const DlgItemDef aAboutItems[] = {
    {WC_STATIC, NOID, 0, 80, 160, 10, CENTRED, "ZYMORA", 0},
    {WC_STATIC, NOID, 0, 70, 160, 10, CENTRED, "version " ZYMORA_VERSION, 0},
    {WC_STATIC, NOID, 0, 55, 160, 10, CENTRED, "A Zymora team game", 0},
    {WC_STATIC, NOID, 0, 45, 160, 10, CENTRED, "Copyright (C) 2026", 0},
    {WC_STATIC, NOID, 0, 38, 160, 10, CENTRED, "the Zymora project", 0},
    {WC_STATIC, NOID, 0, 25, 160, 10, CENTRED, "Thanks for playing!", 0},
    {WC_STATIC, NOID, 15, 60, 20, 20, ICON, nullptr, IDI_RED},
    {WC_STATIC, NOID, 125, 60, 20, 20, ICON, nullptr, IDI_GREEN},
    {WC_BUTTON, DID_OK, 60, 5, 40, 15, PUSH, "OK", 0},
};

const DlgItemDef aRedWinsItems[] = {
    {WC_STATIC, NOID, 0, 40, 160, 10, CENTRED, "RED has Emerged Victorious!", 0},
    {WC_STATIC, NOID, 15, 20, 20, 20, ICON, nullptr, IDI_RED},
    {WC_STATIC, NOID, 125, 20, 20, 20, ICON, nullptr, IDI_RED},
    {WC_BUTTON, DID_OK, 60, 5, 40, 15, PUSH, "OK", 0},
};

const DlgItemDef aGreenWinsItems[] = {
    {WC_STATIC, NOID, 0, 40, 160, 10, CENTRED, "GREEN has Emerged Victorious!", 0},
    {WC_STATIC, NOID, 15, 20, 20, 20, ICON, nullptr, IDI_GREEN},
    {WC_STATIC, NOID, 125, 20, 20, 20, ICON, nullptr, IDI_GREEN},
    {WC_BUTTON, DID_OK, 60, 5, 40, 15, PUSH, "OK", 0},
};

const DlgItemDef aTieGameItems[] = {
    {WC_STATIC, NOID, 0, 40, 160, 10, CENTRED, "Tie Game!", 0},
    {WC_STATIC, NOID, 15, 20, 20, 20, ICON, nullptr, IDI_RED},
    {WC_STATIC, NOID, 125, 20, 20, 20, ICON, nullptr, IDI_GREEN},
    {WC_BUTTON, DID_OK, 60, 5, 40, 15, PUSH, "OK", 0},
};

template <std::size_t N>
constexpr std::uint32_t Count(const DlgItemDef (&)[N])
{
    return static_cast<std::uint32_t>(N);
}

const DlgTemplateDef aDialogs[] = {
    {IDD_OPTIONS, "Game Options", 290, 130, DLG_FRAME, DLG_FLAGS, aOptionsItems, Count(aOptionsItems)},
    {IDD_ABOUT, "About Zymora", 160, 100, DLG_FRAME, DLG_FLAGS, aAboutItems, Count(aAboutItems)},
    {IDD_REDWINS, "Game Over", 160, 60, DLG_FRAME, DLG_FLAGS, aRedWinsItems, Count(aRedWinsItems)},
    {IDD_GREENWINS, "Game Over", 160, 60, DLG_FRAME, DLG_FLAGS, aGreenWinsItems, Count(aGreenWinsItems)},
    {IDD_TIEGAME, "Game Over", 160, 60, DLG_FRAME, DLG_FLAGS, aTieGameItems, Count(aTieGameItems)},
};

}  // namespace

const ResourceSet& ProgramResources()
{
    static const ResourceSet set = {
        aMenus, 1, aStrings, sizeof aStrings / sizeof aStrings[0], aDialogs, sizeof aDialogs / sizeof aDialogs[0], aPictures, cPictures,
    };
    return set;
}
