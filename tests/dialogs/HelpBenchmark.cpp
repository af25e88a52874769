// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the help window on a large help file: the file is read and a notebook of one page
// window per page is built, shown and painted once. Each case is a file of that many pages,
// every page with a tab and a body of that many characters in lines of about a hundred, as
// the shipped help has them; a topic of its own every tenth page. Full pages (8,191
// characters) of 1,900 pages come close to the 16 MB the reader takes of a file.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Interface.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Resources.h"
#include "platform/Testing.h"

namespace {

std::uintmax_t WriteHelpFile(int cPages, std::size_t cchBody)
{
    std::string sBody;
    while (sBody.size() < cchBody) {
        if (!sBody.empty())
            sBody += "\n  ";
        sBody += "A line of help text that wraps at the page width, about a hundred characters long, or so.";
    }
    sBody.resize(cchBody);
    std::ofstream file("HELP.INI", std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= cPages; ++i) {
        file << "[page" << i << "]\nTITLE=Page " << i << "\nDATA=" << sBody << "\n";
        if (i % 10 == 1)
            file << "TYPE=1\n";
    }
    file.close();
    return std::filesystem::file_size("HELP.INI");
}

void BM_OpenHelpWindow(benchmark::State& state)
{
    const auto cPages = static_cast<int>(state.range(0));
    const std::uintmax_t cbFile = WriteHelpFile(cPages, static_cast<std::size_t>(state.range(1)));
    ULONG cRead = 0;
    for (auto _ : state) {
        OpenHelpWindow();
        PlatProcessEvents();
        cRead = static_cast<ULONG>(WinSendMsg(hWndNotebook, BKM_QUERYPAGECOUNT, 0, BKA_END));
        state.PauseTiming();
        WinSendMsg(hWndHelp, WM_CLOSE, 0, 0);
        PlatProcessEvents();
        state.ResumeTiming();
    }
    if (cRead != static_cast<ULONG>(cPages))
        state.SkipWithError("the help window did not show every page of the file");
    state.counters["pages"] = static_cast<double>(cRead);
    state.counters["file_bytes"] = static_cast<double>(cbFile);
}
BENCHMARK(BM_OpenHelpWindow)
    ->ArgNames({"pages", "chars"})
    ->Args({256, 1000})
    ->Args({1000, 1000})
    ->Args({5000, 1000})
    ->Args({256, 8191})
    ->Args({1900, 8191})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    char szDir[] = "/tmp/zymora-help-bench-XXXXXX";
    if (mkdtemp(szDir) == nullptr)
        return 1;
    const std::filesystem::path oldDir = std::filesystem::current_path();
    std::filesystem::current_path(szDir);
    PlatSetResources(&ProgramResources());
    hab = WinInitialize(0);
    WinCreateMsgQueue(hab, 0);
    benchmark::RunSpecifiedBenchmarks();
    WinTerminate(hab);
    std::filesystem::current_path(oldDir);
    std::filesystem::remove_all(szDir);
    benchmark::Shutdown();
    return 0;
}
