// Further file, string and memory utilities, and the folder guard.
#include "platform/MacFiles.h"

#include <fcntl.h>
#include <ftw.h>
#include <iconv.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace MacFiles
{

// Provides helpers for paths, folder removal, file mapping, text conversion and Pascal strings,
// plus a guard that switches the working folder for a scope. TranslateCString and TranslateString
// share Convert, and PStringSub builds on SubstituteString. CMMapFile and StSetDirectory own
// descriptors and give them back in their destructors. CleanDuplicates joins only identical
// neighbours, so "a//b" becomes "a/b" while a slash next to a backslash stays; dst may be src
// itself, since writing never overtakes reading.
void CleanDuplicates(const char* src, char* dst)
{
    if (!dst) return;
    char* out = dst;
    for (const char* p = src ? src : ""; *p; ++p)
    {
        const bool sep = *p == '/' || *p == '\\';
        if (sep && out > dst && out[-1] == *p) continue;
        *out++ = *p;
    }
    *out = 0;
}

namespace
{
// nftw hands no user data to its callback, so the result travels through this variable and only
// one walk may run at a time.
int sRemoveStatus = 0; // first failure of the walk in progress

int RemoveOne(const char* path, const struct stat*, int type, struct FTW*)
{
    // FTW_DP marks a folder whose contents were already visited; other entries, links included,
    // are unlinked.
    const int r = type == FTW_DP ? ::rmdir(path) : ::unlink(path);
    if (r != 0 && sRemoveStatus == 0) sRemoveStatus = -errno;
    return 0; // go on after a failure
}
} // namespace

OSStatus RemoveDirectoryA(const char* path)
{
    char clean[PATH_SIZE];
    if (!path || !CleanPathTo(path, clean, sizeof clean)) return paramErr;
    struct stat st;
    // lstat does not follow a link, so a link to a folder is refused instead of having its target
    // emptied.
    if (::lstat(clean, &st) != 0 || !S_ISDIR(st.st_mode)) return paramErr;
    sRemoveStatus = 0;
    // FTW_DEPTH visits contents before their folder, without which rmdir would meet full folders;
    // FTW_PHYS keeps the walk from following links.
    if (::nftw(clean, RemoveOne, 16, FTW_DEPTH | FTW_PHYS) != 0 && sRemoveStatus == 0) sRemoveStatus = -errno;
    return sRemoveStatus;
}

} // namespace MacFiles

CMMapFile::~CMMapFile()
{
    Close();
}

