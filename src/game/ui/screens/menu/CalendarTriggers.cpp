// The clue-of-the-day calendar and the triggers of the window CLUE_OF_THE_DAY.
#include "game/core/GameStates.h"
#include "game/ui/screens/menu/CalendarTriggers.h"
#include "game/ui/TriggerTable.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/GUI.h"
#include "engine/Res.h"
#include "engine/Txt.h"
#include "engine/ctrl_list.h"
#include "engine/ctrl_text.h"
#include "game/profile/Game.h"
#include "game/play/GamePlay.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/ui/SlotHelpers.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_picture.h"
#include "sound/Audio.h"

int selected_year = 0;
int selected_month = 0;
int LastDay[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const int Ref_Year[12] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};

namespace
{
// Day cells of the month grid: a picture, a day number and a category name each.
constexpr int kCells = (int)slot::CLUE_OF_THE_DAY::DAY_CELL_COUNT;
static_assert(slot::DAY_INDEX::DAY_NUMBER_COUNT == kCells && slot::DAY_DETAILS::CATEGORY_COUNT == kCells,
              "every day cell has its number and its name");
// A month radio and a month mark per month.
static_assert(slot::CLUE_OF_THE_DAY::MONTH_COUNT == 12 && slot::SELECT_MONTH::MARK_COUNT == 12,
              "one radio and one mark per month");
// First year the calendar knows (1 January 2006 was a Sunday).
constexpr int kFirstYear = 2006;

// A fixed "today" for tests, when set.
bool g_today_fixed = false;
tDate g_today;

// The calendar's triggers under their registered names.
const tTriggerEntry kCalendarTriggers[] = {
    {"SetCurrentYearMonthToPuzzle", SetCurrentYearMonthToPuzzle},
    {"InitClueMode", InitClueMode},
    {"SetMonth", SetMonth},
    {"ChangeYear", ChangeYear},
    {"SelectDay", SelectDay},
    {"SetDayIdle", SetDayIdle},
    {"MainMenuCOTD", MainMenuCOTD},
    {"StartClueOfTheDay", StartClueOfTheDay},
};

// The picture of day cell c, or null.
ctrl_picture* Cell(int c)
{
    return SlotAs<ctrl_picture>(CLUE_OF_THE_DAY, slot::CLUE_OF_THE_DAY::DAY_CELL + (unsigned)c);
}

// Sets a day cell's look (nothing when the slot holds no picture).
void SetCellState(int c, unsigned state)
{
    if (ctrl_picture* p = Cell(c)) p->SetPictureState(state);
}

// The name of a category id in the game object's table, or null (-1 and unknown ids have none).
const char* CategoryName(int id)
{
    if (id < 0 || id >= GAME_CATEGORIES) return nullptr;
    return GAME.categories[id].name;
}

// Shows a category name in a day cell's name text, broken into lines, in a font, fitted and shown.
void ShowCellName(int c, const char* name, const char* font_name)
{
    ctrl_text* t = SlotText(DAY_DETAILS, slot::DAY_DETAILS::CATEGORY + (unsigned)c);
    if (!t || !name) return;
    text* lines = new text;
    GAMEPLAY.FormatTextHphenUp(lines, name);
    t->SetText(lines, true);
    if (font* f = TXT.FindFont(font_name)) t->fnt = f;
    cGamePlay::ScaleCtrlTextToLineLen(t, 1.0f, 1.0f);
    ShowControl(t, true);
}

// Puts an empty text of its own into a text control.
void ClearText(ctrl_text* t)
{
    if (t) t->SetText(new text, true);
}

// Plays a sound once at the sound-effect volume.
void PlayEffect(const char* name)
{
    AUDIO.PlaySoundA(name, GAME.settings.Get(0), 0);
}

// The whole number of a trigger parameter (null: 0).
int IntParameter(const char* p)
{
    return p ? (int)strtol(p, nullptr, 10) : 0;
}

// The profile's record of year and day of the year, or null when the year is outside its four years or
// the day outside 0-365.
tPuzzleOfTheDay* Record(tQuandrixPlayer* p, int year, int day)
{
    if (!p) return nullptr;
    int slot = year - p->start_date.year;
    if (slot < 0 || slot >= CALENDAR_YEARS || day < 0 || day >= CALENDAR_DAYS) return nullptr;
    return &p->GetPuzzleElement(slot, day);
}

// Sets the February entry of LastDay for a year.
void SetFebruary(int year)
{
    LastDay[1] = VerifyIfBisYear(year) ? 29 : 28;
}

// The day of the year of 0-based day j of the shown month, and the record it addresses.
struct tHoveredDay
{
    int day = -1;                      // 0-based day of the month (may be outside the month)
    int year_day = -1;                 // day of the year, -1 outside the month
    tPuzzleOfTheDay* record = nullptr; // the selected profile's record, null when none
};

// Resolves a cell of the shown month; false for a year before 2006.
bool HoveredDay(int cell, tHoveredDay* out)
{
    int first[12];
    bool leap = false;
    if (!GetMounthFirstDay(selected_year, first, 12, &leap)) return false;
    int month = selected_month >= 0 && selected_month < 12 ? selected_month : 0;
    out->day = cell - first[month];
    out->year_day = GetYearDay(month, out->day, leap);
    if (out->year_day >= 0)
        out->record = Record(GAME.players.GetSelectedPlayer(0), selected_year, out->year_day);
    return true;
}
} // namespace

