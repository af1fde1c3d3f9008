// The clue-of-the-day calendar: each human profile's four years of daily categories, the month grid
// of the window CLUE_OF_THE_DAY and its triggers.
#pragma once

#include "game/core/Date.h"

class tQuandrixPlayer;
struct tPuzzleOfTheDay;

// The year the calendar shows (0 until set).
extern int selected_year;
// The month the calendar shows, 0 to 11.
extern int selected_month;
// Days per month; the February entry is set for the year in question before each use.
extern int LastDay[12];
// Weekday offset of each month's first day in a year of 365 days, modulo 7.
extern const int Ref_Year[12];

// Registers the calendar's triggers in GUI's trigger table (before the GUI description is read).
void LoadCalendarTriggers();
// Number of triggers LoadCalendarTriggers registers.
unsigned CalendarTriggerCount();

// Replaces today's date for the calendar (null: the clock again); lets tests fix the day.
void SetCalendarToday(const tDate* today);
// Today's date as the calendar sees it.
tDate CalendarToday();

// True when year is a leap year of the calendar (divisible by 4, no century rule).
bool VerifyIfBisYear(int year);
// Weekday (0 Sunday) of the first day of months 0 to count - 1 of year into out, and whether the year
// is a leap year; false (nothing written) for a year before 2006.
bool GetMounthFirstDay(int year, int* out, int count, bool* leap);
// Day of the year (0-based) of 0-based day of month 0-11; -1 for a month or day out of range.
int GetYearDay(int month, int day, bool leap);
// Day of the year (0-based) of a date, February by the leap rule of year; -1 for an invalid date.
int GetDateYearDay(int day, int month, int year);
// Day of the year (0-based) of a profile's anniversary in its fourth year (start year + 3): the start
// date's day there, or 1 March for a start on 29 February; -1 for an invalid date.
int AnniversaryYearDay(const tDate& start);
// Draws the whole calendar of a profile from its start date.
void AssignPuzzles(tQuandrixPlayer* profile);
// Fills the month grid for the selected profile; false for a year before 2006 (or no profile).
bool ShowPuzzles(int year, int month);
// A playable day cell: the category name in the playable font, and the idle look once played.
void EnablePlayPuzzles(const tPuzzleOfTheDay& record, int cell);
// Every day cell disabled: not selectable, inactive look, day number and name hidden.
void DisablePuzzleDay();
// Today's year.
int RefreshYearControls();
// Hides the twelve month marks.
void DisablePuzzleMonth();

// Triggers (sender, parameter text).
bool SetCurrentYearMonthToPuzzle(void* sender, const char* unused);
bool InitClueMode(void* sender, const char* unused);
bool SetMonth(void* sender, const char* month);
bool ChangeYear(void* sender, const char* delta);
bool SelectDay(void* sender, const char* cell);
bool SetDayIdle(void* sender, const char* unused);
bool MainMenuCOTD(void* sender, const char* unused);
bool StartClueOfTheDay(void* sender, const char* cell);
