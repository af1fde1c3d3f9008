// Preferences over the host's preferences store ($XDG_CONFIG_HOME/<product-name>/preferences).
#include "platform/MacPreferences.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale>
#include <memory>
#include <sstream>

#include "platform/MacFolders.h"
#include "platform/host/Strings.h"

namespace
{
// Keeps typed preferences as text in one shared store that is created on first use. Integers,
// floats and truth values are turned into strings and read back by parsing, while raw data goes to
// the store in its own form. Rectangles are split into four numbers under sub-keys. The Put
// functions change only the store, and Synchronize asks it to write the file, so changes should be
// followed by that call.
std::unique_ptr<host::PreferencesStore> sStore; // loaded on first use

host::PreferencesStore& Store()
{
    if (!sStore) sStore = std::make_unique<host::PreferencesStore>(MacFolders::GetPreferencesFilePath());
    return *sStore;
}

std::string Sub(const char* key, const char* suffix)
{
    // A null key counts as empty, so the rectangle functions then use the bare suffix, such as
    // ".left", as the key.
    return std::string(key ? key : "") + suffix;
}

// Parses a float in the C locale; false when the text is not a number.
bool ParseFloat(const std::string& s, double& out)
{
    std::istringstream in(s);
    // The classic locale fixes the decimal point as a dot, so "0.5" reads the same whatever locale
    // the process has set.
    in.imbue(std::locale::classic());
    in >> out;
    return !in.fail();
}
} // namespace

namespace MacPreferences
{

bool GetString(const char* key, char* value, int size, const char* fallback)
{
    std::optional<std::string> v = key ? Store().GetString(key) : std::nullopt;
    // With no room for even the terminator, the call only tells whether the key exists.
    if (!value || size < 1) return bool(v);
    const std::string& s = v ? *v : std::string(fallback ? fallback : "");
    // One byte is kept for the terminator: a size of 8 takes at most 7 bytes of text. Longer text
    // is cut and the result is still true, since it reports presence, not fit.
    const size_t n = std::min(s.size(), size_t(size - 1));
    std::memcpy(value, s.data(), n);
    value[n] = 0;
    return bool(v);
}

void PutString(const char* key, const char* value)
{
    if (key) Store().PutString(key, value ? value : "");
}

int GetInteger(const char* key, int fallback)
{
    std::optional<std::string> v = key ? Store().GetString(key) : std::nullopt;
    if (!v || v->empty()) return fallback;
    errno = 0;
    const long long n = std::strtoll(v->c_str(), nullptr, 10);
    // strtoll saturates at the long long limits, so digits too long even for that type still end
    // up clamped here.
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return int(n);
}

void PutInteger(const char* key, int value)
{
    PutString(key, std::to_string(value).c_str());
}

float GetFloat(const char* key, float fallback)
{
    std::optional<std::string> v = key ? Store().GetString(key) : std::nullopt;
    if (!v || v->empty()) return fallback;
    double d = 0;
    if (!ParseFloat(*v, d)) return 0.0f;
    return float(d);
}

void PutFloat(const char* key, float value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Nine significant digits identify every float, so 0.1f is written as 0.100000001 and reads
    // back to the same value.
    out.precision(9);
    out << double(value);
    PutString(key, out.str().c_str());
}

bool GetBoolean(const char* key, bool fallback)
{
    return GetInteger(key, fallback ? 1 : 0) != 0;
}

void PutBoolean(const char* key, bool value)
{
    PutInteger(key, value ? 1 : 0);
}

void GetRect(const char* key, MacRect& r)
{
    r.left = int16_t(GetInteger(Sub(key, ".left").c_str(), 0));
    r.top = int16_t(GetInteger(Sub(key, ".top").c_str(), 0));
    // The left edge just read is the default, so a missing right edge gives width 0. Left and top
    // must therefore be read first.
    r.right = int16_t(GetInteger(Sub(key, ".right").c_str(), r.left));
    r.bottom = int16_t(GetInteger(Sub(key, ".bottom").c_str(), r.top));
}

void PutRect(const char* key, const MacRect& r)
{
    PutInteger(Sub(key, ".left").c_str(), r.left);
    PutInteger(Sub(key, ".top").c_str(), r.top);
    PutInteger(Sub(key, ".right").c_str(), r.right);
    PutInteger(Sub(key, ".bottom").c_str(), r.bottom);
}

void GetRect(const char* key, CGRect& r)
{
    r.origin.x = GetFloat(Sub(key, ".origin.x").c_str(), 0);
    r.origin.y = GetFloat(Sub(key, ".origin.y").c_str(), 0);
    r.size.width = GetFloat(Sub(key, ".size.width").c_str(), 0);
    r.size.height = GetFloat(Sub(key, ".size.height").c_str(), 0);
}

void PutRect(const char* key, const CGRect& r)
{
    PutFloat(Sub(key, ".origin.x").c_str(), float(r.origin.x));
    PutFloat(Sub(key, ".origin.y").c_str(), float(r.origin.y));
    PutFloat(Sub(key, ".size.width").c_str(), float(r.size.width));
    PutFloat(Sub(key, ".size.height").c_str(), float(r.size.height));
}

bool GetData(const char* key, void* buffer, int& size)
{
    std::optional<std::vector<uint8_t>> v = key ? Store().GetData(key) : std::nullopt;
    if (!v)
    {
        size = 0;
        return false;
    }
    // A caller can ask with a null buffer first, allocate that many bytes, then call again to
    // copy.
    if (!buffer)
    {
        size = int(v->size());
        return true;
    }
    // With 10 bytes stored and a size of 4, 4 bytes are copied, size stays 4 and the result is
    // true.
    const int n = size < 1 ? 0 : std::min(size, int(v->size()));
    if (n > 0) std::memcpy(buffer, v->data(), size_t(n));
    size = n;
    return true;
}

void PutData(const char* key, const void* data, int size)
{
    if (key) Store().PutData(key, data, size > 0 ? size_t(size) : 0);
}

OSStatus Synchronize()
{
    return Store().Synchronize();
}

void SetFileForTests(const std::string& path)
{
    sStore = std::make_unique<host::PreferencesStore>(path);
}

} // namespace MacPreferences