void LoadCalendarTriggers()
{
    AddTriggerTable(kCalendarTriggers);
}

unsigned CalendarTriggerCount()
{
    return sizeof kCalendarTriggers / sizeof kCalendarTriggers[0];
}

void SetCalendarToday(const tDate* today)
{
    g_today_fixed = today != nullptr;
    if (today) g_today = *today;
}

tDate CalendarToday()
{
    if (g_today_fixed) return g_today;
    tDate d;
    d.SetDate();
    return d;
}

bool VerifyIfBisYear(int year)
{
    return year % 4 == 0;
}

bool GetMounthFirstDay(int year, int* out, int count, bool* leap)
{
    if (year < kFirstYear) return false;
    bool is_leap = (year - 2004) % 4 == 0;
    if (leap) *leap = is_leap;
    for (int m = 0; m < count && m < 12; ++m)
    {
        int c = (is_leap && m < 2) ? 1 : 0;
        out[m] = ((year - 2006) + (year - 2004) / 4 + Ref_Year[m] - c) % 7;
    }
    return true;
}

int GetYearDay(int month, int day, bool leap)
{
    if (month < 0 || month > 11) return -1;
    static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int length = (month == 1 && leap) ? 29 : kLengths[month];
    if (day < 0 || day >= length) return -1;
    int sum = 0;
    for (int m = 0; m < month; ++m)
        sum += (m == 1 && leap) ? 29 : kLengths[m];
    return sum + day;
}

int GetDateYearDay(int day, int month, int year)
{
    return GetYearDay(month - 1, day - 1, VerifyIfBisYear(year));
}

int AnniversaryYearDay(const tDate& start)
{
    // The fourth year (start year + 3) is never a leap year when the start year is one, so a start
    // on 29 February keeps its anniversary on the next day, 1 March.
    if (start.day == 29 && start.month == 2 && !VerifyIfBisYear(start.year + 3))
        return GetDateYearDay(1, 3, start.year + 3);
    return GetDateYearDay(start.day, start.month, start.year + 3);
}

void AssignPuzzles(tQuandrixPlayer* profile)
{
    if (!profile) return;
    const tDate& d = profile->start_date;
    int s = GetDateYearDay(d.day, d.month, d.year);
    int e = AnniversaryYearDay(d);
    // An unusable start day gives the first year no categories at all (never an index before 0).
    if (s < 0) s = CALENDAR_DAYS;
    if (e < 0) e = 0;

    std::vector<int> pool;
    for (int id = 0; id < GAME_CATEGORIES; ++id)
        pool.push_back(id);
    auto draw = [&pool]()
    {
        if (pool.empty())
            for (int id = 0; id < 720; ++id)
                pool.push_back(id);
        size_t at = (size_t)rand() % pool.size();
        int id = pool[at];
        pool.erase(pool.begin() + (long)at);
        return id;
    };

    for (int i = 0; i < CALENDAR_DAYS; ++i)
        profile->calendar[0][i].category = i < s ? -1 : draw();
    for (int y = 1; y <= 2; ++y)
        for (int i = 0; i < CALENDAR_DAYS; ++i)
            profile->calendar[y][i].category = draw();
    for (int i = 0; i < CALENDAR_DAYS; ++i)
        profile->calendar[3][i].category = i < e ? draw() : -1;
}

void DisablePuzzleDay()
{
    for (int c = 0; c < kCells; ++c)
    {
        if (control* cell = SlotControl(CLUE_OF_THE_DAY, slot::CLUE_OF_THE_DAY::DAY_CELL + (unsigned)c))
        {
            LockControl(cell, true);
            SetCellState(c, PICTURE_INACTIVE);
        }
        ShowSlot(DAY_INDEX, slot::DAY_INDEX::DAY_NUMBER + (unsigned)c, false);
        ShowSlot(DAY_DETAILS, slot::DAY_DETAILS::CATEGORY + (unsigned)c, false);
    }
}

