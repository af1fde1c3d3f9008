// String tables read from <tree>/Resources, with cached accessors.
#include "platform/MacResources.h"

#include <sys/stat.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/MacFolders.h"
#include "platform/host/Host.h"
#include "platform/host/Strings.h"

namespace
{

// The loaded tables and the accessor caches.
struct State
{
    std::string folder;                         // resources folder ("" = from the executable)
    std::string language;                       // language folder override
    // Kept apart from the text so that an empty language also counts as an override.
    bool languageSet = false;                   // language override given
    std::unique_ptr<host::StringTables> tables; // loaded on first use
    // Map entries stay in place while others are added, so pointers handed out earlier remain
    // valid until the cache is cleared.
    std::map<std::string, std::string> cache;   // accessor -> its kept answer
    int languageCode = 32767;                   // 32767 = not read yet
};

// Every function here reaches the tables and caches through this one object. It is built at the
// first call, so it is ready even when used during static initialisation.
State& S()
{
    static State s;
    return s;
}

// "/opt/game/bin/run" gives "/opt/game/bin", "/run" gives "/" and a bare "run" gives ".".
std::string Dirname(const std::string& p)
{
    const size_t slash = p.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

// The folder and language are settled at the first lookup. Later changes to the environment have
// no effect until SetResourcesFolder drops the tables.
const host::StringTables& Tables()
{
    State& s = S();
    if (!s.tables)
    {
        s.tables = std::make_unique<host::StringTables>();
        std::string lang = s.language;
        if (!s.languageSet)
        {
            host::HostInfo* h = host::Get().host;
            lang = host::UserLanguage(h->Env("LANGUAGE"), h->Env("LC_ALL"), h->Env("LC_MESSAGES"),
                                      h->Env("LANG"));
        }
        s.tables->Load(MacResources::GetResourcesFolder(), lang);
    }
    return *s.tables;
}

// Copies a text into a C buffer; false when it does not fit (nothing but "" is written then).
bool CopyOut(const std::string& v, char* buffer, long size)
{
    if (!buffer || size < 1) return false;
    // The terminator needs a byte too, so a size of 8 accepts at most 7 bytes. Text that is too
    // long is refused whole, not cut.
    if (long(v.size()) >= size)
    {
        buffer[0] = 0;
        return false;
    }
    std::memcpy(buffer, v.c_str(), v.size() + 1);
    return true;
}

// Writes a length byte followed by the text, with no terminator: "Hello" becomes 5 and then five
// letters. The length byte limits the text to 255 bytes.
bool CopyOutP(const std::string& v, Str255 out)
{
    if (!out) return false;
    if (v.size() > 255)
    {
        out[0] = 0;
        return false;
    }
    out[0] = uint8_t(v.size());
    std::memcpy(out + 1, v.data(), v.size());
    return true;
}

// An accessor's kept answer (computed once).
template <typename F> const char* Kept(const char* name, F make)
{
    auto& cache = S().cache;
    auto it = cache.find(name);
    // The maker runs only when the name is new, so each accessor needs a name of its own. A maker
    // may call another accessor, because inserting into a map leaves its other entries in place.
    if (it == cache.end()) it = cache.emplace(name, make()).first;
    return it->second.c_str();
}

} // namespace

namespace MacResources
{

std::string GetResourcesFolder()
{
    State& s = S();
    if (!s.folder.empty()) return s.folder;
    if (auto exe = host::Get().host->ExecutablePath())
    {
        // The program's own tree, else the installed one (<prefix>/share/quandrix/Resources).
        const std::string own = Dirname(Dirname(*exe)) + "/Resources";
        struct stat st;
        if (::stat(own.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return own;
        const std::string installed = MacFolders::GetInstalledTreePath();
        if (!installed.empty()) return installed + "/Resources";
        // When neither tree is found, the program's own path is still returned, so the result is
        // never empty.
        return own;
    }
    return "Resources";
}

// Drops everything derived from the old folder and language, so the next lookup loads afresh.
// Pointers returned earlier by the const char* accessors must not be used after this call. An
// empty folder brings back the search from the executable, but the language given here stays in
// force.
void SetResourcesFolder(const std::string& folder, const std::string& language)
{
    State& s = S();
    s.folder = folder;
    s.language = language;
    s.languageSet = true;
    s.tables.reset();
    s.cache.clear();
    s.languageCode = 32767;
}

std::string GetGameStringCopy(std::string_view key)
{
    // A missing key comes back as its own text, so callers always have something to show. The
    // buffer versions report false and write an empty string instead.
    if (auto v = Tables().Lookup("Game", key)) return *v;
    return std::string(key);
}

std::string GetLocalizedStringCopy(std::string_view key)
{
    if (auto v = Tables().Lookup("", key)) return *v;
    return std::string(key);
}

bool GetGameString(std::string_view key, char* buffer, short size)
{
    auto v = Tables().Lookup("Game", key);
    if (!v)
    {
        if (buffer && size > 0) buffer[0] = 0;
        return false;
    }
    return CopyOut(*v, buffer, size);
}

bool GetGameString(std::string_view key, Str255 out)
{
    auto v = Tables().Lookup("Game", key);
    if (!v)
    {
        if (out) out[0] = 0;
        return false;
    }
    return CopyOutP(*v, out);
}

bool GetLocalizedString(std::string_view key, char* buffer, long size)
{
    auto v = Tables().Lookup("", key);
    if (!v)
    {
        if (buffer && size > 0) buffer[0] = 0;
        return false;
    }
    return CopyOut(*v, buffer, size);
}

bool GetLocalizedString(std::string_view key, Str255 out)
{
    auto v = Tables().Lookup("", key);
    if (!v)
    {
        if (out) out[0] = 0;
        return false;
    }
    return CopyOutP(*v, out);
}

bool GetLocalizedString(std::string_view key, unsigned short* buffer, long sizeInBytes)
{
    auto v = Tables().Lookup("", key);
    // The size is in bytes and one 16-bit unit is reserved for the terminator: 20 bytes hold 9
    // units of text. Sizes below 2 give a negative count and nothing is written.
    const long units = sizeInBytes / 2 - 1;
    if (!buffer || units < 0) return bool(v);
    long n = 0;
    if (v)
    {
        const std::string& s = *v;
        for (size_t i = 0; i < s.size() && n < units;)
        {
            const uint8_t c = uint8_t(s[i]);
            // Decodes UTF-8 one character at a time. The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9.
            // A stray byte, or a two- or three-byte sequence cut off by the end of the text,
            // yields '?' and advances by one byte. A four-byte character does not fit in one unit
            // and becomes a single blank.
            uint32_t cp = '?';
            size_t len = 1;
            if (c < 0x80)
                cp = c;
            else if ((c & 0xE0) == 0xC0 && i + 1 < s.size())
                cp = ((c & 0x1Fu) << 6) | (uint8_t(s[i + 1]) & 0x3Fu), len = 2;
            else if ((c & 0xF0) == 0xE0 && i + 2 < s.size())
                cp = ((c & 0x0Fu) << 12) | ((uint8_t(s[i + 1]) & 0x3Fu) << 6) | (uint8_t(s[i + 2]) & 0x3Fu),
                len = 3;
            else if ((c & 0xF8) == 0xF0)
                cp = ' ', len = 4;
            buffer[n++] = cp > 0xFFFF ? ' ' : uint16_t(cp);
            i += len;
        }
    }
    // The loop stops at the reserved unit, so the terminator always fits. Text that is too long is
    // cut, yet the result stays true because it only reports whether the key was found.
    buffer[n] = 0;
    return bool(v);
}

const char* GetProductFamily()
{
    return Kept("product-family", [] { return GetGameStringCopy("product-family"); });
}
const char* GetProductName()
{
    return Kept("product-name", [] { return GetGameStringCopy("product-name"); });
}
const char* GetShortProductName()
{
    return Kept("short-name", [] { return GetGameStringCopy("short-name"); });
}
const char* GetDataFolderName()
{
    return Kept("data-folder-name", [] { return GetGameStringCopy("data-folder-name"); });
}
const char* GetLanguage()
{
    return Kept("what-language", [] { return GetLocalizedStringCopy("what-language"); });
}
int GetLanguageCode()
{
    State& s = S();
    // 32767 marks a code not read yet, so parsing is normally done once. If the key is missing,
    // the key text itself is what gets parsed.
    if (s.languageCode == 32767)
        s.languageCode = host::StrictDecimal(GetLocalizedStringCopy("language-code"));
    return s.languageCode;
}
const char* GetNoQuickTimeError()
{
    return Kept("no-quicktime", [] { return GetLocalizedStringCopy("no-quicktime"); });
}
const char* GetQuitConfirmPrompt()
{
    return Kept("quit-confirm", [] { return GetLocalizedStringCopy("quit-confirm"); });
}
const char* GetNeedsNewerOSError()
{
    // The finished message is cached with the product name already inserted, so later calls do no
    // formatting.
    return Kept(
        "needs-newer-os",
        [] { return host::FormatObjects(GetLocalizedStringCopy("needs-newer-os"), {GetProductName()}); });
}
const char* GetMissingDataFolderError()
{
    return Kept("no-data-folder",
                []
                {
                    // The names are passed by position, so their order decides which one lands in
                    // which slot of the message.
                    return host::FormatObjects(
                        GetLocalizedStringCopy("no-data-folder"),
                        {GetProductName(), GetDataFolderName(), GetShortProductName()});
                });
}
const char* GetNeeds32BitError()
{
    return Kept("needs-32bit", []
                { return host::FormatObjects(GetLocalizedStringCopy("needs-32bit"), {GetProductName()}); });
}
const char* GetCantRunFromDiscError()
{
    return Kept(
        "run-from-drive",
        [] { return host::FormatObjects(GetLocalizedStringCopy("run-from-drive"), {GetProductName()}); });
}
const char* GetMultipleInstanceError()
{
    return Kept(
        "multiple-instance",
        [] { return host::FormatObjects(GetLocalizedStringCopy("multiple-instance"), {GetProductName()}); });
}

} // namespace MacResources
