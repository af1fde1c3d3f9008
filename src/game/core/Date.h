// A calendar date: today's local date and its month/day/year display form.
#pragma once

#include <cstdint>

// Day, month and year; also the 12-byte form saved in files.
struct tDate
{
    int32_t day = 0;   // 1 to 31
    int32_t month = 0; // 1 to 12
    int32_t year = 0;  // four digits, e.g. 2006

    // A clock "today" is read from: a time like time(nullptr).
    using Clock = long long (*)();

    // Today's local date, from the clock in use: a test's (SetClock), else QX_TODAY=YYYY-MM-DD from the
    // environment when set and valid, else the system clock.
    void SetDate();
    // Replaces the clock; null puts the system clock (or QX_TODAY) back.
    static void SetClock(Clock clock);
    // Reads a YYYY-MM-DD date into out; false (out unchanged) when it is not a valid date.
    static bool ParseDate(const char* text, tDate* out);
    // The text "MM/DD/YYYY" (month and day below 10 get a leading 0), in a static buffer that the next
    // call overwrites.
    const char* ReturnConvertedDate() const;
    // The year field read as a two-digit year of the 2000s (6 gives 2006).
    int GetYear() const;
};
static_assert(sizeof(tDate) == 12, "tDate is stored as three 32-bit fields");
