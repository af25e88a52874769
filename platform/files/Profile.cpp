// SPDX-License-Identifier: GPL-3.0-or-later
// Profiles: a text INI file read with inih, a section per application, KEY=value. A value
// continued on indented lines is joined with line breaks. Works without a QApplication.
//
// inih reads at most a fixed number of characters a line. Longer lines reach it here cut
// into pieces, each after the first handed over as a continuation line, and put together
// again without a line break; each piece is cut where no blank is lost and no piece starts
// like a comment. Inline comments are removed before the cutting, as inih would remove them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include <ini.h>

#include "platform/DataFiles.h"
#include "platform/windows/Helpers.h"
#include "platform/Platform.h"

namespace {

constexpr std::size_t kMaxFileBytes = 16u << 20;     // a larger file is read this far
constexpr std::size_t kMaxLineBytes = 1u << 20;      // the rest of a longer line is dropped
constexpr std::size_t kMaxValueBytes = 1u << 20;

using Sections = std::map<std::string, std::map<std::string, std::string>>;

enum class LineKind { Other, Key, Continuation, Piece };

// An open file descriptor, closed on every way out.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

struct Source {
    std::string data;                 // the whole file, as far as it is read
    std::size_t cbRead = 0;           // how much of it has gone to the lines
    std::string line;                 // the physical line being handed over
    std::size_t pos = 0;              // how much of it has gone
    bool bFirstLine = true;
    LineKind kindNow = LineKind::Other;   // of the line inih is looking at
    LineKind kindRest = LineKind::Other;  // of the pieces still to come
    Sections sections;
    std::string lastSection, lastName;
};

// As isspace in the C locale, without a library call for every character of a long line.
bool IsBlank(char ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// Where inih would see an inline comment start, searching from `from` (a ';' after a blank).
std::size_t InlineComment(const std::string& s, std::size_t from)
{
    bool bWasBlank = false;
    for (std::size_t i = from; i < s.size(); ++i) {
        if (bWasBlank && s[i] == ';')
            return i;
        bWasBlank = IsBlank(s[i]);
    }
    return std::string::npos;
}

// Takes one physical line, without its line end; false at the end of the file.
bool ReadPhysicalLine(Source& src, std::string& line)
{
    line.clear();
    if (src.cbRead >= src.data.size())
        return false;
    const char* pStart = src.data.data() + src.cbRead;
    const std::size_t cbLeft = src.data.size() - src.cbRead;
    const auto* pEnd = static_cast<const char*>(std::memchr(pStart, '\n', cbLeft));
    const std::size_t cbLine = pEnd ? static_cast<std::size_t>(pEnd - pStart) : cbLeft;
    src.cbRead += pEnd ? cbLine + 1 : cbLine;
    line.assign(pStart, std::min(cbLine, kMaxLineBytes));
    for (char* p = line.data(); (p = static_cast<char*>(std::memchr(p, '\0', line.data() + line.size() - p)));)
        *p = ' ';
    while (!line.empty() && (line.back() == '\r'))
        line.pop_back();
    return true;
}

// Classifies a new physical line the way inih will, and cuts its inline comment off.
void Prepare(Source& src)
{
    std::string& s = src.line;
    std::size_t start = 0;
    if (src.bFirstLine && s.compare(0, 3, "\xEF\xBB\xBF") == 0)
        start = 3;
    src.bFirstLine = false;
    while (start < s.size() && IsBlank(s[start]))
        ++start;
    if (start >= s.size() || s[start] == ';' || s[start] == '#' || s[start] == '[') {
        if (start < s.size() && s[start] == '[')
            src.lastName.clear();     // inih forgets the last key at a new section
        src.kindRest = LineKind::Other;
        return;
    }
    if (start > 0 && !src.lastName.empty()) {
        src.kindRest = LineKind::Continuation;
        std::size_t cut = InlineComment(s, start);
        if (cut != std::string::npos)
            s.resize(cut);
        return;
    }
    src.kindRest = LineKind::Key;
    std::size_t eq = s.find_first_of("=:", start);
    std::size_t cutName = InlineComment(s.substr(0, eq == std::string::npos ? s.size() : eq), start);
    if (eq == std::string::npos || cutName != std::string::npos)
        return;   // no value: inih reports it and goes on
    std::size_t value = eq + 1;
    while (value < s.size() && IsBlank(s[value]))
        ++value;
    std::size_t cut = InlineComment(s, value);
    if (cut != std::string::npos)
        s.resize(cut);
}

// The length of the next piece of at most cchMax characters from pos.
std::size_t PieceLength(const std::string& s, std::size_t pos, std::size_t cchMax)
{
    std::size_t cchLeft = s.size() - pos;
    if (cchLeft <= cchMax)
        return cchLeft;
    for (std::size_t cch = cchMax; cch > cchMax / 2; --cch) {
        char last = s[pos + cch - 1], next = s[pos + cch];
        if (!IsBlank(last) && !IsBlank(next) && next != ';' && next != '#')
            return cch;
    }
    return cchMax;
}

char* Reader(char* str, int num, void* stream)
{
    auto& src = *static_cast<Source*>(stream);
    if (num < 8)
        return nullptr;
    auto cchRoom = static_cast<std::size_t>(num) - 2;   // room for "\n" and the terminator
    bool bPiece = src.pos > 0 && src.pos < src.line.size();
    if (!bPiece) {
        if (!ReadPhysicalLine(src, src.line))
            return nullptr;
        src.pos = 0;
        Prepare(src);
    }
    std::size_t cchOut = 0;
    if (bPiece) {
        if (src.kindRest == LineKind::Other) {      // a long comment or section line: the rest is dropped
            src.pos = src.line.size();
            str[0] = '\n';
            str[1] = '\0';
            src.kindNow = LineKind::Other;
            return str;
        }
        str[cchOut++] = ' ';                          // so that inih takes it as a continuation
        --cchRoom;
        src.kindNow = LineKind::Piece;
    } else {
        src.kindNow = src.kindRest;
    }
    std::size_t cch = PieceLength(src.line, src.pos, cchRoom);
    if (!bPiece && src.kindRest == LineKind::Key && src.line.find_first_of("=:") >= cch)
        src.kindRest = LineKind::Other;   // a name too long to hold: its line is dropped
    std::memcpy(str + cchOut, src.line.data() + src.pos, cch);
    cchOut += cch;
    src.pos += cch;
    if (src.pos >= src.line.size())
        src.pos = 0;
    str[cchOut++] = '\n';
    str[cchOut] = '\0';
    return str;
}

int Handler(void* user, const char* section, const char* name, const char* value)
{
    auto& src = *static_cast<Source*>(user);
    bool bSameKey = src.lastSection == section && src.lastName == name;
    std::string& stored = src.sections[section][name];
    if (bSameKey && src.kindNow == LineKind::Piece)
        stored.append(value);
    else if (bSameKey && src.kindNow == LineKind::Continuation)
        stored.append("\n").append(value);
    else
        stored = value;
    if (stored.size() > kMaxValueBytes)
        stored.resize(kMaxValueBytes);
    src.lastSection = section;
    src.lastName = name;
    return 1;
}

// The file's bytes, up to kMaxFileBytes, read at once. Only a regular file, and that is
// checked before it is opened: opening a pipe waits for a writer, and a device may never
// end. Opened and read without blocking, so that a file that delivers no data (a link to a
// kernel log, say) gives what it has at once instead of holding the interface up.
bool ReadRegularFile(const char* pszPath, std::string& data)
{
    struct stat st{};
    if (stat(pszPath, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const Fd fd(open(pszPath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // What was opened may not be what was looked at a moment ago.
    if (fd.Get() < 0 || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    data.resize(std::min<std::size_t>(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0, kMaxFileBytes));
    std::size_t cbHave = 0;
    for (;;) {
        if (cbHave == data.size()) {
            if (data.size() >= kMaxFileBytes)
                break;
            data.resize(std::min(kMaxFileBytes, std::max<std::size_t>(data.size() * 2, 64u << 10)));
        }
        const ssize_t cb = read(fd.Get(), data.data() + cbHave, data.size() - cbHave);
        if (cb < 0 && errno == EINTR)
            continue;
        if (cb <= 0)
            break;   // the end, or nothing to be had now (EAGAIN), or an error: keep what came
        cbHave += static_cast<std::size_t>(cb);
    }
    data.resize(cbHave);
    return true;
}

struct Profiles {
    std::mutex mutex;
    std::map<HINI, Sections> open;
    HINI hiniNext = 0x100;
};

Profiles& TheProfiles()
{
    return plat::Immortal<Profiles>();
}

}  // namespace

HINI PrfOpenProfile(HAB, PCSZ pszFileName)
{
    if (!pszFileName)
        return NULLHANDLE;
    Source src;
    if (!ReadRegularFile(plat::DataFilePath(pszFileName).c_str(), src.data))
        return NULLHANDLE;
    ini_parse_stream(Reader, &src, Handler, &src);   // broken lines are skipped, the rest is kept
    Profiles& profiles = TheProfiles();
    std::lock_guard lock(profiles.mutex);
    HINI hini = profiles.hiniNext++;
    profiles.open[hini] = std::move(src.sections);
    return hini;
}

ULONG PrfQueryProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszDefault, void* pBuffer, ULONG cchBufferMax)
{
    if (!pBuffer || cchBufferMax == 0)
        return 0;   // no room even for the terminator
    std::string value = pszDefault ? pszDefault : "";
    {
        Profiles& profiles = TheProfiles();
        std::lock_guard lock(profiles.mutex);
        auto itIni = profiles.open.find(hini);
        if (itIni != profiles.open.end() && pszApp && pszKey) {
            auto itApp = itIni->second.find(pszApp);
            if (itApp != itIni->second.end()) {
                auto itKey = itApp->second.find(pszKey);
                if (itKey != itApp->second.end())
                    value = itKey->second;
            }
        }
    }
    const std::size_t cch = plat::CopyToBuffer(value, static_cast<char*>(pBuffer), cchBufferMax);
    return static_cast<ULONG>(cch + 1);
}

BOOL PrfCloseProfile(HINI hini)
{
    Profiles& profiles = TheProfiles();
    std::lock_guard lock(profiles.mutex);
    return profiles.open.erase(hini) ? TRUE : FALSE;
}
