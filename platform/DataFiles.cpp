// SPDX-License-Identifier: GPL-3.0-or-later
// The installed data folder is found from the executable's own place (ZYMORA_DATA_FROM_BIN is
// the path from the install's bin folder to it), so a moved install tree still finds its files.
#include "platform/DataFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace plat {
namespace {

std::filesystem::path InstalledDataFolder()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return exe.parent_path() / ZYMORA_DATA_FROM_BIN;
}

}  // namespace

std::string DataFilePath(const char* pszName)
{
    if (!pszName || !*pszName || std::strchr(pszName, '/'))
        return pszName ? pszName : "";
    struct stat st{};
    if (lstat(pszName, &st) == 0 || errno != ENOENT)
        return pszName;
    const std::filesystem::path folder = InstalledDataFolder();
    if (folder.empty())
        return pszName;
    const std::filesystem::path installed = folder / pszName;
    std::error_code ec;
    if (!std::filesystem::exists(installed, ec))
        return pszName;
    return installed.lexically_normal().string();
}

}  // namespace plat
