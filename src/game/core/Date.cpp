// Calendar dates.
#include "game/core/Date.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

void tDate::SetDate()
{
    time_t now = time(nullptr);
    struct tm local;
    if (!localtime_r(&now, &local)) return;
    day = local.tm_mday;
    month = local.tm_mon + 1;
    year = local.tm_year + 1900;
}

namespace
{
// One part of the display form: "%d", with a leading "0" at most 9.
void Part(char* out, size_t size, int32_t v)
{
    snprintf(out, size, v <= 9 ? "0%d" : "%d", (int)v);
}
} // namespace

const char* tDate::ReturnConvertedDate() const
{
    static char text[64];
    char m[16], d[16], y[16];
    Part(m, sizeof m, month);
    Part(d, sizeof d, day);
    Part(y, sizeof y, year);
    snprintf(text, sizeof text, "%s/%s/%s", m, d, y);
    return text;
}

int tDate::GetYear() const
{
    char text[32];
    snprintf(text, sizeof text, year <= 9 ? "200%d" : "20%d", (int)year);
    return atoi(text);
}
