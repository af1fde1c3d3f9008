// Fuzzes the rotation text parser: it must never write into its text, never read past its end, and
// give the same rotation as the classic parse that cut the text at each axis letter.
#include "engine/Types.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// The classic parse on a writable copy: axis letters overwritten by terminators, each component read
// by atof from its start when its comma (or the end) is reached.
rotation ClassicParse(std::string text)
{
    rotation acc;
    vertex axis;
    char* s = text.data();
    char* start = s;
    for (char* p = s;; ++p)
    {
        char ch = *p;
        if (ch == 'x' || ch == 'y' || ch == 'z')
        {
            axis = ch == 'x' ? vertex(1, 0, 0) : ch == 'y' ? vertex(0, 1, 0) : vertex(0, 0, 1);
            *p = '\0';
        }
        else if (ch == ',' || ch == '\0')
        {
            acc *= rotation((float)atof(start), axis);
            if (ch == '\0') break;
            start = p + 1;
        }
    }
    return acc;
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
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.c_str(); // the text ends at the first NUL, like an XML attribute
    const std::string before = text;
    rotation r(33, vertex(0, 1, 0));
    r = text.c_str();
    if (text != before) abort();
    rotation expect = ClassicParse(before);
    if (!Same(r.angle, expect.angle) || !Same(r.axis.x, expect.axis.x) || !Same(r.axis.y, expect.axis.y) ||
        !Same(r.axis.z, expect.axis.z))
        abort();
    return 0;
}
