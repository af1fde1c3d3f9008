// The clue-of-the-day calendar: weekday and day-of-year arithmetic, the four-year draw of a new
// profile, and the month grid and triggers of CLUE_OF_THE_DAY over a description with one environment
// per element record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "engine/GUI.h"
#include "engine/Utils.h"
#include "engine/ctrl_text.h"
#include "game/core/GameStates.h"
#include "game/ui/screens/menu/CalendarTriggers.h"
#include "game/profile/Game.h"
#include "game/play/GamePlay.h"
#include "game/app/GameStartup.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_picture.h"

namespace
{

tDate Date(int d, int m, int y)
{
    tDate t;
    t.day = d;
    t.month = m;
    t.year = y;
    return t;
}

TEST(CalendarDates, FirstWeekdayOfMonth)
{
    struct Case
    {
        int year, month, weekday;
    } cases[] = {
        {2006, 0, 0},  // 1 January 2006: Sunday
        {2008, 2, 6},  // 1 March 2008: Saturday (after a 29 February)
        {2008, 1, 5},  // 1 February 2008: Friday
        {2012, 0, 0},  // 1 January 2012: Sunday
        {2024, 1, 4},  // 1 February 2024: Thursday
        {2026, 11, 2}, // 1 December 2026: Tuesday
        {2007, 0, 1},  // 1 January 2007: Monday
    };
    for (const Case& c : cases)
    {
        int out[12] = {};
        bool leap = false;
        ASSERT_TRUE(GetMounthFirstDay(c.year, out, 12, &leap)) << c.year;
        EXPECT_EQ(out[c.month], c.weekday) << c.year << "-" << c.month + 1;
        EXPECT_EQ(leap, c.year % 4 == 0) << c.year;
    }
    int untouched[2] = {-7, -7};
    bool leap = true;
    EXPECT_FALSE(GetMounthFirstDay(2005, untouched, 2, &leap));
    EXPECT_EQ(untouched[0], -7);
}

TEST(CalendarDates, DayOfYear)
{
    struct Case
    {
        int month, day;
        bool leap;
        int expected;
    } cases[] = {
        {0, 0, false, 0},   {0, 30, false, 30}, {0, 31, false, -1}, {1, 27, false, 58},   {1, 28, false, -1},
        {1, 28, true, 59},  {2, 0, false, 59},  {2, 0, true, 60},   {11, 30, false, 364}, {11, 30, true, 365},
        {12, 0, false, -1}, {-1, 0, false, -1}, {3, -1, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetYearDay(c.month, c.day, c.leap), c.expected) << c.month << "/" << c.day;
    EXPECT_EQ(GetDateYearDay(31, 12, 2008), 365);
    EXPECT_EQ(GetDateYearDay(29, 2, 2011), -1);
    EXPECT_EQ(GetDateYearDay(0, 0, 0), -1);
}

// Count of days of a year slot with a category.
int Drawn(const tQuandrixPlayer& p, int slot, int from, int to)
{
    int n = 0;
    for (int i = from; i < to; ++i)
        n += p.calendar[slot][i].category != -1;
    return n;
}

TEST(CalendarDraw, StartOnLastDayOfLeapYear)
{
    tQuandrixPlayer p(0);
    p.start_date = Date(31, 12, 2008);
    srand(7);
    AssignPuzzles(&p);
    EXPECT_EQ(Drawn(p, 0, 0, 365), 0);
    EXPECT_NE(p.calendar[0][365].category, -1);
    EXPECT_EQ(Drawn(p, 1, 0, 366), 366);
    EXPECT_EQ(Drawn(p, 2, 0, 366), 366);
    // 31 December 2011 is day 364: every day before it has a category, it and after none.
    EXPECT_EQ(Drawn(p, 3, 0, 364), 364);
    EXPECT_EQ(Drawn(p, 3, 364, 366), 0);
}

TEST(CalendarDraw, DecemberStartAndThePool)
{
    tQuandrixPlayer p(0);
    p.start_date = Date(2, 12, 2025);
    srand(11);
    AssignPuzzles(&p);
    int s = GetDateYearDay(2, 12, 2025);
    int e = GetDateYearDay(2, 12, 2028); // a leap year: one day later in the year
    EXPECT_EQ(e, s + 1);
    EXPECT_EQ(Drawn(p, 0, 0, s), 0);
    EXPECT_EQ(Drawn(p, 0, s, 366), 366 - s);
    EXPECT_EQ(Drawn(p, 3, 0, e), e);
    EXPECT_EQ(Drawn(p, 3, e, 366), 0);
    // The first 780 draws use every id once; the draws after the refill are first- and second-round ids.
    std::set<int> first;
    int n = 0;
    for (int y = 0; y < 4; ++y)
        for (int i = 0; i < 366; ++i)
        {
            int id = p.calendar[y][i].category;
            if (id == -1) continue;
            if (n < 780)
                first.insert(id);
            else
                EXPECT_LT(id, 720);
            ++n;
        }
    EXPECT_EQ(first.size(), 780u);
}

TEST(CalendarDraw, LeapDayStartHasItsAnniversaryOnTheFirstOfMarch)
{
    // The fourth year has no 29 February: its anniversary is 1 March (day 59 of a common year), so the
    // fourth year is drawn up to 28 February like any other start's, and the draw never writes before
    // a year's first record.
    struct Case
    {
        tDate start;
        int first_year_from; // first record of year slot 0 with a category
        int fourth_year_to;  // first record of year slot 3 without one
    } cases[] = {
        {Date(29, 2, 2028), 59, 59},                              // leap start, common fourth year
        {Date(29, 2, 2008), 59, 59}, {Date(28, 2, 2028), 58, 58}, // the day before: its own date
        {Date(1, 3, 2028), 60, 59},                               // the day after: 1 March of a common year
        {Date(1, 3, 2025), 59, 60},                               // a leap fourth year (2028): one day later
    };
    for (const Case& c : cases)
    {
        tQuandrixPlayer p(0);
        p.start_date = c.start;
        AssignPuzzles(&p);
        std::string what = std::to_string(c.start.day) + "." + std::to_string(c.start.month) + "." +
                           std::to_string(c.start.year);
        EXPECT_EQ(Drawn(p, 0, 0, c.first_year_from), 0) << what;
        EXPECT_EQ(Drawn(p, 0, c.first_year_from, 366), 366 - c.first_year_from) << what;
        EXPECT_EQ(Drawn(p, 3, 0, c.fourth_year_to), c.fourth_year_to) << what;
        EXPECT_EQ(Drawn(p, 3, c.fourth_year_to, 366), 0) << what;
        EXPECT_EQ(AnniversaryYearDay(c.start), c.fourth_year_to) << what;
    }
    AssignPuzzles(nullptr);
}

// --- the window ------------------------------------------------------------------------------

const char* const kKind[] = {"group", "screen", "window"};

namespace C = slot::CLUE_OF_THE_DAY;

// The tag of slot i of a record in the test description.
std::string Tag(const std::string& record, unsigned i)
{
    if (record == "CLUE_OF_THE_DAY")
    {
        if (i >= C::MONTH && i < C::MONTH + C::MONTH_COUNT) return "radiobut";
        if (i == C::YEAR) return "text";
        if (i >= C::DAY_CELL && i < C::DAY_CELL + C::DAY_CELL_COUNT) return "picture";
    }
    if (record == "DAY_INDEX" || record == "DAY_DETAILS") return "text";
    if (record == "CLUE_OF_THE_DAY_DETAILS" &&
        (i == slot::CLUE_OF_THE_DAY_DETAILS::DAY_NUMBER || i == slot::CLUE_OF_THE_DAY_DETAILS::CATEGORY))
        return "text";
    return "static";
}

std::string Description()
{
    std::string xml = "<gui>\n";
    for (const tGuiElementRecord& r : GuiElementRecords)
    {
        xml += std::string("<") + kKind[r.kind] + " name=\"" + r.name + "\">";
        for (unsigned i = 0; i < r.count + 1; ++i)
        {
            std::string tag = Tag(r.name, i);
            std::string extra = tag == "radiobut" ? " class=\"M\"" : "";
            if (tag == "picture") extra = " texture=\"day\" pos=\"" + std::to_string(i) + ",2,1\"";
            xml += "<" + tag + " name=\"C" + std::to_string(i) + "\"" + extra + "/>";
        }
        xml += std::string("</") + kKind[r.kind] + ">\n";
    }
    return xml + "</gui>\n";
}

struct CalendarWindow : ::testing::Test
{
    tQuandrixPlayer* profile = nullptr;
    tDate today = Date(15, 3, 2026);

    void SetUp() override
    {
        LoadCalendarTriggers();
        ASSERT_TRUE(GUI.LoadFromText(Description().c_str(), NewControl)) << GUI.error;
        ASSERT_TRUE(InitGuiElements()) << GuiElementsError();
        SetCalendarToday(&today);
        profile = new tQuandrixPlayer(0);
        profile->start_date = Date(10, 3, 2026);
        srand(3);
        AssignPuzzles(profile);
        GAME.players.AddPlayer(profile, 0);
        GAME.players.SetSelectedPlayer(profile, 0);
        for (int id = 0; id < GAME_CATEGORIES; ++id)
            strcopy(GAME.categories[id].name, ("CAT " + std::to_string(id)).c_str());
    }
    void TearDown() override
    {
        for (tCategoryName& c : GAME.categories)
        {
            delete[] c.name;
            c.name = nullptr;
        }
        GAME.players.SetSelectedPlayer(nullptr, 0);
        GAME.players.DeleteAll(0);
        SetCalendarToday(nullptr);
        GUI.Release();
        ClearGuiElements();
    }

    ctrl_picture* Cell(int c) { return static_cast<ctrl_picture*>(CLUE_OF_THE_DAY[C::DAY_CELL + c]); }
    ctrl_text* Name(int c) { return static_cast<ctrl_text*>(DAY_DETAILS[slot::DAY_DETAILS::CATEGORY + c]); }
    static std::string Line(ctrl_text* t)
    {
        if (!t->text_value || !t->text_value->lines.head.next || !t->text_value->lines.head.next->value)
            return "";
        return t->text_value->lines.head.next->value;
    }
    std::string CategoryOf(int day_of_year)
    {
        return "CAT " + std::to_string(profile->calendar[0][day_of_year].category);
    }
};

TEST_F(CalendarWindow, MonthOfTheStart)
{
    selected_year = 2026;
    selected_month = 2; // March 2026 begins on a Sunday: cell = day - 1
    ASSERT_TRUE(InitClueMode(nullptr, nullptr));
    int s = GetDateYearDay(10, 3, 2026);
    // Before the start: disabled, no name.
    EXPECT_EQ(Cell(8)->picture_state, (unsigned)PICTURE_DISABLED);
    EXPECT_TRUE(Cell(8)->HasFlags(CTRL_NOT_SELECTABLE));
    EXPECT_TRUE(Name(8)->HasFlags(CTRL_HIDDEN));
    // The start day up to today: playable, name shown.
    EXPECT_EQ(Cell(9)->picture_state, (unsigned)PICTURE_ACTIVE);
    EXPECT_FALSE(Cell(9)->HasFlags(CTRL_NOT_SELECTABLE));
    EXPECT_FALSE(Name(9)->HasFlags(CTRL_HIDDEN));
    EXPECT_EQ(Line(Name(9)), CategoryOf(s));
    EXPECT_EQ(Cell(14)->picture_state, (unsigned)PICTURE_ACTIVE);
    // Tomorrow: disabled, name shown (the orange font).
    EXPECT_EQ(Cell(15)->picture_state, (unsigned)PICTURE_DISABLED);
    EXPECT_TRUE(Cell(15)->HasFlags(CTRL_NOT_SELECTABLE));
    EXPECT_FALSE(Name(15)->HasFlags(CTRL_HIDDEN));
    EXPECT_EQ(Line(Name(15)), CategoryOf(s + 6));
    // Cells past the month stay inactive.
    EXPECT_EQ(Cell(31)->picture_state, (unsigned)PICTURE_INACTIVE);
    EXPECT_EQ(Line(static_cast<ctrl_text*>(DAY_INDEX[slot::DAY_INDEX::DAY_NUMBER])), "1");
    EXPECT_EQ(Line(static_cast<ctrl_text*>(CLUE_OF_THE_DAY[C::YEAR])), "2026");
    EXPECT_FALSE(static_cast<control*>(SELECT_MONTH[slot::SELECT_MONTH::MARK + 2])->HasFlags(CTRL_HIDDEN));
    EXPECT_TRUE(static_cast<control*>(SELECT_MONTH[slot::SELECT_MONTH::MARK + 3])->HasFlags(CTRL_HIDDEN));
    // The start year has no way back.
    EXPECT_TRUE(static_cast<control*>(CLUE_OF_THE_DAY[C::PREVIOUS_YEAR])->HasFlags(CTRL_HIDDEN));
    EXPECT_EQ(GAMEPLAY.cotd_show_year, 2026);
    EXPECT_EQ(GAMEPLAY.cotd_show_month, 2);
}

TEST_F(CalendarWindow, PlayedDaysAndOtherYears)
{
    int s = GetDateYearDay(10, 3, 2026);
    profile->calendar[0][s].result = 1;
    profile->calendar[0][s].score = 300;
    profile->calendar[0][s + 1].result = 2;
    profile->calendar[0][s + 1].score = -100;
    selected_year = 2026;
    ASSERT_TRUE(SetMonth(nullptr, "2"));
    EXPECT_EQ(Cell(9)->picture_state, (unsigned)PICTURE_IDLE);
    EXPECT_TRUE(Cell(9)->HasFlags(CTRL_NOT_SELECTABLE));
    EXPECT_EQ(Cell(10)->picture_state, (unsigned)PICTURE_LOST);
    EXPECT_EQ(Line(Name(10)), CategoryOf(s + 1));
    // A played day cannot be started again; an unplayed one starts state 5 with its day and slot.
    EXPECT_FALSE(StartClueOfTheDay(nullptr, "9"));
    ASSERT_TRUE(StartClueOfTheDay(nullptr, "11"));
    EXPECT_EQ(GAMEPLAY.cotd_year, 0);
    EXPECT_EQ(GAMEPLAY.cotd_day, s + 2);
    EXPECT_EQ(GAMEPLAY.state, GS_START_CLUE_OF_THE_DAY);
    // The next year is in the future: every day disabled, names shown, the way back offered. The
    // running game's calendar year follows the year change only while everything is unlocked.
    GAMEPLAY.cotd_unlock_all = 0;
    GAMEPLAY.cotd_show_year = 2026;
    ASSERT_TRUE(ChangeYear(nullptr, "1"));
    EXPECT_EQ(GAMEPLAY.cotd_show_year, 2026);
    GAMEPLAY.cotd_unlock_all = 1;
    ASSERT_TRUE(ChangeYear(nullptr, "-1"));
    EXPECT_EQ(GAMEPLAY.cotd_show_year, 2026);
    ASSERT_TRUE(ChangeYear(nullptr, "1"));
    EXPECT_EQ(GAMEPLAY.cotd_show_year, 2027);
    GAMEPLAY.cotd_unlock_all = 0;
    ASSERT_TRUE(ChangeYear(nullptr, "0")); // drawn again without the unlock
    EXPECT_EQ(selected_year, 2027);
    EXPECT_EQ(Cell(1)->picture_state, (unsigned)PICTURE_DISABLED);
    EXPECT_FALSE(static_cast<control*>(CLUE_OF_THE_DAY[C::PREVIOUS_YEAR])->HasFlags(CTRL_HIDDEN));
    // Outside the four years: nothing named, nothing to start.
    ASSERT_TRUE(ChangeYear(nullptr, "5"));
    for (int c = 0; c < (int)C::DAY_CELL_COUNT; ++c)
        EXPECT_TRUE(Name(c)->HasFlags(CTRL_HIDDEN)) << c;
    EXPECT_FALSE(StartClueOfTheDay(nullptr, "3"));
    // Before 2006: false and the grid fully disabled.
    selected_year = 2005;
    EXPECT_FALSE(ShowPuzzles(2005, 0));
    EXPECT_FALSE(SelectDay(nullptr, "3"));
    EXPECT_FALSE(StartClueOfTheDay(nullptr, "3"));
    EXPECT_EQ(Cell(3)->picture_state, (unsigned)PICTURE_INACTIVE);
}

TEST_F(CalendarWindow, HoveringDays)
{
    selected_year = 2026;
    selected_month = 2;
    ASSERT_TRUE(InitClueMode(nullptr, nullptr));
    auto* details = static_cast<ctrl_text*>(CLUE_OF_THE_DAY_DETAILS[slot::CLUE_OF_THE_DAY_DETAILS::CATEGORY]);
    auto* mark = static_cast<control*>(CLUE_OF_THE_DAY[C::HIGHLIGHT]);
    ASSERT_TRUE(SelectDay(nullptr, "12"));
    EXPECT_EQ(Line(details), CategoryOf(GetDateYearDay(13, 3, 2026)));
    EXPECT_EQ(
        Line(static_cast<ctrl_text*>(CLUE_OF_THE_DAY_DETAILS[slot::CLUE_OF_THE_DAY_DETAILS::DAY_NUMBER])),
        "13");
    EXPECT_FALSE(mark->HasFlags(CTRL_HIDDEN));
    EXPECT_FLOAT_EQ(mark->pos.x, 29.0f);
    EXPECT_FLOAT_EQ(mark->pos.z, 20.0f);
    // Before the start: no name.
    ASSERT_TRUE(SelectDay(nullptr, "2"));
    EXPECT_EQ(Line(details), "");
    ASSERT_TRUE(SelectDay(nullptr, "12"));
    ASSERT_TRUE(SetDayIdle(nullptr, nullptr));
    EXPECT_EQ(Line(details), "");
    EXPECT_TRUE(mark->HasFlags(CTRL_HIDDEN));
    // Cells outside the month and the grid are harmless.
    EXPECT_TRUE(SelectDay(nullptr, "36"));
    EXPECT_TRUE(SelectDay(nullptr, "99"));
    EXPECT_FALSE(StartClueOfTheDay(nullptr, "36"));
}

// The unlock-all flag lifts only the rule that days after today wait: days before the profile's start,
// after its fourth year's anniversary and played days stay as they were.
TEST_F(CalendarWindow, UnlockAllOpensOnlyTheDaysAfterToday)
{
    int s = GetDateYearDay(10, 3, 2026);
    profile->calendar[0][s].result = 1; // 10 March 2026 won
    profile->calendar[0][s].score = 300;
    struct Case
    {
        const char* what;
        int year, month, cell; // 1 March 2026 is a Sunday, 1 January 2027 and 1 March 2030 Fridays, 1 March
                               // 2029 a Thursday
        int unlock;
        unsigned state;
        bool selectable;
    } cases[] = {
        {"before the start", 2026, 2, 8, 0, PICTURE_DISABLED, false},
        {"before the start, unlocked", 2026, 2, 8, 1, PICTURE_DISABLED, false},
        {"a played day", 2026, 2, 9, 0, PICTURE_IDLE, false},
        {"a played day, unlocked", 2026, 2, 9, 1, PICTURE_IDLE, false},
        {"today", 2026, 2, 14, 0, PICTURE_ACTIVE, true},
        {"tomorrow", 2026, 2, 15, 0, PICTURE_DISABLED, false},
        {"tomorrow, unlocked", 2026, 2, 15, 1, PICTURE_ACTIVE, true},
        {"next year", 2027, 0, 5, 0, PICTURE_DISABLED, false},
        {"next year, unlocked", 2027, 0, 5, 1, PICTURE_ACTIVE, true},
        {"the day before the fourth year's anniversary", 2029, 2, 12, 1, PICTURE_ACTIVE, true},
        {"the fourth year's anniversary, unlocked", 2029, 2, 13, 1, PICTURE_DISABLED, false},
        {"after the four years, unlocked", 2030, 2, 14, 1, PICTURE_DISABLED, false},
    };
    for (const Case& c : cases)
    {
        GAMEPLAY.cotd_unlock_all = c.unlock;
        ASSERT_TRUE(ShowPuzzles(c.year, c.month)) << c.what;
        EXPECT_EQ(Cell(c.cell)->picture_state, c.state) << c.what;
        EXPECT_EQ(!Cell(c.cell)->HasFlags(CTRL_NOT_SELECTABLE), c.selectable) << c.what;
    }
    GAMEPLAY.cotd_unlock_all = 0;
}

// A profile started on 29 February plays its fourth year up to 28 February like any other.
TEST_F(CalendarWindow, LeapDayStartPlaysItsFourthYear)
{
    profile->start_date = Date(29, 2, 2028);
    AssignPuzzles(profile);
    tDate later = Date(1, 6, 2031);
    SetCalendarToday(&later);
    struct Case
    {
        const char* what;
        int month, cell; // 1 February and 1 March 2031 are Saturdays
        unsigned state;
    } cases[] = {
        {"1 January", 0, 3, PICTURE_ACTIVE},
        {"28 February", 1, 6 + 27, PICTURE_ACTIVE},
        {"1 March, the anniversary", 2, 6, PICTURE_DISABLED},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(ShowPuzzles(2031, c.month)) << c.what;
        EXPECT_EQ(Cell(c.cell)->picture_state, c.state) << c.what;
    }
}

TEST_F(CalendarWindow, TodayAndRegistration)
{
    SetCurrentYearMonthToPuzzle(nullptr, nullptr);
    EXPECT_EQ(selected_year, 2026);
    EXPECT_EQ(selected_month, 2);
    const char* names[] = {"SetCurrentYearMonthToPuzzle",
                           "InitClueMode",
                           "SetMonth",
                           "ChangeYear",
                           "SelectDay",
                           "SetDayIdle",
                           "MainMenuCOTD",
                           "StartClueOfTheDay"};
    EXPECT_EQ(CalendarTriggerCount(), 8u);
    for (const char* n : names)
    {
        gui_trigger* t = GUI.CreateTrigger((std::string(n) + "()").c_str());
        ASSERT_NE(t, nullptr) << n;
        EXPECT_EQ(t->functions.size(), 1u) << n;
        delete t;
    }
}

} // namespace
