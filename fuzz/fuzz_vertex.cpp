// Fuzzes the vertex text parser: it must never write into its text, never read past its end, and give
// the same components as the classic parse that cut the text at each comma.
#include "engine/Types.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// The classic parse on a writable copy: commas overwritten by terminators, each part read by atof.
vertex ClassicParse(vertex v, std::string text)
{
    char* s = text.data();
    char* c1 = strchr(s, ',');
    if (c1) *c1 = '\0';
    v.x = (float)atof(s);
    if (c1)
    {
        char* c2 = strchr(c1 + 1, ',');
        if (c2) *c2 = '\0';
        v.y = (float)atof(c1 + 1);
        if (c2) v.z = (float)atof(c2 + 1);
    }
    return v;
}

// Equal values, or both NaN: a NaN's sign and payload are not kept across two code paths once the
// compiler optimises them, so NaNs compare as NaNs, not bit for bit.
bool Same(float a, float b)
{
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The text ends at the first NUL, like an XML attribute.
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.c_str();
    const std::string before = text;
    vertex v(1, 2, 3);
    v = text.c_str();
    if (text != before) abort();
    vertex expect = ClassicParse(vertex(1, 2, 3), before);
    if (!Same(v.x, expect.x) || !Same(v.y, expect.y) || !Same(v.z, expect.z)) abort();
    return 0;
}
