// The engine's string helpers.
#include "engine/Utils.h"

#include <cstring>
#include <initializer_list>

namespace
{
char g_straddBuffer[STRADD_SIZE]; // the shared result of stradd
bool g_straddFailed = false;      // whether the last stradd did not fit
} // namespace

char* stradd(const char* a, const char* b, const char* c)
{
    // Join into a private buffer first, so that a previous result passed back in stays readable.
    char joined[STRADD_SIZE];
    size_t len = 0;
    g_straddFailed = false;
    for (const char* part : {a, b, c})
    {
        if (!part) continue;
        size_t n = strlen(part);
        if (n >= STRADD_SIZE - len)
        {
            g_straddFailed = true;
            g_straddBuffer[0] = '\0';
            return g_straddBuffer;
        }
        memcpy(joined + len, part, n);
        len += n;
    }
    joined[len] = '\0';
    memcpy(g_straddBuffer, joined, len + 1);
    return g_straddBuffer;
}

bool stradd_failed()
{
    return g_straddFailed;
}

void strcopy(char*& dst, const char* src)
{
    // Copy first: src may be the string being freed.
    char* copy = nullptr;
    if (src && *src)
    {
        size_t n = strlen(src);
        copy = new char[n + 1];
        memcpy(copy, src, n + 1);
    }
    delete[] dst;
    dst = copy;
}

unsigned CheckStringValue(const char* value, const char** table)
{
    if (!value || !table) return 0;
    for (unsigned i = 0; table[i]; ++i)
        if (strcmp(table[i], value) == 0) return i + 1;
    return 0;
}
