// SPDX-License-Identifier: GPL-3.0-or-later
// The program's resource table: menu, string table, dialog templates and pictures. The
// tables hold the English; the set handed out carries each text as the catalogue gives it.
#include "dialogs/Resources.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <span>

#include "dialogs/Catalogue.h"
#include "dialogs/Ids.h"
#include "platform/Platform.h"
#include "zymora/Version.h"

namespace {

// Describes the menu, the title string and the dialogs as constant tables, and joins them with the
// picture table into one set. The tables build on each other from the bottom up: items come first,
// then the menus and templates that point to them, then the set returned by ProgramResources. The
// dialog procedures find controls by the identifiers given here, so a control they query has to
// keep its identifier in the template. Static controls are never addressed and share one filler
// value.
constexpr std::uint32_t NOID = 0xFFFFFFFF;   // static controls carry no identifier

// TRANSLATORS: "~" marks the mnemonic, the letter after it (Alt+letter); keep one in every text
// that has one, and keep each unique within its menu or dialog. The dialogs have fixed sizes:
// a text must fit its control (the tests measure each one), so shorten it when it does not.

const MenuItemDef aHelpMenu[] = {
    // TRANSLATORS: after the tab, the key that does the same, shown at the right of the item.
    {N_("~Help\tF1"), IDM_HELP, nullptr, 0},
    {N_("~About"), IDM_ABOUT, nullptr, 0},
};

const MenuItemDef aMainMenu[] = {
    {N_("~New Game"), IDM_NEWGAME, nullptr, 0},
    {N_("~Options"), IDM_OPTIONS, nullptr, 0},
    {N_("~Help"), IDM_HELPMENU, aHelpMenu, 2},
};

const MenuDef aMenus[] = {
    {ID_MAINWND, aMainMenu, 3},
};

const StringDef aStrings[] = {
    {IDS_TITLE, N_("Zymora")},
    {IDS_HELPTITLE, N_("Zymora Help")},
    {IDS_HELPERRORTAB, N_("Error")},
    {IDS_HELPERROR, N_("No valid Help files found.")},
    {IDS_ERRORTITLE, N_("APPLICATION ERROR")},
    {IDS_NOMEMORY, N_("Memory Allocation Error")},
    {IDS_CANNOTTHINK, N_("The computer cannot think: no thread could be started for its search. "
                         "A person plays its side from now on.")},
    // TRANSLATORS: the button of the error box, named after the key that presses it.
    {IDS_ENTERBUTTON, N_("Enter")},
    // TRANSLATORS: the help window's last page when a help file has more pages than it takes.
    {IDS_HELP_MORE_TAB, N_("More")},
    {IDS_HELP_MORE_TEXT, N_("This help file has more pages than the help window takes: the first 5000 are shown, "
                            "the rest are left out.")},
    // TRANSLATORS: what a screen reader says of the board and the panels. Each %s and %i is a
    // value given in the English order; a translation may take them in another order by number:
    // %2$s is the second value, %1$s the first.
    {IDS_ACC_BOARD, N_("Board")},
    {IDS_ACC_RED, N_("red")},
    {IDS_ACC_GREEN, N_("green")},
    {IDS_ACC_WALL, N_("wall")},
    {IDS_ACC_EMPTY, N_("empty")},
    {IDS_ACC_CELL, N_("%s, %s")},
    {IDS_ACC_TAKENUP, N_("%s, taken up")},
    {IDS_ACC_CANGROW, N_("%s, %s can grow here")},
    {IDS_ACC_CANJUMP, N_("%s, %s can jump here")},
    {IDS_ACC_LASTMOVE, N_("%s, last move")},
    {IDS_ACC_GREW, N_("%s grew to %s")},
    {IDS_ACC_JUMPED, N_("%s jumped from %s to %s")},
    // TRANSLATORS: said after a take-back: the counts and whose turn it is follow.
    {IDS_ACC_TAKENBACK, N_("Move taken back: %s")},
    {IDS_ACC_PERSON, N_("played by a person")},
    {IDS_ACC_COMPUTER, N_("played by the computer")},
    {IDS_ACC_TOMOVE, N_("%s, to move")},
    {IDS_ACC_THINKING, N_("%s, thinking")},
    {IDS_ACC_REDPANEL, N_("Red")},
    {IDS_ACC_GREENPANEL, N_("Green")},
    // TRANSLATORS: a screen reader's name of the panel of the side to move while computer
    // against computer is paused.
    {IDS_ACC_PAUSED, N_("%s, paused")},
    // TRANSLATORS: a move that turned no piece: the move ("red grew to b6") comes first.
    {IDS_ACC_NONECHANGED, N_("%s, no piece changed colour")},
    // TRANSLATORS: what stands between two cells of a list ("c7, c5").
    {IDS_ACC_LISTSEP, N_(", ")},
    // TRANSLATORS: red's count, then green's: "red 3 pieces, green 2 pieces".
    {IDS_ACC_COUNTS, N_("%s, %s")},
    // TRANSLATORS: a move as it is shown, then the counts after it.
    {IDS_ACC_MOVECOUNTS, N_("%s; %s")},
    // TRANSLATORS: the answer of the key that tells the score: the counts, then whose turn it is.
    {IDS_ACC_SCORE, N_("%s; %s")},
    // TRANSLATORS: whose turn it is (%s is a colour: red or green).
    {IDS_ACC_SIDETOMOVE, N_("%s to move")},
    {IDS_ACC_SIDETHINKS, N_("%s to move, the computer is thinking")},
    {IDS_ACC_SIDEPAUSED, N_("%s to move, paused")},
    // TRANSLATORS: %s is the result: "red wins", "green wins" or "tie".
    {IDS_ACC_OVER, N_("game over, %s")},
    {IDS_ACC_WINS, N_("%s wins")},
    {IDS_ACC_TIE, N_("tie")},
    // TRANSLATORS: said when a game ends, before its box: the result, then the final counts.
    {IDS_ACC_GAMEOVER, N_("Game over, %s; %s")},
    // TRANSLATORS: said when a game starts; %s is the board's name below.
    {IDS_ACC_NEWGAME, N_("New game: %s")},
    // TRANSLATORS: the board's name, said as the focus comes to it: "Board", its columns by its
    // rows, who plays each side, whose turn it is.
    {IDS_ACC_BOARDNAME, N_("%s, %i by %i; %s; %s")},
    // TRANSLATORS: %s "played by a person" or "played by the computer", red's first.
    {IDS_ACC_PLAYERS, N_("red %s, green %s")},
    // TRANSLATORS: the answers of the keyboard on the board; %s is the cell as it is said ("d4, red").
    {IDS_ACC_PUTDOWN, N_("%s, put down")},
    {IDS_ACC_NOTTHERE, N_("%s: no move there, the piece is put down")},
    {IDS_ACC_NOTHING, N_("%s: nothing to take up")},
    {IDS_ACC_EDGE, N_("%s: edge of the board")},
    // TRANSLATORS: the answer of the key that tells the last move, before any move.
    {IDS_ACC_NOMOVE, N_("No move yet")},
    // TRANSLATORS: the answer of take-back (Ctrl+Z) when no move of a person's can be taken back.
    {IDS_ACC_NOTAKEBACK, N_("Nothing to take back")},
    // TRANSLATORS: the answer of redo (Ctrl+Y) when no move taken back can be played again.
    {IDS_ACC_NOREDO, N_("Nothing to redo")},
    // TRANSLATORS: moves said in one line, the earlier first: redo (Ctrl+Y) replays a person's
    // move with the computer's reply ("red grew to b6, no piece changed colour; then green
    // grew to f2, ...").
    {IDS_ACC_THEN, N_("%s; then %s")},
    // TRANSLATORS: take-back (Ctrl+Z) after a new game brings back the game that was left: the
    // board's name (its size, who plays each side, whose turn it is), then the counts.
    {IDS_ACC_GAMETAKENBACK, N_("Game taken back: %s; %s")},
    // TRANSLATORS: redo (Ctrl+Y) brings back the game that take-back took: the board's name,
    // then the counts.
    {IDS_ACC_GAMEREPLAYED, N_("Game replayed: %s; %s")},
    {IDS_ACC_LASTMOVEIS, N_("Last move: %s")},
    // TRANSLATORS: the hint: the move the computer would choose for the side to move.
    {IDS_ACC_HINTGROW, N_("Hint: %s can grow to %s")},
    {IDS_ACC_HINTJUMP, N_("Hint: %s can jump from %s to %s")},
    // TRANSLATORS: the status of computer-against-computer play that the P key stops.
    {IDS_PAUSED, N_("Paused")},
};

// Texts with a count: the catalogue chooses the form the player's language takes for it.
struct PluralDef {
    std::uint32_t id;
    const char* pszOne;
    const char* pszMany;
};

const PluralDef aPlurals[] = {
    // TRANSLATORS: what a screen reader says of a move: the move, then the count of pieces it
    // turned to the mover's colour and their cells ("c7, c5"). A translation may reorder the
    // values: %2$i, %1$s.
    {IDS_ACC_CHANGED, NP_("%s, %i piece changed colour: %s", "%s, %i pieces changed colour: %s")},
    // TRANSLATORS: a side's count of pieces: "red 3 pieces".
    {IDS_ACC_PIECES, NP_("%s %i piece", "%s %i pieces")},
    // TRANSLATORS: a screen reader's name of a side panel: the side, its count of pieces, who
    // plays it. A translation may reorder the values: %3$s, %2$i, %1$s.
    {IDS_ACC_PANEL, NP_("%s: %i piece, %s", "%s: %i pieces, %s")},
};

// Every dialog: a title bar and a dialog border, nothing else on the frame.
constexpr std::uint32_t DLG_FRAME = WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER;
constexpr std::uint32_t DLG_FLAGS = FCF_TITLEBAR;

// WS_GROUP makes the box start a new control group, which also ends the group of radio buttons
// listed before it.
constexpr std::uint32_t GROUPBOX = SS_GROUPBOX | WS_GROUP | WS_VISIBLE;
// An auto radio button clears the others of its group when clicked, so OptionsDlgProc handles no
// clicks on them. The groups must therefore be bounded correctly in the item list.
constexpr std::uint32_t RADIO = BS_AUTORADIOBUTTON | WS_VISIBLE;
// Each radio group and each spin button is a tab stop, so that every option can be set
// from the keyboard; Tab enters a radio group at its checked button.
constexpr std::uint32_t FIRST_RADIO = RADIO | WS_TABSTOP;
// The picture is named by the last field of the item, not by its text, which is null.
constexpr std::uint32_t ICON = SS_ICON | WS_VISIBLE;
constexpr std::uint32_t PUSH = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr std::uint32_t CENTRED = SS_TEXT | DT_CENTER | WS_GROUP | WS_VISIBLE;
// The template gives neither range nor value; InitSizeSpin sets both when the dialog opens.
constexpr std::uint32_t SPIN = SPBS_MASTER | SPBS_NUMERICONLY | SPBS_READONLY | SPBS_JUSTLEFT | WS_TABSTOP | WS_VISIBLE;

const DlgItemDef aOptionsItems[] = {
    {WC_STATIC, NOID, 5, 80, 95, 45, GROUPBOX, N_("Difficulty"), 0},
    {WC_BUTTON, IDC_EASY, 15, 105, 68, 10, FIRST_RADIO, N_("~1 - Easy"), 0},
    {WC_BUTTON, IDC_NORMAL, 15, 95, 68, 10, RADIO, N_("~2 - Normal"), 0},
    {WC_BUTTON, IDC_PAINFUL, 15, 85, 68, 10, RADIO, N_("~3 - Painful"), 0},
    {WC_STATIC, NOID, 5, 30, 95, 45, GROUPBOX, N_("Board Size"), 0},
    {WC_STATIC, NOID, 37, 35, 30, 10, SS_TEXT | DT_LEFT | WS_GROUP | WS_VISIBLE, N_("Width"), 0},
    {WC_SPINBUTTON, IDC_WIDTH, 13, 35, 21, 15, SPIN, nullptr, 0},
    {WC_STATIC, NOID, 64, 52, 30, 10, SS_TEXT | DT_CENTER | WS_GROUP | WS_VISIBLE, N_("Height"), 0},
    {WC_SPINBUTTON, IDC_HEIGHT, 41, 52, 21, 15, SPIN, nullptr, 0},
    {WC_STATIC, NOID, 12, 50, 20, 20, ICON, nullptr, IDI_BOARDSIZE},
    {WC_STATIC, NOID, 110, 30, 95, 95, GROUPBOX, N_("Board Type"), 0},
    {WC_STATIC, NOID, 115, 98, 20, 20, ICON, nullptr, IDI_STANDARD},
    {WC_STATIC, NOID, 115, 78, 20, 20, ICON, nullptr, IDI_COURTYARD},
    {WC_STATIC, NOID, 115, 58, 20, 20, ICON, nullptr, IDI_ARENA},
    {WC_STATIC, NOID, 115, 38, 20, 20, ICON, nullptr, IDI_PASTURES},
    {WC_BUTTON, IDC_STANDARD, 143, 101, 50, 10, FIRST_RADIO, N_("Standard"), 0},
    {WC_BUTTON, IDC_COURTYARD, 143, 81, 50, 10, RADIO, N_("Courtyard"), 0},
    {WC_BUTTON, IDC_ARENA, 143, 61, 50, 10, RADIO, N_("Arena"), 0},
    {WC_BUTTON, IDC_PASTURES, 143, 41, 50, 10, RADIO, N_("Pastures"), 0},
    {WC_STATIC, NOID, 215, 90, 70, 35, GROUPBOX, N_("Red Player"), 0},
    {WC_BUTTON, IDC_REDHUMAN, 225, 105, 55, 10, FIRST_RADIO, N_("Human"), 0},
    {WC_BUTTON, IDC_REDCOMPUTER, 225, 95, 55, 10, RADIO, N_("Computer"), 0},
    {WC_STATIC, NOID, 215, 50, 70, 35, GROUPBOX, N_("Green Player"), 0},
    {WC_BUTTON, IDC_GREENHUMAN, 225, 65, 55, 10, FIRST_RADIO, N_("Human"), 0},
    {WC_BUTTON, IDC_GREENCOMPUTER, 225, 55, 55, 10, RADIO, N_("Computer"), 0},
    {WC_BUTTON, DID_OK, 50, 5, 40, 15, PUSH, N_("OK"), 0},
    {WC_BUTTON, DID_CANCEL, 115, 5, 40, 15, PUSH, N_("Cancel"), 0},
};

// The version follows a word of the catalogue: "version", then the number as it is.
constexpr char szVersionLine[] = "version " ZYMORA_VERSION;
const char* const pszVersionWord = N_("version");

const DlgItemDef aAboutItems[] = {
    {WC_STATIC, NOID, 0, 80, 160, 10, CENTRED, N_("ZYMORA"), 0},
    {WC_STATIC, NOID, 0, 70, 160, 10, CENTRED, szVersionLine, 0},
    {WC_STATIC, NOID, 0, 55, 160, 10, CENTRED, N_("A Zymora team game"), 0},
    {WC_STATIC, NOID, 0, 45, 160, 10, CENTRED, N_("Copyright (C) 2026"), 0},
    {WC_STATIC, NOID, 0, 38, 160, 10, CENTRED, N_("the Zymora project"), 0},
    {WC_STATIC, NOID, 0, 25, 160, 10, CENTRED, N_("Thanks for playing!"), 0},
    {WC_STATIC, NOID, 15, 60, 20, 20, ICON, nullptr, IDI_RED},
    {WC_STATIC, NOID, 125, 60, 20, 20, ICON, nullptr, IDI_GREEN},
    {WC_BUTTON, DID_OK, 60, 5, 40, 15, PUSH, N_("OK"), 0},
};

const DlgItemDef aRedWinsItems[] = {
    {WC_STATIC, NOID, 0, 40, 160, 10, CENTRED, N_("RED has Emerged Victorious!"), 0},
    {WC_STATIC, NOID, 15, 20, 20, 20, ICON, nullptr, IDI_RED},
    {WC_STATIC, NOID, 125, 20, 20, 20, ICON, nullptr, IDI_RED},
    {WC_BUTTON, DID_OK, 60, 5, 40, 15, PUSH, N_("OK"), 0},
};

const DlgItemDef aGreenWinsItems[] = {
    {WC_STATIC, NOID, 0, 40, 160, 10, CENTRED, N_("GREEN has Emerged Victorious!"), 0},
    {WC_STATIC, NOID, 15, 20, 20, 20, ICON, nullptr, IDI_GREEN},
    {WC_STATIC, NOID, 125, 20, 20, 20, ICON, nullptr, IDI_GREEN},
    {WC_BUTTON, DID_OK, 60, 5, 40, 15, PUSH, N_("OK"), 0},
};

const DlgItemDef aTieGameItems[] = {
    {WC_STATIC, NOID, 0, 40, 160, 10, CENTRED, N_("Tie Game!"), 0},
    {WC_STATIC, NOID, 15, 20, 20, 20, ICON, nullptr, IDI_RED},
    {WC_STATIC, NOID, 125, 20, 20, 20, ICON, nullptr, IDI_GREEN},
    {WC_BUTTON, DID_OK, 60, 5, 40, 15, PUSH, N_("OK"), 0},
};

// Takes the array by reference so that N is deduced from its real length. The count follows when a
// control is added, and passing a mere pointer does not compile.
template <std::size_t N>
constexpr std::uint32_t Count(const DlgItemDef (&)[N])
{
    return static_cast<std::uint32_t>(N);
}

// Every dialog, listed once: the translation below walks this list, and the set it makes is
// where the layer finds each dialog to lay out.
constexpr DlgTemplateDef aDialogs[] = {
    {IDD_OPTIONS, N_("Game Options"), 290, 130, DLG_FRAME, DLG_FLAGS, aOptionsItems, Count(aOptionsItems)},
    {IDD_ABOUT, N_("About Zymora"), 160, 100, DLG_FRAME, DLG_FLAGS, aAboutItems, Count(aAboutItems)},
    {IDD_REDWINS, N_("Game Over"), 160, 60, DLG_FRAME, DLG_FLAGS, aRedWinsItems, Count(aRedWinsItems)},
    {IDD_GREENWINS, N_("Game Over"), 160, 60, DLG_FRAME, DLG_FLAGS, aGreenWinsItems, Count(aGreenWinsItems)},
    {IDD_TIEGAME, N_("Game Over"), 160, 60, DLG_FRAME, DLG_FLAGS, aTieGameItems, Count(aTieGameItems)},
};

constexpr std::size_t ItemsOfEveryDialog()
{
    std::size_t cItems = 0;
    for (const DlgTemplateDef& dlg : aDialogs)
        cItems += dlg.cItems;
    return cItems;
}

// The tables with every text taken from the catalogue, made once.
struct PlayerTables {
    std::array<MenuItemDef, std::size(aHelpMenu)> helpMenu;
    std::array<MenuItemDef, std::size(aMainMenu)> mainMenu;
    std::array<MenuDef, std::size(aMenus)> menus;
    std::array<StringDef, std::size(aStrings)> strings;
    std::array<DlgItemDef, ItemsOfEveryDialog()> dialogItems;   // each dialog's after the one before
    std::array<DlgTemplateDef, std::size(aDialogs)> dialogs;
    char szVersion[64];
};

template <typename Def, std::size_t N>
void CopyTable(const Def (&aFrom)[N], std::array<Def, N>& to)
{
    std::copy(std::begin(aFrom), std::end(aFrom), to.begin());
}

void TranslateMenu(std::array<MenuItemDef, std::size(aHelpMenu)>& helpMenu,
                   std::array<MenuItemDef, std::size(aMainMenu)>& mainMenu)
{
    for (MenuItemDef& item : helpMenu)
        item.pszText = CatalogueText(item.pszText);
    for (MenuItemDef& item : mainMenu) {
        item.pszText = CatalogueText(item.pszText);
        if (item.pSubmenu == aHelpMenu)
            item.pSubmenu = helpMenu.data();
    }
}

// Each dialog with its title and its items' texts from the catalogue (the version line made
// already), its items in their own part of the one table of every dialog's items.
void TranslateDialogs(PlayerTables& t)
{
    std::size_t iFirst = 0;
    for (std::size_t i = 0; i < std::size(aDialogs); ++i) {
        DlgTemplateDef& dlg = t.dialogs[i] = aDialogs[i];
        dlg.pszTitle = CatalogueText(dlg.pszTitle);
        const std::span<DlgItemDef> items(t.dialogItems.data() + iFirst, dlg.cItems);
        std::copy_n(dlg.pItems, dlg.cItems, items.begin());
        for (DlgItemDef& item : items)
            item.pszText = item.pszText == szVersionLine ? t.szVersion : CatalogueText(item.pszText);
        dlg.pItems = items.data();
        iFirst += dlg.cItems;
    }
}

void FillPlayerTables(PlayerTables& t)
{
    OpenCatalogue();
    std::snprintf(t.szVersion, sizeof t.szVersion, "%s %s", CatalogueText(pszVersionWord), ZYMORA_VERSION);
    CopyTable(aHelpMenu, t.helpMenu);
    CopyTable(aMainMenu, t.mainMenu);
    TranslateMenu(t.helpMenu, t.mainMenu);
    CopyTable(aMenus, t.menus);
    t.menus[0].pItems = t.mainMenu.data();
    CopyTable(aStrings, t.strings);
    for (StringDef& def : t.strings)
        def.psz = CatalogueText(def.psz);
    TranslateDialogs(t);
}

PlayerTables tables;   // static storage: no allocation, filled once by ProgramResources

}  // namespace

const ResourceSet& ProgramResources()
{
    static const ResourceSet set = [] {
        FillPlayerTables(tables);
        return ResourceSet{
            tables.menus.data(),   static_cast<std::uint32_t>(tables.menus.size()),
            tables.strings.data(), static_cast<std::uint32_t>(tables.strings.size()),
            tables.dialogs.data(), static_cast<std::uint32_t>(tables.dialogs.size()),
            aPictures,             cPictures,
        };
    }();
    return set;
}

const char* ProgramVersionLine()
{
    ProgramResources();
    return tables.szVersion;
}

const char* ProgramPlural(std::uint32_t id, unsigned long n)
{
    OpenCatalogue();
    for (const PluralDef& def : aPlurals) {
        if (def.id == id)
            return CataloguePlural(def.pszOne, def.pszMany, n);
    }
    return "";
}

const char* ProgramString(std::uint32_t id)
{
    const ResourceSet& set = ProgramResources();
    for (std::uint32_t i = 0; i < set.cStrings; ++i) {
        if (set.pStrings[i].id == id)
            return set.pStrings[i].psz;
    }
    return "";
}