void DisablePuzzleMonth()
{
    for (unsigned m = 0; m < slot::SELECT_MONTH::MARK_COUNT; ++m)
        ShowSlot(SELECT_MONTH, slot::SELECT_MONTH::MARK + m, false);
}

int RefreshYearControls()
{
    return CalendarToday().year;
}

void EnablePlayPuzzles(const tPuzzleOfTheDay& record, int cell)
{
    const char* name = CategoryName(record.category);
    if (!name) return;
    // Broken into lines at its hyphen marks like every other name of the grid.
    ShowCellName(cell, name, "IMPACT_WH_12_DK_BLUE");
    if (record.score != -1) SetCellState(cell, PICTURE_IDLE);
}

bool ShowPuzzles(int year, int month)
{
    if (month < 0 || month > 11) month = 0;
    SetFebruary(year);
    tDate today = CalendarToday();

    DisablePuzzleMonth();
    DisablePuzzleDay();

    int first[12];
    bool leap = false;
    if (!GetMounthFirstDay(year, first, 12, &leap)) return false;
    tQuandrixPlayer* p = GAME.players.GetSelectedPlayer(0);
    if (!p) return false;

    int t = GetDateYearDay(today.day, today.month, today.year);
    const tDate& start = p->start_date;
    int y0 = start.year;
    int s = GetDateYearDay(start.day, start.month, y0);
    int e = AnniversaryYearDay(start);

    if (ctrl_radiobut* r =
            SlotAs<ctrl_radiobut>(CLUE_OF_THE_DAY, slot::CLUE_OF_THE_DAY::MONTH + (unsigned)month))
        r->Select(true);
    ShowSlot(SELECT_MONTH, slot::SELECT_MONTH::MARK + (unsigned)month, true);
    if (ctrl_text* y = SlotText(CLUE_OF_THE_DAY, slot::CLUE_OF_THE_DAY::YEAR)) y->SetValue("%i", year);

    for (int j = 0; j < LastDay[month]; ++j)
    {
        int c = first[month] + j;
        if (c >= kCells) break;
        int i = GetYearDay(month, j, leap);
        if (ctrl_text* n = SlotText(DAY_INDEX, slot::DAY_INDEX::DAY_NUMBER + (unsigned)c))
        {
            n->SetValue("%d", j + 1);
            ShowControl(n, true);
        }
        // The unlock-all cheat lifts only the rule that a day after today waits for its day.
        bool later = GAMEPLAY.cotd_unlock_all != 1 && (year > today.year || (year == today.year && i > t));
        bool unplayable =
            year < y0 || year > y0 + 3 || (year == y0 && i < s) || (year == y0 + 3 && i >= e) || later;
        tPuzzleOfTheDay* record = Record(p, year, i);
        control* cell = SlotControl(CLUE_OF_THE_DAY, slot::CLUE_OF_THE_DAY::DAY_CELL + (unsigned)c);
        if (unplayable)
        {
            LockControl(cell, true);
            SetCellState(c, PICTURE_DISABLED);
            if (record && record->category != -1)
                ShowCellName(c, CategoryName(record->category), "IMPACT_OR_12");
            continue;
        }
        if (!record) continue;
        switch (record->result)
        {
        case 1:
            LockControl(cell, true);
            SetCellState(c, PICTURE_IDLE);
            ShowCellName(c, CategoryName(record->category), "IMPACT_BLUE_12");
            break;
        case 2:
            LockControl(cell, true);
            SetCellState(c, PICTURE_LOST);
            ShowCellName(c, CategoryName(record->category), "IMPACT_RED_12");
            break;
        case 0:
            LockControl(cell, false);
            SetCellState(c, PICTURE_ACTIVE);
            EnablePlayPuzzles(*record, c);
            break;
        default:
            break;
        }
    }
    ShowSlot(CLUE_OF_THE_DAY, slot::CLUE_OF_THE_DAY::PREVIOUS_YEAR, year != y0);
    return true;
}

bool SetCurrentYearMonthToPuzzle(void*, const char*)
{
    tDate today = CalendarToday();
    selected_year = today.year;
    selected_month = today.month - 1;
    return true;
}

