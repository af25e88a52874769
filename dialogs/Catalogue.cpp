// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue's language is read from the header entry of the catalogue gettext chose, so
// that whatever else follows the language (the help file) follows the texts shown.
#include "dialogs/Catalogue.h"

#include <libintl.h>

#include <clocale>
#include <cstring>
#include <mutex>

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
    const char* pszHeader = dgettext(CATALOGUE_DOMAIN, "");
    if (!pszHeader || !*pszHeader)
        return {};
    for (const char* p = pszHeader; p && *p; p = std::strchr(p, '\n') ? std::strchr(p, '\n') + 1 : nullptr) {
        if (std::strncmp(p, "Language:", 9) != 0)
            continue;
        p += 9;
        while (*p == ' ')
            ++p;
        return std::string(p, std::strcspn(p, " \n"));
    }
    return {};
}
