// The ".strings" parser, the string tables, object-placeholder formats and the preferences file.
#include "platform/host/Strings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace host
{
namespace
{

// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, uint32_t cp)
{
    // The branches choose the shortest form: the lead byte's high bits give the length and each
    // later byte carries six bits. U+00E9 takes the second branch: 0xE9 >> 6 is 3, giving 0xC3,
    // and 0xE9 & 0x3F is 0x29, giving 0xA9.
    if (cp < 0x80)
    {
        out += char(cp);
    }
    else if (cp < 0x800)
    {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    else
    {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// A cursor over the text being parsed.
struct Scanner
{
    std::string_view s; // the whole text
    size_t i = 0;       // position
    int line = 1;       // current line

    bool AtEnd() const { return i >= s.size(); }
    // Skips blanks and comments; false on an unterminated block comment.
    bool SkipSpace()
    {
        while (i < s.size())
        {
            const char c = s[i];
            if (c == '\n')
            {
                ++line;
                ++i;
            }
            else if (c == ' ' || c == '\t' || c == '\r')
            {
                ++i;
            }
            else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/')
            {
                // Stops on the newline, not past it, so that the next round of the outer loop
                // counts the line.
                while (i < s.size() && s[i] != '\n')
                    ++i;
            }
            else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*')
            {
                const size_t e = s.find("*/", i + 2);
                if (e == std::string_view::npos)
                {
                    i = s.size();
                    return false;
                }
                for (size_t k = i; k < e; ++k)
                    if (s[k] == '\n') ++line;
                i = e + 2;
            }
            else
            {
                break;
            }
        }
        return true;
    }
    // Reads a quoted string with escapes; false when malformed.
    bool Quoted(std::string& out)
    {
        // Text is appended to out without clearing it, so the caller passes an empty string. After
        // a failure out may hold the part read so far and must be dropped.
        if (i >= s.size() || s[i] != '"') return false;
        ++i;
        while (i < s.size())
        {
            const char c = s[i++];
            if (c == '"') return true;
            // A missing closing quote fails at the end of its own line instead of running on to
            // the next quote in the file.
            if (c == '\n') return false;
            if (c != '\\')
            {
                out += c;
                continue;
            }
            if (i >= s.size()) return false;
            const char e = s[i++];
            switch (e)
            {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'u':
            {
                if (i + 4 > s.size()) return false;
                uint32_t cp = 0;
                for (int k = 0; k < 4; ++k)
                {
                    const char h = s[i++];
                    cp <<= 4;
                    if (h >= '0' && h <= '9')
                        cp |= uint32_t(h - '0');
                    else if (h >= 'a' && h <= 'f')
                        cp |= uint32_t(h - 'a' + 10);
                    else if (h >= 'A' && h <= 'F')
                        cp |= uint32_t(h - 'A' + 10);
                    else
                        return false;
                }
                AppendUtf8(out, cp);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }
    // Skips to the next line (after a malformed entry).
    void SkipLine()
    {
        while (i < s.size() && s[i] != '\n')
            ++i;
    }
};

} // namespace

// Reads entries of the form "key" = "value"; and adds them to mValues; earlier contents and counts
// are not reset. Between the parts of an entry just blanks and tabs are accepted, so a comment or
// line break there makes it malformed. A malformed entry is dropped whole and parsing goes on.
void StringsFile::Parse(std::string_view text)
{
    Scanner sc{text};
    // A UTF-8 byte order mark would otherwise make the first entry malformed, since it is neither
    // blank nor quote.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") sc.i = 3;
    while (true)
    {
        if (!sc.SkipSpace())
        {
            ++mMalformed;
            // Lines count from 1, so 0 in mFirstBad means that no bad line has been met yet.
            if (!mFirstBad) mFirstBad = sc.line;
            break;
        }
        if (sc.AtEnd()) break;
        // Taken before the entry is read, so that an error is reported at the line where the entry
        // starts.
        const int line = sc.line;
        std::string key, value;
        bool ok = sc.Quoted(key);
        if (ok)
        {
            while (!sc.AtEnd() && (sc.s[sc.i] == ' ' || sc.s[sc.i] == '\t'))
                ++sc.i;
            ok = !sc.AtEnd() && sc.s[sc.i] == '=';
            if (ok) ++sc.i;
        }
        if (ok)
        {
            while (!sc.AtEnd() && (sc.s[sc.i] == ' ' || sc.s[sc.i] == '\t'))
                ++sc.i;
            ok = sc.Quoted(value);
        }
        if (ok)
        {
            while (!sc.AtEnd() && (sc.s[sc.i] == ' ' || sc.s[sc.i] == '\t'))
                ++sc.i;
            ok = !sc.AtEnd() && sc.s[sc.i] == ';';
            if (ok) ++sc.i;
        }
        if (!ok)
        {
            ++mMalformed;
            if (!mFirstBad) mFirstBad = line;
            sc.SkipLine();
            continue;
        }
        // When a key occurs twice, the later value replaces the earlier one.
        mValues.insert_or_assign(std::move(key), std::move(value));
    }
}

// False means that the file could not be opened. Malformed entries do not fail the load: they are
// reported once, with the first bad line and the count, and the good entries stay usable.
bool StringsFile::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    Parse(ss.str());
    if (mMalformed)
        std::fprintf(stderr, "%s:%d: malformed string-table line skipped (%d in all)\n", path.c_str(),
                     mFirstBad, mMalformed);
    return true;
}

std::optional<std::string> StringsFile::Get(std::string_view key) const
{
    auto it = mValues.find(key);
    if (it == mValues.end()) return std::nullopt;
    return it->second;
}

// Files are added in search order, the language folder before the base folder, and Lookup depends
// on that order. Files that cannot be opened are left out, and mLoaded becomes true even if none
// was found.
void StringTables::Load(const std::string& folder, const std::string& language)
{
    mGame.clear();
    mDefault.clear();
    mLoaded = true;
    auto add = [&](const std::string& dir)
    {
        StringsFile g, d;
        if (g.Load(dir + "/Game.strings")) mGame.push_back(std::move(g));
        if (d.Load(dir + "/Localizable.strings")) mDefault.push_back(std::move(d));
    };
    // The language serves as a single folder name; a slash, "." or ".." would lead to some other
    // directory, so such a value gets just the base folder.
    if (!language.empty() && language.find('/') == std::string::npos && language != "." && language != "..")
        add(folder + "/" + language);
    add(folder);
}

// Any table name other than "Game" uses the default files. The first file holding the key wins, so
// a key missing from the translation falls back to the base folder.
std::optional<std::string> StringTables::Lookup(std::string_view table, std::string_view key) const
{
    const std::vector<StringsFile>& files = table == "Game" ? mGame : mDefault;
    for (const StringsFile& f : files)
        if (auto v = f.Get(key)) return v;
    return std::nullopt;
}

std::string UserLanguage(const std::optional<std::string>& language, const std::optional<std::string>& lcAll,
                         const std::optional<std::string>& lcMessages, const std::optional<std::string>& lang)
{
    // The first usable setting wins, cut down to its language part: "de_DE.UTF-8" gives "de" and
    // the list "fr:en" gives "fr". "C.UTF-8" is cut to "C", which names no language, so the next
    // setting is tried.
    for (const std::optional<std::string>* v : {&language, &lcAll, &lcMessages, &lang})
    {
        if (!*v || (*v)->empty()) continue;
        std::string s = **v;
        const size_t cut = s.find_first_of("_.@:");
        if (cut != std::string::npos) s.resize(cut);
        if (s.empty() || s == "C" || s == "POSIX") continue;
        return s;
    }
    return "";
}

// Replaces each "%@" with the next argument and "%%" with one percent sign; other text, including
// a lone final "%", is copied. With too few arguments the placeholder vanishes: "%@ of %@" with
// just "3" gives "3 of ". Surplus arguments are ignored.
std::string FormatObjects(std::string_view format, std::initializer_list<std::string_view> args)
{
    std::string out;
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] == '%' && i + 1 < format.size())
        {
            if (format[i + 1] == '@')
            {
                if (next != args.end()) out.append(*next++);
                ++i;
                continue;
            }
            if (format[i + 1] == '%')
            {
                out += '%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

// Accepts an optional sign and then digits to the end. Empty text, a bare sign, blanks, other
// characters and values outside 32 bits give 0, so the caller cannot tell a bad number from a real
// zero.
int32_t StrictDecimal(std::string_view t)
{
    size_t i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
    if (i >= t.size()) return 0;
    int64_t v = 0;
    for (; i < t.size(); ++i)
    {
        if (t[i] < '0' || t[i] > '9') return 0;
        v = v * 10 + (t[i] - '0');
        // Checked per digit, so that long input cannot overflow v. The extra 1 lets 2147483648
        // through for "-2147483648"; without a minus sign the check after the loop turns it into
        // 0.
        if (v > int64_t(INT32_MAX) + 1) return 0;
    }
    if (neg) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return 0;
    return int32_t(v);
}

// ---- preferences ----

namespace
{

// Escapes a text value for one line of the file.
std::string Escape(std::string_view s)
{
    // A tab separates the fields of a record and a newline ends it, so neither may appear raw in a
    // key or value. The backslash is doubled so that Unescape can tell a real one from an escape.
    std::string o;
    for (const char c : s)
    {
        switch (c)
        {
        case '\\':
            o += "\\\\";
            break;
        case '\n':
            o += "\\n";
            break;
        case '\t':
            o += "\\t";
            break;
        case '\r':
            o += "\\r";
            break;
        default:
            o += c;
        }
    }
    return o;
}

// Reverses Escape.
std::string Unescape(std::string_view s)
{
    std::string o;
    for (size_t i = 0; i < s.size(); ++i)
    {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (s[i] != '\\' || i + 1 >= s.size())
        {
            o += s[i];
            continue;
        }
        const char e = s[++i];
        o += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
    }
    return o;
}

} // namespace

// Reads the saved records into mValues. A file that cannot be opened gives an empty store, and an
// empty path gives one that lives in memory, since Synchronize then writes nothing. Loading leaves
// mDirty alone, because the file already holds these values.
PreferencesStore::PreferencesStore(std::string file) : mFile(std::move(file))
{
    if (mFile.empty()) return;
    std::ifstream in(mFile, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
    {
        const size_t t1 = line.find('\t');
        // A record is key, tab, type letter, tab, body. In "k\ts\tv" t1 is 1, the type is at 2,
        // the second tab at 3 and the body starts at 4. An empty body still passes; other shapes
        // are skipped.
        if (t1 == std::string::npos || t1 + 2 >= line.size() || line[t1 + 2] != '\t') continue;
        const std::string key = Unescape(std::string_view(line).substr(0, t1));
        const char type = line[t1 + 1];
        const std::string_view body = std::string_view(line).substr(t1 + 3);
        Value v;
        if (type == 's')
        {
            v.text = Unescape(body);
        }
        else if (type == 'd')
        {
            // Data is stored as two hex digits per byte, so an odd length means a damaged record,
            // which is dropped whole.
            if (body.size() % 2) continue;
            v.data = true;
            bool ok = true;
            for (size_t i = 0; i < body.size(); i += 2)
            {
                unsigned b = 0;
                if (std::sscanf(std::string(body.substr(i, 2)).c_str(), "%2x", &b) != 1) ok = false;
                v.bytes.push_back(uint8_t(b));
            }
            if (!ok) continue;
        }
        else
        {
            continue;
        }
        mValues.insert_or_assign(key, std::move(v));
    }
}

// A key stored as data counts as absent here, just as GetData treats a text value as absent.
std::optional<std::string> PreferencesStore::GetString(std::string_view key) const
{
    auto it = mValues.find(key);
    if (it == mValues.end() || it->second.data) return std::nullopt;
    return it->second.text;
}

// Replaces whatever the key held, data included. The change stays in memory until Synchronize
// runs.
void PreferencesStore::PutString(std::string_view key, std::string_view value)
{
    Value v;
    v.text = std::string(value);
    mValues.insert_or_assign(std::string(key), std::move(v));
    mDirty = true;
}

std::optional<std::vector<uint8_t>> PreferencesStore::GetData(std::string_view key) const
{
    auto it = mValues.find(key);
    if (it == mValues.end() || !it->second.data) return std::nullopt;
    return it->second.bytes;
}

void PreferencesStore::PutData(std::string_view key, const void* data, size_t size)
{
    Value v;
    v.data = true;
    const auto* p = static_cast<const uint8_t*>(data);
    // A null pointer stores an empty data value; the key still exists afterwards.
    if (p) v.bytes.assign(p, p + size);
    mValues.insert_or_assign(std::string(key), std::move(v));
    mDirty = true;
}

// Writes the whole store to a temporary file, flushes it and renames it over the real one, so a
// failure before the rename leaves the old file intact. Errors come back as negative errno values,
// and mDirty then stays set so that a later call tries again.
OSStatus PreferencesStore::Synchronize()
{
    if (!mDirty || mFile.empty()) return noErr;
    // The folder (and any missing folder above it, as in a new home) is made on the first write only.
    const size_t slash = mFile.rfind('/');
    if (slash != std::string::npos && slash > 0)
    {
        const std::string dir = mFile.substr(0, slash);
        // Makes each parent in turn: for "/a/b" the loop calls mkdir on "/a" at i = 2 and on
        // "/a/b" at i = 4. Starting at 1 passes over the root slash.
        for (size_t i = 1; i <= dir.size(); ++i)
        {
            if (i < dir.size() && dir[i] != '/') continue;
            if (::mkdir(dir.substr(0, i).c_str(), 0700) != 0 && errno != EEXIST) return OSStatus(-errno);
        }
    }
    std::string text;
    for (const auto& [k, v] : mValues)
    {
        text += Escape(k);
        if (v.data)
        {
            text += "\td\t";
            char hex[3];
            for (uint8_t b : v.bytes)
            {
                std::snprintf(hex, sizeof hex, "%02x", b);
                text += hex;
            }
        }
        else
        {
            text += "\ts\t" + Escape(v.text);
        }
        text += '\n';
    }
    const std::string tmp = mFile + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return OSStatus(-errno);
    size_t done = 0;
    while (done < text.size())
    {
        // A write may take fewer bytes than offered, so the loop continues from done; an
        // interrupted call is repeated.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0)
        {
            if (errno == EINTR) continue;
            // Saved first, because close and unlink may change errno.
            const int e = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            return OSStatus(-e);
        }
        done += size_t(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const int syncErr = errno;
    // close stands first in the condition so that the descriptor is released even when the flush
    // failed. The flush error was saved above and takes precedence.
    if (::close(fd) != 0 || !synced)
    {
        const int e = synced ? errno : syncErr;
        ::unlink(tmp.c_str());
        return OSStatus(-e);
    }
    if (::rename(tmp.c_str(), mFile.c_str()) != 0)
    {
        const int e = errno;
        ::unlink(tmp.c_str());
        return OSStatus(-e);
    }
    mDirty = false;
    return noErr;
}

} // namespace host
