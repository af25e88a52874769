// SPDX-License-Identifier: GPL-3.0-or-later
// The records in which the program's resources are compiled into the executable, and the
// set of tables that the program hands the window layer, which finds them there by type and
// identifier. Nothing here depends on Qt.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t RT_POINTER = 1;   // pointers and icons
inline constexpr std::uint32_t RT_BITMAP = 2;
inline constexpr std::uint32_t RT_MENU = 3;
inline constexpr std::uint32_t RT_DIALOG = 5;
inline constexpr std::uint32_t RT_STRING = 6;

// A menu item; a pull-down carries its entries in pSubmenu and sends no command itself.
// "~" marks the mnemonic of the character after it.
struct MenuItemDef {
    const char* pszText;
    std::uint32_t id;
    const MenuItemDef* pSubmenu;
    std::uint32_t cSubmenu;
};

struct MenuDef {
    std::uint32_t id;
    const MenuItemDef* pItems;
    std::uint32_t cItems;
};

// The string that the layer's own error box puts on its Enter button ("Enter" when the set
// has none).
inline constexpr std::uint32_t IDS_ENTERBUTTON = 0xFF01;

struct StringDef {
    std::uint32_t id;
    const char* psz;
};

// A control of a dialog template. Positions and sizes are in dialog units from the
// dialog's lower-left corner. A static control of style SS_ICON shows the icon idIcon.
struct DlgItemDef {
    const char* pszClass;      // WC_STATIC, WC_BUTTON, WC_SPINBUTTON, ...
    std::uint32_t id;          // 0xFFFFFFFF (-1) for controls without an identifier
    std::int32_t x, y, cx, cy;
    std::uint32_t flStyle;
    const char* pszText;
    std::uint32_t idIcon;
};

struct DlgTemplateDef {
    std::uint32_t id;
    const char* pszTitle;
    std::int32_t cx, cy;       // dialog units
    std::uint32_t flStyle;     // frame style
    std::uint32_t flCreateFlags;
    const DlgItemDef* pItems;
    std::uint32_t cItems;
};

// A picture held as text: cy rows of cx characters, the top row first, one character a
// pixel from the palette of platform/Colours.h ('.' is transparent). Pointers carry their
// hot spot in pixels from the lower-left corner; other pictures leave it at 0, 0.
struct PictureDef {
    std::uint32_t type;        // RT_POINTER (pointers and icons) or RT_BITMAP
    std::uint32_t id;
    std::int32_t cx, cy;
    const char* const* apszRows;
    std::int32_t xHotspot, yHotspot;
};

struct ResourceSet {
    const MenuDef* pMenus;
    std::uint32_t cMenus;
    const StringDef* pStrings;
    std::uint32_t cStrings;
    const DlgTemplateDef* pDialogs;
    std::uint32_t cDialogs;
    const PictureDef* pPictures;
    std::uint32_t cPictures;
};

// The set in which the layer finds menus, strings, dialog templates and pictures from now on;
// the program hands its own at start-up, tests may hand theirs. Null: none. It must outlive
// its use.
void PlatSetResources(const ResourceSet* pSet);
