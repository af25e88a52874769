// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a help file: opening and reading it must neither crash nor write past a
// buffer, and every value must come back terminated inside its buffer.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace {

std::string TempPath()
{
    char szPath[] = "/tmp/zymora-fuzz-XXXXXX";
    const int fd = mkstemp(szPath);
    if (fd < 0)
        std::abort();
    close(fd);
    return szPath;
}

void Check(bool b)
{
    if (!b)
        std::abort();
}

// Exactly cch bytes, so that a write past the end is a heap overflow the sanitizer sees.
void Query(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszDefault, ULONG cch)
{
    std::vector<char> buffer(cch, '\x55');
    PrfQueryProfileString(hini, pszApp, pszKey, pszDefault, buffer.data(), cch);
    Check(std::memchr(buffer.data(), '\0', cch) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t cb)
{
    static const std::string sPath = TempPath();
    std::FILE* pFile = std::fopen(sPath.c_str(), "wb");
    if (pFile == nullptr)
        return 0;
    std::fwrite(pData, 1, cb, pFile);
    std::fclose(pFile);

    const HINI hini = PrfOpenProfile(NULLHANDLE, sPath.c_str());
    if (hini == NULLHANDLE)
        return 0;
    static const char* const apszApps[] = {"page1", "page2", "page3", "page10", "", "PAGE1"};
    static const char* const apszKeys[] = {"TITLE", "DATA", "TYPE", ""};
    for (const char* pszApp : apszApps) {
        for (const char* pszKey : apszKeys) {
            Query(hini, pszApp, pszKey, "**", 64);
            Query(hini, pszApp, pszKey, "", 8192);
            Query(hini, pszApp, pszKey, "", 4);
            Query(hini, pszApp, pszKey, "a default longer than the buffer", 4);
            Query(hini, pszApp, pszKey, "", 1);
        }
    }
    PrfCloseProfile(hini);
    return 0;
}
