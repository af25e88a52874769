// SPDX-License-Identifier: GPL-3.0-or-later
// Where the layer finds the files the game ships, such as its help file and its message
// catalogues. No Qt here.
#pragma once

#include <filesystem>
#include <string>

namespace plat {

// The path to open for pszName: a bare file name is taken from the current folder when
// anything of that name is there (a player's own file wins), else from the data folder, in
// the copy for the data language when there is one, else in the shipped one; any other name,
// or a name found nowhere, comes back as given.
std::string DataFilePath(const char* pszName);

// The folder of the shipped data files: the build tree's data/ when the program runs from its
// build tree, else the install's; empty when the program's place is unknown.
std::filesystem::path DataFolder();

// From now on the data folder is folder (a test's own); empty for the program's own again.
void SetDataFolder(const std::filesystem::path& folder);

// The language ("de", "pt_BR") whose copies of the shipped files are looked for first, from
// now on; empty for none. Set with the player's language (platform/Language.h).
void SetDataLanguage(const std::string& language);
const std::string& DataLanguage();

// Within the data folder: folder/language/name, then folder/base language/name ("pt" for
// "pt_BR"), then folder/name; empty when none of them is there.
std::string InstalledDataFile(const std::filesystem::path& folder, const char* pszName, const std::string& language);

// The folder of the program's compiled message catalogues: the build tree's own when the
// program runs from its build tree, else the install's; empty when the program's place is
// unknown.
std::string LocaleFolder();

}  // namespace plat
