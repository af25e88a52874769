// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue's language is read from the header entry of the catalogue gettext chose, so
// that whatever else follows the language (the help file) follows the texts shown.
#include "dialogs/Catalogue.h"

#include <libintl.h>

#include <clocale>
#include <algorithm>
#include <mutex>
#include <string_view>

#include "platform/DataFiles.h"

void OpenCatalogue()
{
    static std::once_flag opened;
    std::call_once(opened, [] {
        std::setlocale(LC_ALL, "");
        const std::string folder = plat::LocaleFolder();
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

std::string CatalogueLanguage()
{
    // The header entry is lines of "Field: value"; with no catalogue it is "" itself.
    const std::string_view header = dgettext(CATALOGUE_DOMAIN, "");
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
