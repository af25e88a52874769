// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the window layer: the built-in control classes and the dialog window class, and
// what the dialog builder shares with them. Only platform/ includes this.
#pragma once

#include <initializer_list>

#include <QColor>

#include "platform/windows/Window.h"

namespace plat {

// Class names of windows the layer makes for itself (never an application's class name).
inline constexpr const char* WC_DIALOG_INTERNAL = "#dialog";

// One per control file; RegisterControlClasses calls them all.
void RegisterStaticClass();
void RegisterButtonClass();
void RegisterSpinButtonClass();
void RegisterNotebookClass();
void RegisterMleClass();
void RegisterDialogClass();

// A WC_BUTTON's kind (BS_PUSHBUTTON ...), whether a window is a WC_BUTTON, and a radio one.
ULONG ButtonType(const Window& wnd);
bool IsButton(const Window& wnd);
bool IsRadio(const Window& wnd);


// Dialog units, counted from the dialog's lower-left corner. The dialogs draw their texts in
// the application font; the templates were laid out for units of a system font half again
// as tall as that text (lines 7 units apart clear of each other, a group box's caption clear
// of what stands 5 units below its top). So: 4 horizontal units to the average width of the
// application font's 52 letters, rounded, and 8 vertical units to one and a half of its line
// height.
struct DialogUnits {
    int cxChar = 0;
    int cyChar = 0;
    LONG X(LONG x) const { return x * cxChar / 4; }
    LONG Y(LONG y) const { return y * cyChar / 8; }
};
DialogUnits DialogFontUnits();

// Controls show the arrow like every window that passes WM_MOUSEMOVE on, whatever shape
// the window they stand in shows (the Qt children of the control inherit it).
void ShowArrowOver(QWidget* pWidget);

// The keyboard focus on a dialog's control, drawn over what the style painted (some styles show
// none on radio buttons or spin buttons): two pixels round the control's edge in the colour of
// the window's text, which contrasts with the window under any palette.
void DrawFocusFrame(QWidget& widget);

// The contrast of two colours as the accessibility guidelines count it (1:1 to 21:1), and a
// colour for marks drawn on the grounds: the ink softened toward the first ground as far as it
// keeps dContrast against every ground (the ink itself where even it does not reach that).
double ContrastOf(const QColor& a, const QColor& b);
QColor InkAgainst(const QColor& ink, std::initializer_list<QColor> grounds, double dContrast);

// The tabs a notebook shows now, majors first, then the minor tabs of the topic on top (Qt
// coordinates of the notebook), and turning it to a page, as a click on a tab does.
struct NotebookTabView {
    ULONG ulPage = 0;
    bool bMajor = false;
    bool bTop = false;
    bool bFocused = false;   // the tab the keyboard is on, while the notebook has the focus
    QRect rc;
    QString text;
};
std::vector<NotebookTabView> NotebookTabsOf(HWND hwndNotebook);
void TurnNotebookTo(HWND hwndNotebook, ULONG ulPage);

// The siblings from the nearest one at or before hwnd that has WS_GROUP up to the next one
// that has it, in creation order.
std::vector<HWND> GroupOf(HWND hwnd);

// The dialog manager's keyboard interface: Tab and Shift+Tab between tab stops, the arrows
// round a WS_GROUP group, Enter on the focused push button. Installed once the controls exist.
void InstallDialogKeys(HWND hwndDlg);
// Where the focus goes when it is given to hwnd: a radio group takes it at its checked button.
HWND FocusTargetOf(HWND hwnd);

// A dialog whose window was destroyed from outside ends as Cancel ends it, or with DID_CANCEL
// if its procedure does not end it on Cancel.
void EndDialogFromOutside(HWND hwndDlg);
// Watches for dialog windows destroyed by another X client; once, at start-up.
void WatchForDestroyedDialogs();

// The push button of the dialog that has BS_DEFAULT, or NULLHANDLE.
HWND DefaultButtonOf(HWND hwndDlg);

// What a click does to a button (a click of the user, BM_CLICK, Enter on the default button):
// a push button sends WM_COMMAND to its owner; an automatic radio button checks itself and
// unchecks the other radio buttons of its WS_GROUP group.
void ActivateButton(HWND hwndButton);

// Command sources of WM_COMMAND's mp2 (low 16 bits).
inline constexpr USHORT CMDSRC_PUSHBUTTON = 1;
inline constexpr USHORT CMDSRC_MENU = 2;
inline constexpr USHORT CMDSRC_OTHER = 0;

}  // namespace plat
