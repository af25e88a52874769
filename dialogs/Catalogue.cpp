// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue's language is read from the header entry of the catalogue gettext chose, so
// that whatever else follows the language (the help file) follows the texts shown.
#include "dialogs/Catalogue.h"

#include <libintl.h>

#include <clocale>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>

#include "platform/DataFiles.h"

namespace {

// Whether folder holds the program's catalogue for the language gettext may make of the
// entry (language[_territory][.codeset][@modifier], and the shorter forms it tries).
bool HasCatalogueFor(const std::string& entry, const std::string& folder)
{
    const std::size_t iCodeset = std::min(entry.find('.'), entry.size());
    const std::size_t iModifier = std::min(entry.find('@'), entry.size());
    const std::size_t iTerritory = std::min(entry.find('_'), entry.size());
    const std::size_t iLanguageEnd = std::min({iCodeset, iModifier, iTerritory});
    if (iLanguageEnd == 0)
        return false;
    const std::string language = entry.substr(0, iLanguageEnd);
    const std::size_t iTerritoryEnd = std::min(iCodeset, iModifier);
    const std::string territory = iTerritory < iTerritoryEnd ? entry.substr(iTerritory, iTerritoryEnd - iTerritory) : "";
    const std::string modifier = entry.substr(iModifier);
    const std::string file = std::string(CATALOGUE_DOMAIN) + ".mo";
    for (const std::string& form :
         {entry, language + territory + modifier, language + territory, language + modifier, language}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::path(folder) / form / "LC_MESSAGES" / file, ec))
            return true;
    }
    return false;
}

// LANGUAGE as gettext will read it: only what names one of the program's catalogues.
void KeepInstalledLanguages(const std::string& folder)
{
    const char* pszLanguages = std::getenv("LANGUAGE");
    if (!pszLanguages)
        return;
    const std::string kept = InstalledLanguages(pszLanguages, folder);
    if (kept.empty())
        unsetenv("LANGUAGE");
    else
        setenv("LANGUAGE", kept.c_str(), 1);
}

}  // namespace

std::string InstalledLanguages(std::string_view languages, const std::string& folder)
{
    std::string kept;
    for (std::size_t iStart = 0; iStart <= languages.size();) {
        const std::size_t iEnd = std::min(languages.find(':', iStart), languages.size());
        const std::string entry(languages.substr(iStart, iEnd - iStart));
        iStart = iEnd + 1;
        // gettext joins an entry to the catalogue folder as it stands ("../../tmp/x" reaches
        // any folder); "C" there means the English of the program.
        const bool bEnglish = entry == "C" || entry == "POSIX";
        if (entry.empty() || entry.find('/') != std::string::npos || entry.front() == '.' ||
            (!bEnglish && (folder.empty() || !HasCatalogueFor(entry, folder))))
            continue;
        kept += (kept.empty() ? "" : ":") + entry;
    }
    // A list none of whose entries names a catalogue gives the program's English in gettext,
    // not the locale's language: it stays so.
    if (kept.empty() && languages.find_first_not_of(':') != std::string_view::npos)
        return "C";
    return kept;
}

void OpenCatalogue()
{
    static std::once_flag opened;
    std::call_once(opened, [] {
        std::setlocale(LC_ALL, "");
        const std::string folder = plat::LocaleFolder();
        KeepInstalledLanguages(folder);
        if (!folder.empty())
            bindtextdomain(CATALOGUE_DOMAIN, folder.c_str());
        bind_textdomain_codeset(CATALOGUE_DOMAIN, "UTF-8");
    });
}

const char* CatalogueText(const char* pszEnglish)
{
    if (!pszEnglish || !*pszEnglish)
        return pszEnglish;   // "" would fetch the catalogue's header
    return dgettext(CATALOGUE_DOMAIN, pszEnglish);
}

const char* CataloguePlural(const char* pszOne, const char* pszMany, unsigned long n)
{
    return dngettext(CATALOGUE_DOMAIN, pszOne, pszMany, n);
}

std::string FillText(std::string_view format, std::initializer_list<std::string> values)
{
    std::string out;
    std::size_t iNext = 0;   // the value a plain directive takes
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t iValue = iNext;
        std::size_t iType = i + 1;
        if (iType + 1 < format.size() && format[iType] >= '1' && format[iType] <= '9' && format[iType + 1] == '$') {
            iValue = static_cast<std::size_t>(format[iType] - '1');
            iType += 2;
        }
        const bool bDirective = iType < format.size() && (format[iType] == 's' || format[iType] == 'i');
        if (!bDirective || iValue >= values.size()) {
            out += format[i];
            continue;
        }
        out += values.begin()[iValue];
        if (iType == i + 1)
            ++iNext;
        i = iType;
    }
    return out;
}

std::string HeaderLanguage(std::string_view header)
{
    // Lines of "Field: value"; the value's first word is the language.
    constexpr std::string_view field = "Language:";
    for (std::size_t iLine = 0; iLine < header.size();) {
        const std::size_t iEnd = std::min(header.find('\n', iLine), header.size());
        std::string_view line = header.substr(iLine, iEnd - iLine);
        if (line.substr(0, field.size()) == field) {
            line.remove_prefix(field.size());
            const std::size_t iFirst = line.find_first_not_of(' ');
            if (iFirst == std::string_view::npos)
                return {};
            return std::string(line.substr(iFirst, line.find(' ', iFirst) - iFirst));
        }
        iLine = iEnd + 1;
    }
    return {};
}

std::string CatalogueLanguage()
{
    // With no catalogue the header entry is "" itself.
    return HeaderLanguage(dgettext(CATALOGUE_DOMAIN, ""));
}
