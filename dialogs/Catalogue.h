// SPDX-License-Identifier: GPL-3.0-or-later
// The message catalogue (GNU gettext): the one place where the program's texts are looked up
// in the player's language. The resource tables keep the English, which is the message id,
// so with no catalogue (the C locale, English) every text is shown as written.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text of the tables for the catalogue (xgettext --keyword=N_); the text itself stays.
#define N_(text) text
// Marks a text with a count, its English for one and for many (xgettext --keyword=NP_:1,2).
#define NP_(one, many) one, many

// The catalogue's domain: zymora.mo under LC_MESSAGES of each language.
inline constexpr const char* CATALOGUE_DOMAIN = "zymora";

// Takes the player's locale from the environment and binds the domain to the program's
// catalogues (the build tree's when run from there, else the install's); once is enough.
// LANGUAGE keeps only its entries that InstalledLanguages keeps.
void OpenCatalogue();

// Of a LANGUAGE list ("de_AT:fr"), the entries that name a catalogue of the program in the
// folder, in their order ("C" and "POSIX" too, which mean English there): an entry with a
// slash, or one starting with a dot, is never kept, whatever the folder holds. A list that
// keeps none gives "C", the program's English, as gettext would show for it.
std::string InstalledLanguages(std::string_view languages, const std::string& folder);

// The text in the player's language, in UTF-8: the catalogue's translation, else the English
// given; null stays null. The result lives as long as the program.
const char* CatalogueText(const char* pszEnglish);

// The form of a text with a count for n in the player's language (its catalogue's plural
// rule), else the English one (n == 1) or many. The result lives as long as the program.
const char* CataloguePlural(const char* pszOne, const char* pszMany, unsigned long n);

// The text of a format with each "%s" or "%i" replaced by the next value and each "%N$s" or
// "%N$i" by the Nth (from 1), so that a translation may put the values in its own order; "%%"
// is a percent sign. A directive without its value stays as written.
std::string FillText(std::string_view format, std::initializer_list<std::string> values);

// The language of the catalogue that the texts come from ("de", "pt_BR"), empty for English.
std::string CatalogueLanguage();

// The language a catalogue's header entry names in its "Language:" field, empty when it names
// none.
std::string HeaderLanguage(std::string_view header);
