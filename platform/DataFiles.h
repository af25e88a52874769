// SPDX-License-Identifier: GPL-3.0-or-later
// Where the layer finds the files the game ships, such as its help file. No Qt here.
#pragma once

#include <string>

namespace plat {

// The path to open for pszName: a bare file name is taken from the current folder when
// anything of that name is there (a player's own file wins), else from the installed data
// folder when the file is there; any other name, or a name found nowhere, comes back as given.
std::string DataFilePath(const char* pszName);

}  // namespace plat
