// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as zymora-cli's arguments (split at NUL bytes): the whole argument handling of
// every command and option runs in-process, with the commands themselves replaced by checks
// that what reached them is in range. Bad input must end with status 2 and exactly one
// printable line on standard error; good input with status 0 and nothing there.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Seams.h"
#include "tools/cli/Commands.h"

int ZymoraCliMain(int argc, char** argv);   // tools/cli/Main.cpp, its main renamed

namespace {

void Check(bool b)
{
    if (!b)
        std::abort();
}

bool InRange(int i, int iLow, int iHigh)
{
    return i >= iLow && i <= iHigh;
}

void CheckBoard(const Board& board)
{
    Check(InRange(board.iRows, 5, 9) && InRange(board.iCols, 5, 9) && InRange(board.iToMove, 1, 2));
}

int fdErrors = -1;   // standard error of each run goes here
int fdOwnErrors = -1;   // libFuzzer's

}  // namespace

int RunPerft(const Board& board, int iDepth)
{
    CheckBoard(board);
    Check(iDepth >= 1);
    return 0;
}

int RunPlay(Board board, const std::vector<std::string>&)
{
    CheckBoard(board);
    return 0;
}

int RunBestMove(const Board& board, int iDepth, std::optional<std::uint32_t>)
{
    CheckBoard(board);
    Check(InRange(iDepth, 1, 3));
    return 0;
}

int RunSelfPlay(const SelfPlaySettings& settings)
{
    Check(InRange(settings.iRedDepth, 1, 3) && InRange(settings.iGreenDepth, 1, 3));
    Check(InRange(settings.iRows, 5, 9) && InRange(settings.iCols, 5, 9) && InRange(settings.iType, 1, 4));
    Check(settings.iGames >= 1);
    return 0;
}

int RunBench(std::optional<int> iDepth)
{
    Check(!iDepth || InRange(*iDepth, 1, 3));
    return 0;
}

int RunBenchPositions(const std::vector<Board>& positions, std::optional<int> iDepth)
{
    Check(!positions.empty());
    for (const Board& board : positions)
        CheckBoard(board);
    Check(!iDepth || InRange(*iDepth, 1, 3));
    return 0;
}

// The fuzzer reads no files: every positions file is one that cannot be read.
std::optional<std::vector<Board>> ReadPositions(const std::string&, std::string& sError)
{
    sError = "cannot read the positions file";
    return std::nullopt;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Check(std::freopen("/dev/null", "w", stdout) != nullptr);
    char szPath[] = "/tmp/zymora-fuzz-cli-XXXXXX";
    fdErrors = mkstemp(szPath);
    Check(fdErrors >= 0);
    unlink(szPath);
    fdOwnErrors = dup(STDERR_FILENO);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t cb)
{
    std::vector<std::string> args{"zymora-cli"};
    std::string sArg;
    for (std::size_t i = 0; i < cb && args.size() < 24; i++) {
        if (pData[i] == 0) {
            args.push_back(sArg);
            sArg.clear();
        } else {
            sArg += static_cast<char>(pData[i]);
        }
    }
    if (!sArg.empty() || cb == 0 || pData[cb - 1] != 0)
        args.push_back(sArg);
    if (cb == 0)
        args.pop_back();
    std::vector<char*> argv;
    for (auto& s : args)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    Check(ftruncate(fdErrors, 0) == 0 && lseek(fdErrors, 0, SEEK_SET) == 0);
    std::fflush(stderr);
    dup2(fdErrors, STDERR_FILENO);
    const int iStatus = ZymoraCliMain(static_cast<int>(args.size()), argv.data());
    std::fflush(stderr);
    dup2(fdOwnErrors, STDERR_FILENO);
    if (MainBoard) {
        EngineRelease(AllocKind::Board, MainBoard);
        MainBoard = nullptr;
    }

    std::string sErr(static_cast<std::size_t>(lseek(fdErrors, 0, SEEK_END)), '\0');
    Check(pread(fdErrors, sErr.data(), sErr.size(), 0) == static_cast<ssize_t>(sErr.size()));
    Check(iStatus == 0 || iStatus == 2);
    if (iStatus == 0) {
        Check(sErr.empty());
        return 0;
    }
    Check(sErr.rfind("zymora-cli: ", 0) == 0 && sErr.back() == '\n');
    for (std::size_t i = 0; i + 1 < sErr.size(); i++)
        Check(sErr[i] >= ' ' && sErr[i] <= '~');
    return 0;
}
