// Parsing and arithmetic of the engine's value types, and the hash bucket function.
#include "engine/Types.h"

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

vertex WindowVirtualSize(std::bit_cast<float>(0x402AAAAAu), 2.0f, 100.0f);

namespace
{
// The C locale, so that numbers always use a decimal point whatever the process locale says.
locale_t CLocale()
{
    static locale_t loc = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
    return loc;
}

// atof of a terminated text in the C locale.
float ParseNumber(const char* text)
{
    locale_t loc = CLocale();
    return loc ? (float)strtod_l(text, nullptr, loc) : (float)atof(text);
}

// atof of the characters [begin, end) as if the text ended at end.
float ParseNumber(const char* begin, const char* end)
{
    char small[64];
    size_t n = (size_t)(end - begin);
    if (n < sizeof small)
    {
        memcpy(small, begin, n);
        small[n] = '\0';
        return ParseNumber(small);
    }
    std::string s(begin, n);
    return ParseNumber(s.c_str());
}
} // namespace

vertex& vertex::operator=(const char* text)
{
    if (!text) return *this;
    // A number never runs over a comma, so each component is read straight from its start.
    const char* c1 = strchr(text, ',');
    x = ParseNumber(text, c1 ? c1 : text + strlen(text));
    if (c1)
    {
        const char* c2 = strchr(c1 + 1, ',');
        y = ParseNumber(c1 + 1, c2 ? c2 : c1 + 1 + strlen(c1 + 1));
        if (c2) z = ParseNumber(c2 + 1);
    }
    return *this;
}

vertex vertex::operator/(float d) const
{
    if (d == 0.0f) return vertex();
    return vertex(x / d, y / d, z / d);
}

vertex vertex::operator/(const vertex& d) const
{
    return vertex(d.x == 0.0f ? 0.0f : x / d.x, d.y == 0.0f ? 0.0f : y / d.y, d.z == 0.0f ? 0.0f : z / d.z);
}

float vertex::Length() const
{
    double xx = x, yy = y, zz = z;
    return (float)std::sqrt(xx * xx + yy * yy + zz * zz);
}

vertex& vertex::Normalize()
{
    float len = Length();
    if (len != 0.0f)
    {
        x /= len;
        y /= len;
        z /= len;
    }
    return *this;
}

rotation& rotation::operator*=(const rotation& r)
{
    const float pi = 3.1415927f;
    float h1 = angle * pi / 180.0f * 0.5f;
    float h2 = r.angle * pi / 180.0f * 0.5f;
    float s1 = std::cos(h1), s2 = std::cos(h2);
    vertex a = axis * std::sin(h1);
    vertex b = r.axis * std::sin(h2);
    float w = s1 * s2 - (a.x * b.x + a.y * b.y + a.z * b.z);
    vertex cross(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    vertex v = b * s1 + a * s2 + cross;
    if (w > 1.0f) w = 1.0f;
    if (w < -1.0f) w = -1.0f;
    angle = 2.0f * std::acos(w) * 180.0f / pi;
    axis = v.Normalize();
    return *this;
}

rotation& rotation::operator=(const char* text)
{
    if (!text) return *this;
    rotation acc;
    vertex cur;
    const char* start = text;     // start of the current component
    const char* numEnd = nullptr; // first axis letter of the component: the number stops there
    for (const char* p = text;; ++p)
    {
        char ch = *p;
        if (ch == 'x' || ch == 'y' || ch == 'z')
        {
            if (!numEnd) numEnd = p;
            cur = ch == 'x' ? vertex(1, 0, 0) : ch == 'y' ? vertex(0, 1, 0) : vertex(0, 0, 1);
        }
        else if (ch == ',' || ch == '\0')
        {
            float a = ParseNumber(start, numEnd ? numEnd : p);
            acc *= rotation(a, cur);
            if (ch == '\0') break;
            start = p + 1;
            numEnd = nullptr;
        }
    }
    *this = acc;
    return *this;
}

uint32_t HashBucket(const char* key)
{
    uint32_t sum = 0;
    for (const unsigned char* p = (const unsigned char*)key; *p; ++p)
        sum += *p;
    return sum % HASH_BUCKETS;
}