bool CMMapFile::Open(const char* path)
{
    // Drops an earlier mapping first, so a failed Open leaves the object empty and not on the old
    // file.
    Close();
    char clean[MacFiles::PATH_SIZE];
    if (!path || !MacFiles::CleanPathTo(path, clean, sizeof clean)) return false;
    mFile = ::open(clean, O_RDONLY | O_CLOEXEC);
    if (mFile < 0) return false;
    struct stat st;
    // Empty files fail because mmap rejects length 0, and the upper limit is what the 32-bit mSize
    // can hold.
    if (::fstat(mFile, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || st.st_size > 0xFFFFFFFFll)
    {
        Close();
        return false;
    }
    mSize = uint32_t(st.st_size);
    void* p = ::mmap(nullptr, mSize, PROT_READ, MAP_PRIVATE, mFile, 0);
    if (p == MAP_FAILED)
    {
        Close();
        return false;
    }
    mAddress = p;
    return true;
}

// Only the start is checked: with a size of 100, offset 99 is valid and 100 gives null. Callers
// must keep their reads below GetSize.
const void* CMMapFile::GetPtr(uint32_t offset) const
{
    if (!mAddress || offset >= mSize) return nullptr;
    return static_cast<const char*>(mAddress) + offset;
}

void CMMapFile::Close()
{
    if (mAddress) ::munmap(mAddress, mSize);
    mAddress = nullptr;
    mSize = 0;
    if (mFile >= 0) ::close(mFile);
    mFile = -1;
}

namespace
{
const char* IconvName(TextEncoding e)
{
    switch (e)
    {
    case kTextEncodingMacRoman:
        return "MACINTOSH";
    case kTextEncodingISOLatin1:
        return "ISO-8859-1";
    default:
        return "UTF-8";
    }
}

// Converts with unconvertible characters as blanks; false when the conversion is unavailable.
bool Convert(const std::string& in, TextEncoding from, TextEncoding to, std::string& out)
{
    iconv_t cd = ::iconv_open(IconvName(to), IconvName(from));
    if (cd == iconv_t(-1)) return false;
    out.clear();
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buf[256];
    while (left > 0)
    {
        char* dst = buf;
        size_t room = sizeof buf;
        const size_t r = ::iconv(cd, &src, &left, &dst, &room);
        out.append(buf, size_t(dst - buf));
        if (r == size_t(-1))
        {
            if (errno == E2BIG) continue;
            // An invalid or unconvertible character: a blank, then skip one byte.
            out += ' ';
            // Skipping goes by bytes, so a three-byte UTF-8 character with no match in ISO Latin-1
            // leaves three blanks.
            ++src;
            --left;
            ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    ::iconv_close(cd);
    return true;
}
} // namespace

namespace MacStrings
{

void GetCString(const HFSUniStr255& name, char* out, short size)
{
    if (!out || size < 1) return;
    out[0] = 0;
    iconv_t cd = ::iconv_open("MACINTOSH", "UTF-16LE");
    if (cd == iconv_t(-1)) return;
    char* src = reinterpret_cast<char*>(const_cast<uint16_t*>(name.unicode));
    size_t left = size_t(std::min<uint16_t>(name.length, 255)) * 2;
    char* dst = out;
    size_t room = size_t(size - 1);
    // Strict: any unit without a Mac Roman character, or a name that does not fit, gives "".
    const bool ok = ::iconv(cd, &src, &left, &dst, &room) != size_t(-1) && left == 0;
    ::iconv_close(cd);
    *(ok ? dst : out) = 0;
}

void GetHFSUniStr255(std::string_view text, HFSUniStr255& out)
{
    out.length = 0;
    iconv_t cd = ::iconv_open("UTF-16LE", "UTF-8");
    if (cd == iconv_t(-1)) return;
    std::string in(text);
    char* src = in.data();
    size_t left = in.size();
    char* dst = reinterpret_cast<char*>(out.unicode);
    size_t room = sizeof out.unicode;
    // Converts what fits (E2BIG ends it) and what is valid (EILSEQ ends it).
    ::iconv(cd, &src, &left, &dst, &room);
    ::iconv_close(cd);
    // The room starts at 510 bytes; "abc" leaves 504, so the length is 3.
    out.length = uint16_t((sizeof out.unicode - room) / 2);
}

void SubstituteString(std::string& text, std::string_view a, std::string_view b)
{
    // An empty b would match at i without moving it on, and the loop would not end.
    if (b.empty()) return;
    std::string out;
    size_t i = 0;
    while (true)
    {
        const size_t at = text.find(b, i);
        if (at == std::string::npos) break;
        out.append(text, i, at - i);
        out.append(a);
        // Moves past the match in the source, so inserted text is not searched again even if a
        // contains b.
        i = at + b.size();
    }
    out.append(text, i, std::string::npos);
    text.swap(out);
}

bool TranslateCString(char* text, short size, TextEncoding from, TextEncoding to)
{
    if (!text || size < 1) return false;
    std::string out;
    if (!Convert(std::string(text, strnlen(text, size_t(size))), from, to, out)) return false;
    const size_t n = std::min(out.size(), size_t(size - 1));
    std::memcpy(text, out.data(), n);
    text[n] = 0;
    return true;
}

bool TranslateString(const char* src, TextEncoding from, void* dst, short dstSize, TextEncoding to)
{
    if (!dst || dstSize < 2) return false;
    // Zeroing comes before converting, so a failure leaves an empty result, and src must not lie
    // inside dst.
    std::memset(dst, 0, size_t(dstSize));
    std::string out;
    if (!src || !Convert(src, from, to, out)) return false;
    std::memcpy(dst, out.data(), std::min(out.size(), size_t(dstSize - 2)));
    return true;
}

} // namespace MacStrings

int CFStringGetNumber(std::string_view text)
{
    const std::string s(text);
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str()) return 0;
    // "12abc" gives 12, and "3000000000" is clamped to 2147483647.
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return int(v);
}

bool CFStringGetBoolean(std::string_view text)
{
    if (text.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != "true"[i]) return false;
    return true;
}

void PStringClean(Str255 s)
{
    if (!s) return;
    // The counter is an int because a byte could not pass a length of 255.
    for (int i = 1; i <= s[0]; ++i)
        if (s[i] == '\n') s[i] = '\r';
}

void PStringCat(const Str255 src, Str255 dst)
{
    if (!src || !dst) return;
    // With 200 characters in dst and 100 in src, only 55 are added and the length becomes 255.
    const int n = std::min(int(src[0]), 255 - int(dst[0]));
    if (n <= 0) return;
    std::memmove(dst + 1 + dst[0], src + 1, size_t(n));
    dst[0] = uint8_t(dst[0] + n);
}

void PStringCopy(const Str255 src, void* dst, short size)
{
    if (!src || !dst || size < 1) return;
    // One byte of size goes to the length, so a size of 32 keeps at most 31 characters.
    const int n = std::min(int(src[0]), int(size) - 1);
    auto* d = static_cast<unsigned char*>(dst);
    std::memmove(d + 1, src + 1, size_t(n));
    d[0] = uint8_t(n);
}

void PStringSub(Str255 text, const Str255 replacement)
{
    if (!text) return;
    std::string s(reinterpret_cast<const char*>(text + 1), text[0]);
    const std::string r =
        replacement ? std::string(reinterpret_cast<const char*>(replacement + 1), replacement[0]) : "";
    MacStrings::SubstituteString(s, r, "^0");
    if (s.size() > 255) s.resize(255);
    text[0] = uint8_t(s.size());
    std::memcpy(text + 1, s.data(), s.size());
}

namespace MacMemory
{
void* Malloc(size_t size, ...)
{
    // Size 0 still asks for one byte, so null means that the allocation failed.
    return std::calloc(1, size ? size : 1);
}
void Free(void* p, ...)
{
    if (p) std::free(p);
}
void Check() {}
} // namespace MacMemory

StSetDirectory::StSetDirectory(const char* path)
{
    char clean[MacFiles::PATH_SIZE];
    if (!path || !MacFiles::CleanPathTo(path, clean, sizeof clean)) return;
    // Opening the current folder before the change lets the destructor return by descriptor, even
    // if that folder is renamed meanwhile.
    const int saved = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (saved < 0) return;
    if (::chdir(clean) != 0)
    {
        ::close(saved);
        return;
    }
    // Set only after chdir worked. The working folder belongs to the whole process, so nested
    // guards must end in reverse order.
    mSaved = saved;
}

StSetDirectory::~StSetDirectory()
{
    if (mSaved < 0) return;
    if (::fchdir(mSaved) != 0)
    {
        // The previous folder is gone; nothing better to do than stay.
    }
    ::close(mSaved);
}
