// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/startup/BusAddress.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include <sys/stat.h>

namespace plat {

namespace {

// One entry of an address, "method:key=value,key=value", its values unescaped.
struct Entry {
    std::string_view method;
    std::vector<std::pair<std::string_view, std::string>> pairs;
};

// The bytes that a value may hold as they are; any other is written as '%' and two hex digits.
bool PlainInValue(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           std::string_view("-_/\\*.").find(ch) != std::string_view::npos;
}

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescaped(std::string_view value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (PlainInValue(value[i])) {
            text += value[i];
            continue;
        }
        if (value[i] != '%' || value.size() - i < 3 || HexDigit(value[i + 1]) < 0 || HexDigit(value[i + 2]) < 0)
            return std::nullopt;
        text += static_cast<char>(HexDigit(value[i + 1]) * 16 + HexDigit(value[i + 2]));
        i += 2;
    }
    return text;
}

std::string Escaped(std::string_view value)
{
    std::string text;
    for (const char ch : value) {
        if (PlainInValue(ch)) {
            text += ch;
        } else {
            char szHex[4];
            std::snprintf(szHex, sizeof szHex, "%%%02x", static_cast<unsigned char>(ch));
            text += szHex;
        }
    }
    return text;
}

// The pairs after an entry's ':'; nullopt when one has no key, no '=' or no value, or a value
// that is not escaped as it should be. Keys stay as they are written.
std::optional<Entry> EntryOf(std::string_view text)
{
    const std::size_t iColon = text.find(':');
    if (iColon == std::string_view::npos)
        return std::nullopt;
    Entry entry{text.substr(0, iColon), {}};
    for (std::size_t iPair = iColon + 1; iPair < text.size();) {
        const std::size_t iComma = std::min(text.find(',', iPair), text.size());
        const std::string_view pair = text.substr(iPair, iComma - iPair);
        const std::size_t iEquals = pair.find('=');
        if (iEquals == std::string_view::npos || iEquals == 0 || iEquals + 1 == pair.size())
            return std::nullopt;
        std::optional<std::string> value = Unescaped(pair.substr(iEquals + 1));
        if (!value)
            return std::nullopt;
        entry.pairs.emplace_back(pair.substr(0, iEquals), std::move(*value));
        iPair = iComma + 1;
    }
    return entry;
}

// The entries separated by ';' (one ';' may end the address); nullopt when libdbus refuses
// the address as a whole.
std::optional<std::vector<Entry>> EntriesOf(std::string_view address)
{
    std::vector<Entry> entries;
    for (std::size_t iStart = 0; iStart < address.size();) {
        const std::size_t iEnd = std::min(address.find(';', iStart), address.size());
        std::optional<Entry> entry = EntryOf(address.substr(iStart, iEnd - iStart));
        if (!entry)
            return std::nullopt;
        entries.push_back(std::move(*entry));
        iStart = iEnd + 1;
    }
    return entries;
}

// The key's first value, as libdbus takes it; null when the entry has none.
const std::string* ValueOf(const Entry& entry, std::string_view key)
{
    const auto it = std::find_if(entry.pairs.begin(), entry.pairs.end(), [&](const auto& pair) { return pair.first == key; });
    return it != entry.pairs.end() ? &it->second : nullptr;
}

// The socket of a unix entry that names it by path or by abstract name; nullopt for every
// other entry (other transports, the runtime folder's socket, a listening address).
std::optional<std::string> UnixSocketOf(const Entry& entry)
{
    if (entry.method != "unix")
        return std::nullopt;
    const std::string* pPath = ValueOf(entry, "path");
    const std::string* pAbstract = ValueOf(entry, "abstract");
    if (pPath && !pAbstract)
        return *pPath;
    if (pAbstract && !pPath)
        return std::string(1, '\0') + *pAbstract;
    return std::nullopt;
}

}  // namespace

std::vector<std::string> BusSocketsInTurn(std::string_view address)
{
    std::vector<std::string> sockets;
    for (const Entry& entry : EntriesOf(address).value_or(std::vector<Entry>{})) {
        std::optional<std::string> socketName = UnixSocketOf(entry);
        if (!socketName)
            break;
        sockets.push_back(std::move(*socketName));
    }
    return sockets;
}

std::string DefaultBusAddress(const char* pszRuntimeDir, uid_t uid)
{
    if (!pszRuntimeDir || !*pszRuntimeDir)
        return {};
    const std::string path = std::string(pszRuntimeDir) + "/bus";
    struct stat status{};
    if (stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != uid)
        return {};
    return "unix:path=" + Escaped(path);
}

}  // namespace plat
