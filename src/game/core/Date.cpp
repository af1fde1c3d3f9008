// Calendar dates.
#include "game/core/Date.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace
{
// Turns a clock reading or a date text into day, month and year fields, and formats those for
// display. g_clock is shared by every tDate, and while it is set SetDate does not look at
// QX_TODAY.
tDate::Clock g_clock = nullptr;
} // namespace

void tDate::SetClock(Clock clock)
{
    g_clock = clock;
}

bool tDate::ParseDate(const char* text, tDate* out)
{
    if (!text || !out) return false;
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The extra %c catches trailing text: "2024-05-01x" converts four items instead of three and
    // is refused.
    if (std::sscanf(text, "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
    // February allows 29 here; the leap test below then refuses it for years such as 2100 but not
    // 2000.
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1970 || y > 9999 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (m == 2 && d == 29 && !leap) return false;
    out->year = y;
    out->month = m;
    out->day = d;
    return true;
}

void tDate::SetDate()
{
    if (!g_clock)
    {
        tDate fixed;
        if (ParseDate(std::getenv("QX_TODAY"), &fixed))
        {
            *this = fixed;
            return;
        }
    }
    time_t now = g_clock ? (time_t)g_clock() : time(nullptr);
    struct tm local;
    // When the conversion fails, the date keeps the fields it had.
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
