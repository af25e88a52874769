// SPDX-License-Identifier: GPL-3.0-or-later
// The player's language as the layer knows it: the program sets it from the catalogue its
// texts come from, and the layer follows it in the copies of the shipped files it looks for
// and in Qt's own texts (a text field's context menu). No Qt here.
#pragma once

#include <string>

namespace plat {

// The language ("de", "pt_BR") from now on, for the shipped files (platform/DataFiles.h) and
// Qt's texts; empty for the program's own English. Qt's texts follow at once when the layer
// runs, else when it starts.
void SetPlayerLanguage(const std::string& language);

// Gives Qt its translation for the player's language, when Qt has one (the layer's start).
void InstallQtTexts();

}  // namespace plat
