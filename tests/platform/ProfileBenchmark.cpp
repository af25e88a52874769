// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a large help file: a profile of 256 full pages (2.5 MB), opened and every page's
// three keys looked up as the help window does, without the window.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Platform.h"

namespace {

// Times the opening of a generated INI profile, the lookups of page after page until a title is
// missing, and the closing. The file is written once before the timed loop and removed after it,
// so a pass covers just the profile calls and the small string work around them. Writer and reader
// share this page count, which lets each pass check that no section was lost.
constexpr int kPages = 256;

std::string LargeHelpFile()
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("zymora-bench-" + std::to_string(getpid()) + ".ini");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    std::string sBody;
    // At least 9700 bytes, more than the 8192 of the reader's buffer, so each DATA lookup also has
    // to cut its value.
    while (sBody.size() < 9700)
        sBody += "Grow into a neighbouring cell or jump two away; the pieces around it change colour. ";
    for (int i = 1; i <= kPages; i++)
        file << "[page" << i << "]\nTITLE=Page " << i << "\nTYPE=" << (i % 8 == 1 ? "1" : "") << "\nDATA=" << sBody
             << "\n";
    return path.string();
}

void ReadHelpFile(benchmark::State& state)
{
    const std::string sPath = LargeHelpFile();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(sPath));
    static char szBody[8192];
    for (auto _ : state) {
        const HINI hini = PrfOpenProfile(NULLHANDLE, sPath.c_str());
        int cPages = 0;
        for (int i = 1;; i++) {
            char szApp[24], szTab[64], szType[4];
            std::snprintf(szApp, sizeof szApp, "page%i", i);
            PrfQueryProfileString(hini, szApp, "TITLE", "**", szTab, sizeof szTab);
            // The default doubles as the end mark: page257 has no section, so its title comes back
            // as "**" and the count stays at 256.
            if (std::string(szTab) == "**")
                break;
            PrfQueryProfileString(hini, szApp, "DATA", "", szBody, sizeof szBody);
            PrfQueryProfileString(hini, szApp, "TYPE", "", szType, sizeof szType);
            cPages++;
        }
        PrfCloseProfile(hini);
        if (cPages != kPages)
            state.SkipWithError("the pages did not all come back");
        benchmark::DoNotOptimize(cPages);
    }
    std::filesystem::remove(sPath);
}
BENCHMARK(ReadHelpFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
