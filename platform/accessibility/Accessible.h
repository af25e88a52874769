// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the window layer: what screen readers are told (platform/accessibility/Accessible.cpp).
#pragma once

#include "platform/windows/Window.h"

namespace plat {

// Gives Qt the layer's accessible interfaces; once, after the QApplication exists.
void InstallAccessibility();

// Names a new dialog's controls as a reader says them: a spin button by the text before it
// in template order, a button or spin button described by the group box it stands in.
void NameDialogControls(HWND hwndDlg);

// After a paint of a window of the program's own class: a changed name is announced.
void NoteAccessibleName(HWND hwnd, QWidget* pWidget);

}  // namespace plat
