// SPDX-License-Identifier: GPL-3.0-or-later
// The installed folders are found from the executable's own place (ZYMORA_DATA_FROM_BIN and
// ZYMORA_LOCALE_FROM_BIN are the paths from the install's bin folder to them), so a moved
// install tree still finds its files. A build tree is known by its CMakeCache.txt beside the
// programs; its catalogues are compiled into its locale/ folder, and its data/ folder holds
// the shipped files as an install's data folder does.
#include "platform/DataFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace plat {
namespace {

std::string sDataLanguage;   // interface thread: set at start-up, read when the help is built
std::filesystem::path dataFolderSet;   // the tests' own, else empty

std::filesystem::path ProgramFolder()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

bool IsFile(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool IsBuildTree(const std::filesystem::path& program)
{
    return IsFile(program / "CMakeCache.txt");
}

}  // namespace

std::string InstalledDataFile(const std::filesystem::path& folder, const char* pszName, const std::string& language)
{
    std::filesystem::path candidates[3];
    int cCandidates = 0;
    if (!language.empty() && language.find('/') == std::string::npos && language != "." && language != "..") {
        candidates[cCandidates++] = folder / language / pszName;
        if (const auto iEnd = language.find_first_of("_@."); iEnd != std::string::npos && iEnd > 0)
            candidates[cCandidates++] = folder / language.substr(0, iEnd) / pszName;
    }
    candidates[cCandidates++] = folder / pszName;
    for (int i = 0; i < cCandidates; ++i) {
        if (IsFile(candidates[i]))
            return candidates[i].lexically_normal().string();
    }
    return {};
}

std::string DataFilePath(const char* pszName)
{
    if (!pszName || !*pszName || std::strchr(pszName, '/'))
        return pszName ? pszName : "";
    struct stat st{};
    if (lstat(pszName, &st) == 0 || errno != ENOENT)
        return pszName;
    const std::filesystem::path folder = DataFolder();
    if (folder.empty())
        return pszName;
    const std::string installed = InstalledDataFile(folder, pszName, sDataLanguage);
    return installed.empty() ? pszName : installed;
}

std::filesystem::path DataFolder()
{
    if (!dataFolderSet.empty())
        return dataFolderSet;
    const std::filesystem::path program = ProgramFolder();
    if (program.empty())
        return {};
    return IsBuildTree(program) ? program / "data" : (program / ZYMORA_DATA_FROM_BIN).lexically_normal();
}

void SetDataFolder(const std::filesystem::path& folder)
{
    dataFolderSet = folder;
}

void SetDataLanguage(const std::string& language)
{
    sDataLanguage = language;
}

const std::string& DataLanguage()
{
    return sDataLanguage;
}

std::string LocaleFolder()
{
    const std::filesystem::path program = ProgramFolder();
    if (program.empty())
        return {};
    if (IsBuildTree(program))
        return (program / "locale").string();
    return (program / ZYMORA_LOCALE_FROM_BIN).lexically_normal().string();
}

}  // namespace plat
