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