bool InitClueMode(void*, const char*)
{
    ShowSlot(CLUE_OF_THE_DAY, slot::CLUE_OF_THE_DAY::HIGHLIGHT, false);
    GAMEPLAY.cotd_unlock_all = 0;
    GAMEPLAY.cotd_show_year = selected_year;
    GAMEPLAY.cotd_show_month = selected_month;
    return ShowPuzzles(selected_year, selected_month);
}

bool SetMonth(void*, const char* month)
{
    int m = IntParameter(month);
    // A month outside the year would index past the month tables.
    if (m < 0 || m > 11) m = 0;
    selected_month = m;
    GAMEPLAY.cotd_show_year = selected_year;
    GAMEPLAY.cotd_show_month = m;
    return ShowPuzzles(selected_year, selected_month);
}

bool ChangeYear(void*, const char* delta)
{
    selected_year += IntParameter(delta);
    if (GAMEPLAY.cotd_unlock_all == 1)
    {
        GAMEPLAY.cotd_show_year = selected_year;
        GAMEPLAY.cotd_show_month = selected_month;
    }
    return ShowPuzzles(selected_year, selected_month);
}

bool SelectDay(void*, const char* cell_text)
{
    int cell = IntParameter(cell_text);
    tHoveredDay h;
    if (!HoveredDay(cell, &h)) return false;
    if (cell < 0 || cell >= kCells) return true;

    if (ctrl_text* number = SlotText(CLUE_OF_THE_DAY_DETAILS, slot::CLUE_OF_THE_DAY_DETAILS::DAY_NUMBER))
    {
        number->SetValue("%d", h.day + 1);
        ShowControl(number, true);
    }
    if (ctrl_text* name = SlotText(CLUE_OF_THE_DAY_DETAILS, slot::CLUE_OF_THE_DAY_DETAILS::CATEGORY))
    {
        ctrl_text* shown = SlotText(DAY_DETAILS, slot::DAY_DETAILS::CATEGORY + (unsigned)cell);
        if (h.record && CategoryName(h.record->category) && shown && shown->text_value)
        {
            // A copy of its own: the day cell keeps owning its text.
            text* copy = new text;
            for (auto* n = shown->text_value->lines.head.next; n; n = n->next)
                copy->AddLine(n->value);
            name->SetText(copy, true);
            name->fnt = shown->fnt;
        }
        else
            ClearText(name);
        cGamePlay::ScaleCtrlTextToLineLen(name, 1.0f, 1.0f);
        ShowControl(name, true);
    }
    control* c = SlotControl(CLUE_OF_THE_DAY, slot::CLUE_OF_THE_DAY::DAY_CELL + (unsigned)cell);
    if (c && c->texture)
    {
        if (control* details = SlotControl(CLUE_OF_THE_DAY_DETAILS, slot::CLUE_OF_THE_DAY_DETAILS::PANEL))
            if (details->body) details->body->SetAnimation("hover", ANIM_LOOP, 0.0f);
        if (control* mark = SlotControl(CLUE_OF_THE_DAY, slot::CLUE_OF_THE_DAY::HIGHLIGHT))
        {
            ShowControl(mark, true);
            mark->MoveTo(vertex(c->pos.x, c->pos.y, 20.0f));
        }
    }
    PlayEffect(!h.record || h.record->score == -1 ? "UI_MENU_DATE_UNPLD_ON" : "UI_MENU_DATE_PLD_ON");
    return true;
}

bool SetDayIdle(void*, const char*)
{
    ShowSlot(CLUE_OF_THE_DAY, slot::CLUE_OF_THE_DAY::HIGHLIGHT, false);
    ClearText(SlotText(CLUE_OF_THE_DAY_DETAILS, slot::CLUE_OF_THE_DAY_DETAILS::CATEGORY));
    return true;
}

bool MainMenuCOTD(void*, const char*)
{
    ClearText(SlotText(CLUE_OF_THE_DAY_DETAILS, slot::CLUE_OF_THE_DAY_DETAILS::CATEGORY));
    return true;
}

bool StartClueOfTheDay(void*, const char* cell_text)
{
    tHoveredDay h;
    if (!HoveredDay(IntParameter(cell_text), &h)) return false;
    // A day outside the month or the profile's four years has no record to play.
    if (!h.record || h.record->score != -1) return false;
    tQuandrixPlayer* p = GAME.players.GetSelectedPlayer(0);
    PlayEffect("UI_MENU_DATE_UNPLD_SEL");
    GAMEPLAY.SetCurrentPuzzle(selected_year - p->start_date.year, h.year_day);
    GAMEPLAY.SetState(GS_START_CLUE_OF_THE_DAY);
    return true;
}
