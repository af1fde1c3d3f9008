// The menu windows of the real program under an X server, by real clicks and keys: the settings
// (music volume and resolution applied, still there after a restart), the high scores, statistics and
// trophies with one trophy's details, the clue-of-the-day calendar (a month away and back, today's clue
// played, the day marked afterwards), How to Play in pages and the credits scrolled. Screenshots go to
// <build>/screenshots.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "E2eKit.h"
#include "Screenshots.h"
#include "game/profile/Game.h"
#include "game/profile/Players.h"
#include "game/ui/screens/menu/CalendarTriggers.h"

namespace
{

using namespace e2e;

const std::string kProgram = std::string(QX_TREE_DIR) + "/bin/quandrix";
const char* const kProductFolder = "/data/Quandrix";

std::string Shot(const std::string& name)
{
    return ScreenshotFolder() + "/" + name;
}

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A point of the GUI's virtual units (x -1.333..1.333, y -1..1 upwards) as a pixel of a window of
// the given size.
struct Px
{
    int x, y;
};
Px At(float x, float y, int width = 800, int height = 600)
{
    const float unit = height / 2.0f;
    return {int(width / 2.0f + x * unit + 0.5f), int(height / 2.0f - y * unit + 0.5f)};
}
void ClickAt(unsigned long w, float x, float y, int width = 800, int height = 600)
{
    Px p = At(x, y, width, height);
    Click(w, p.x, p.y);
}

// A menu window over the studio: the dark veil over the studio's bright top band and a panel's gold
// rim down the left part of the window (the large panel's at x 66, the options panel's at x 143).
bool Veiled(const std::string& png)
{
    return MeanBrightness(png, 0, 0, 800, 20) < 60.0;
}
bool MenuWindowShown(const std::string& png)
{
    return Veiled(png) && CountPixels(png, 55, 250, 110, 100, 150, 255, 100, 235, 0, 140) > 200;
}
// The main menu: the gold rim of its button column at the left, no veil.
bool MainMenuShown(const std::string& png)
{
    return !Veiled(png) && CountPixels(png, 38, 150, 16, 230, 170, 255, 120, 235, 0, 140) > 30;
}

// The main menu's buttons, top to bottom (a column at x -0.62 from y 0.42, 0.135 apart).
enum MenuButton
{
    PLAY_SOLO,
    GROUP_PLAY,
    CLUE_OF_THE_DAY,
    PROFILES,
    HIGH_SCORES,
    TROPHIES,
    SETTINGS,
    HOW_TO_PLAY,
    CREDITS
};
void PressMenuButton(unsigned long w, MenuButton b)
{
    ClickAt(w, -0.62f, 0.42f - 0.135f * (int)b);
}

// Takes screenshots until the test holds (at most timeout_ms); the last one stays in `shot`.
bool Until(Program& p, unsigned long w, const std::string& shot,
           const std::function<bool(const std::string&)>& ok, int timeout_ms = 15000,
           const std::function<void()>& between = nullptr)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < end && p.Running())
    {
        if (Screenshot(w, shot) && ok(shot)) return true;
        if (between) between();
        Sleep(300);
    }
    return false;
}

// Clicks through the intro cards until the main menu is up.
bool ToMainMenu(Program& p, unsigned long w, const std::string& shot)
{
    return Until(p, w, shot, MainMenuShown, 60000, [&] { Click(w, 40, 30); });
}

// Opens a menu window from the main menu with its button.
bool OpenFromMenu(Program& p, unsigned long w, MenuButton b, const std::string& shot)
{
    return Until(p, w, shot, MenuWindowShown, 15000, [&] { PressMenuButton(w, b); });
}

// Back to the main menu with Escape.
bool BackToMenu(Program& p, unsigned long w, const std::string& shot)
{
    return Until(p, w, shot, MainMenuShown, 15000, [&] { Key(w, "Escape"); });
}

// A first start of the program: the name window, a name typed and OK, the look kept in the editor
// (Return); the main menu follows. The program makes the profile itself (its calendar drawn from the
// clue files it has read).
bool FirstStart(Program& p, unsigned long w)
{
    // The name window: the veil and the gold rim of its panel's left edge (x 211-217).
    auto name_window = [](const std::string& png)
    { return Veiled(png) && CountPixels(png, 205, 230, 20, 140, 170, 255, 120, 235, 0, 140) > 30; };
    if (!Until(p, w, Shot("e2e-menu-first-name.png"), name_window, 60000, [&] { Click(w, 40, 30); }))
        return false;
    // The name until it shows in the edit (white letters in the field at 0, -0.04).
    const std::string typed = Shot("e2e-menu-first-typed.png");
    Px field = At(-0.4f, 0.02f);
    bool shown = false;
    for (int i = 0; i < 10 && !shown && p.Running(); ++i)
    {
        Sleep(800);
        for (const char* k : {"a", "l", "e", "x"})
            Key(w, k);
        Sleep(300);
        shown = Screenshot(w, typed) &&
                CountPixels(typed, field.x, field.y, 240, 36, 200, 255, 200, 255, 200, 255) > 30;
    }
    if (!shown) return false;
    ClickAt(w, 0.36f, -0.2f); // OK
    Sleep(1500);
    return Until(p, w, Shot("e2e-menu-first-menu.png"), MainMenuShown, 20000, [&] { Key(w, "Return"); });
}

// A profile file with one contestant started today (its calendar drawn), with one trophy.
void SaveOneContestant(const std::string& user)
{
    cGame g;
    const std::string dir = user + kProductFolder;
    Shell("mkdir -p '" + dir + "'");
    g.SetSavePath((dir + "/").c_str());
    tQuandrixPlayer* alex = new tQuandrixPlayer(0);
    alex->SetName("ALEX");
    alex->start_date.SetDate();
    AssignPuzzles(alex);
    alex->AddTrophy(0);
    g.players.AddPlayer(alex, 0);
    ASSERT_TRUE(g.Save());
}

// The ten settings of a user folder's settings file (empty when it is not there).
std::vector<float> Settings(const std::string& user)
{
    const std::string set = ReadFile(user + kProductFolder + "/Quandrix.set");
    std::vector<float> v;
    if (set.size() != 40) return v;
    v.resize(10);
    std::memcpy(v.data(), set.data(), 40);
    return v;
}

// The width and height of a PNG (0 x 0 when it cannot be read).
std::pair<unsigned, unsigned> PngSize(const std::string& png)
{
    const std::string b = ReadFile(png);
    if (b.size() < 24) return {0, 0};
    auto be = [&](size_t i)
    {
        return (unsigned)(unsigned char)b[i] << 24 | (unsigned)(unsigned char)b[i + 1] << 16 |
               (unsigned)(unsigned char)b[i + 2] << 8 | (unsigned)(unsigned char)b[i + 3];
    };
    return {be(16), be(20)};
}

// How different the text of two screenshots' rectangles is: the white pixels of ten bands of rows,
// compared band by band.
int TextChange(const std::string& a, const std::string& b, int x, int y, int w, int h)
{
    int d = 0;
    for (int band = 0; band < 10; ++band)
    {
        int top = y + band * h / 10;
        int na = CountPixels(a, x, top, w, h / 10, 200, 255, 200, 255, 200, 255);
        int nb = CountPixels(b, x, top, w, h / 10, 200, 255, 200, 255, 200, 255);
        d += na > nb ? na - nb : nb - na;
    }
    return d;
}

// How different two screenshots' rectangles are (mean absolute brightness difference of the means).
double BrightnessChange(const std::string& a, const std::string& b, int x, int y, int w, int h)
{
    double d = MeanBrightness(a, x, y, w, h) - MeanBrightness(b, x, y, w, h);
    return d < 0 ? -d : d;
}

struct MenuRecordsE2e : ::testing::Test
{
    XInputLock lock;
    std::string user;
    void SetUp() override
    {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display";
        if (!Exists(kProgram) || !Exists(std::string(QX_DATA_DIR) + "/Quandrix.xml"))
            GTEST_SKIP() << "the program or its data is not built";
        user = TempFolder();
        ASSERT_FALSE(user.empty());
    }
    void TearDown() override { RemoveFolder(user); }
};

TEST_F(MenuRecordsE2e, SettingsChangedAndAppliedAreThereAfterARestart)
{
    SaveOneContestant(user);
    {
        Program p(kProgram, user);
        const unsigned long w = p.Window();
        ASSERT_NE(w, 0u);
        ASSERT_TRUE(ToMainMenu(p, w, Shot("e2e-menu-settings-menu.png")));
        const std::string shot = Shot("e2e-menu-settings.png");
        ASSERT_TRUE(OpenFromMenu(p, w, SETTINGS, shot)) << shot;
        Sleep(600);
        // The music slider's track (x 0.2 +- 0.22 at y 0.5): a click at three quarters.
        ClickAt(w, 0.2f + 0.224f * 0.5f, 0.5f);
        Sleep(300);
        // Windowed, so that the new size needs no display mode of the X server: the full-screen check
        // (at -0.02, 0.2) when it is set.
        std::vector<float> s = Settings(user);
        if (!s.empty() && s[2] != 0.0f)
        {
            ClickAt(w, -0.02f, 0.2f);
            Sleep(300);
        }
        // The resolution slider's far right (1024 x 768), then Apply.
        ClickAt(w, 0.2f + 0.215f, 0.06f);
        Sleep(400);
        ASSERT_TRUE(Screenshot(w, shot));
        ClickAt(w, 0.0f, -0.56f);
        Sleep(1500);
        // The window took the new size: Back (now at the 1024 x 768 place of 0, -0.72) returns to the
        // menu, and the close request saves.
        ASSERT_TRUE(Screenshot(w, Shot("e2e-menu-settings-applied.png")));
        EXPECT_EQ(PngSize(Shot("e2e-menu-settings-applied.png")), std::make_pair(1024u, 768u));
        Key(w, "Escape");
        Sleep(800);
        ASSERT_TRUE(SendCloseRequest(w));
        EXPECT_EQ(p.Wait(), 0);
    }
    std::vector<float> after = Settings(user);
    ASSERT_EQ(after.size(), 10u);
    EXPECT_GT(after[1], 0.6f) << "music volume";
    EXPECT_EQ(after[2], 0.0f) << "full screen";
    EXPECT_EQ(after[3], 1024.0f) << "width";
    EXPECT_EQ(after[4], 768.0f) << "height";
    // A restart reads them: the window opens at the new size, and saving again keeps them.
    {
        Program p(kProgram, user);
        const unsigned long w = p.Window();
        ASSERT_NE(w, 0u);
        Sleep(3000);
        const std::string shot = Shot("e2e-menu-settings-restart.png");
        ASSERT_TRUE(Screenshot(w, shot));
        EXPECT_EQ(PngSize(shot), std::make_pair(1024u, 768u)) << shot;
        ASSERT_TRUE(SendCloseRequest(w));
        EXPECT_EQ(p.Wait(), 0);
    }
    std::vector<float> again = Settings(user);
    EXPECT_EQ(again, after);
}

TEST_F(MenuRecordsE2e, HighScoresStatisticsAndTrophyDetails)
{
    SaveOneContestant(user);
    Program p(kProgram, user);
    const unsigned long w = p.Window();
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(ToMainMenu(p, w, Shot("e2e-menu-records-menu.png")));
    const std::string scores = Shot("e2e-menu-highscores.png");
    ASSERT_TRUE(OpenFromMenu(p, w, HIGH_SCORES, scores)) << scores;
    Sleep(1500);
    ASSERT_TRUE(Screenshot(w, scores));
    // The group table's tab, then the statistics tab: the list area changes each time.
    ClickAt(w, 0.24f, -0.6f);
    Sleep(800);
    const std::string group = Shot("e2e-menu-highscores-group.png");
    ASSERT_TRUE(Screenshot(w, group));
    ClickAt(w, 0.62f, -0.6f);
    Sleep(800);
    const std::string stats = Shot("e2e-menu-statistics.png");
    ASSERT_TRUE(Screenshot(w, stats));
    Px list = At(-0.1f, 0.2f);
    EXPECT_GT(BrightnessChange(scores, stats, list.x, list.y, 300, 150), 0.5) << stats;
    // The tab of the page shown carries the gold mark, and only that tab: the solo table's when the
    // window opens, then the one clicked.
    const struct
    {
        const std::string& shot;
        int marked;
    } tab_shots[] = {{scores, 0}, {group, 1}, {stats, 2}};
    const float tab_x[3] = {-0.1f, 0.24f, 0.62f};
    for (const auto& t : tab_shots)
        for (int k = 0; k < 3; ++k)
        {
            Px c = At(tab_x[k], -0.6f);
            const int gold = CountPixels(t.shot, c.x - 5, c.y - 5, 10, 10, 170, 255, 120, 235, 0, 140);
            if (k == t.marked)
                EXPECT_GT(gold, 40) << t.shot << ": tab " << k << " is not marked";
            else
                EXPECT_LT(gold, 10) << t.shot << ": tab " << k << " is marked";
        }
    ASSERT_TRUE(BackToMenu(p, w, Shot("e2e-menu-records-back.png")));

    const std::string trophies = Shot("e2e-menu-trophies.png");
    ASSERT_TRUE(OpenFromMenu(p, w, TROPHIES, trophies)) << trophies;
    Px away = At(-0.3f, -0.75f);
    Xdo("mousemove --window " + std::to_string(w) + " " + std::to_string(away.x) + " " +
        std::to_string(away.y));
    Sleep(1000);
    const std::string before = Shot("e2e-menu-trophies-before.png");
    ASSERT_TRUE(Screenshot(w, before));
    // Trophy 0 (won) at the grid's top left: pointed at and clicked, its details stay when the
    // pointer leaves it.
    ClickAt(w, -0.92f, 0.52f);
    Sleep(500);
    Xdo("mousemove --window " + std::to_string(w) + " " + std::to_string(away.x) + " " +
        std::to_string(away.y));
    Sleep(800);
    ASSERT_TRUE(Screenshot(w, trophies));
    // The details plate at the right (0.6, 0.08): its gold rim and its white text.
    Px d = At(0.6f - 0.4f, 0.08f + 0.25f);
    EXPECT_GT(CountPixels(trophies, d.x, d.y, 240, 150, 200, 255, 200, 255, 200, 255), 40) << trophies;
    // Trophy 0 was won: the gold "WON ON" line and its date under the description.
    Px won = At(0.6f - 0.3f, 0.08f - 0.22f);
    EXPECT_GT(CountPixels(trophies, won.x, won.y - 8, 200, 16, 170, 255, 120, 235, 0, 140), 30) << trophies;
    ASSERT_TRUE(BackToMenu(p, w, Shot("e2e-menu-trophies-back.png")));
    ASSERT_TRUE(SendCloseRequest(w));
    EXPECT_EQ(p.Wait(), 0);
}

// The calendar cell of a day of the month shown: Sunday first, 7 columns (the layout of the window).
Px CalendarCell(int weekday_of_first, int day)
{
    int c = weekday_of_first + day - 1;
    return At(-0.98f + 0.19f * (c % 7), 0.24f - 0.13f * (c / 7));
}

// The saved record of a day of the first-start profile's first calendar year: its result (0 not
// played, 1 won, 2 lost), or -1 when the profile file cannot be read.
int SavedDayResult(const std::string& user, int day, int month, int year)
{
    const std::string gam = ReadFile(user + kProductFolder + "/Quandrix.gam");
    tProfileFileData data;
    tLoadNotes notes;
    if (gam.empty() ||
        !ParseProfileFile(reinterpret_cast<const uint8_t*>(gam.data()), gam.size(), data, &notes) ||
        data.humans.size() != 1)
        return -1;
    const int i = GetDateYearDay(day, month, year);
    // The parsed data owns and releases its profiles.
    return i >= 0 ? data.humans[0]->calendar[0][i].result : -1;
}

// The calendar window: the gold rims of its twelve month tabs across the top.
bool CalendarShown(const std::string& png)
{
    return Veiled(png) && CountPixels(png, 60, 104, 680, 20, 170, 255, 120, 235, 0, 140) > 1000;
}
// A clue's answer window: the gold top rims of its first and fourth responses.
bool AnswerShown(const std::string& png)
{
    return CountPixels(png, 161, 240, 478, 6, 170, 255, 120, 235, 0, 140) > 1000 &&
           CountPixels(png, 161, 357, 478, 6, 170, 255, 120, 235, 0, 140) > 1000;
}

// Today is fixed and the rules' draws scripted, so the first start draws the same calendar every run:
// on 15 March 2026 (the month begins on a Sunday) today's category is "Famous venues", whose clue is
// answered by the fourth response.
constexpr int kDay = 15, kMonth = 3, kYear = 2026, kFirstWeekday = 0;
const char* const kRightKey = "4";

TEST_F(MenuRecordsE2e, CalendarNavigatesPlaysTodaysClueAndMarksTheDay)
{
    // A fixed day and scripted draws, handed to the program (the kit passes on no QX_ variable of the
    // test's own environment).
    const std::vector<std::string> kFixedDay = {"QX_TODAY=2026-03-15", "QX_SCRIPTED_DRAWS=seed:7"};
    const Px cell = CalendarCell(kFirstWeekday, kDay);
    // A playable day is bright studio blue, a won one teal (less blue over more green).
    auto blue = [&](const std::string& png)
    { return CountPixels(png, cell.x - 20, cell.y - 6, 40, 12, 20, 80, 40, 95, 130, 220); };
    auto teal = [&](const std::string& png)
    { return CountPixels(png, cell.x - 20, cell.y - 6, 40, 12, 10, 60, 85, 150, 90, 160); };

    {
        Program p(kProgram, user, kFixedDay);
        const unsigned long w = p.Window();
        ASSERT_NE(w, 0u);
        ASSERT_TRUE(FirstStart(p, w));
        const std::string shot = Shot("e2e-menu-calendar.png");
        ASSERT_TRUE(OpenFromMenu(p, w, CLUE_OF_THE_DAY, shot)) << shot;
        Sleep(1200);
        // A month on and back again (the tabs at y 0.62).
        ClickAt(w, -0.98f + 0.182f * kMonth, 0.62f);
        Sleep(800);
        const std::string other = Shot("e2e-menu-calendar-next-month.png");
        ASSERT_TRUE(Screenshot(w, other));
        ClickAt(w, -0.98f + 0.182f * (kMonth - 1), 0.62f);
        Sleep(800);
        // Today, pointed at: its number and category show at the right.
        Xdo("mousemove --window " + std::to_string(w) + " " + std::to_string(cell.x) + " " +
            std::to_string(cell.y));
        Sleep(800);
        ASSERT_TRUE(Screenshot(w, shot));
        // The next month has no playable day where today stands: far less of the playable blue there
        // than on today (a few edge pixels of a locked cell may come close to it).
        const int today_blue = blue(shot);
        EXPECT_GT(today_blue, 50) << shot << " (today is not playable)";
        EXPECT_LT(blue(other) * 3, today_blue) << other << " (the month did not change)";
        Px details = At(0.74f - 0.3f, 0.06f + 0.2f);
        EXPECT_GT(CountPixels(shot, details.x, details.y, 180, 120, 200, 255, 200, 255, 200, 255), 20)
            << shot << " (no category in the details)";
        EXPECT_EQ(SavedDayResult(user, kDay, kMonth, kYear), 0) << "today counts as played already";

        // Today's clue, played to its end: the game screen replaces the menu, Return goes on through its
        // greeting and its category to the answer window.
        Click(w, cell.x, cell.y);
        const std::string answer = Shot("e2e-menu-calendar-answer.png");
        ASSERT_TRUE(Until(p, w, answer, AnswerShown, 30000, [&] { Key(w, "Return"); })) << answer;
        Sleep(800);
        Key(w, kRightKey);
        // Return on the result and on the game's end ("play again" of a clue of the day): the calendar
        // is back, today marked won and no longer playable.
        Sleep(1500);
        ASSERT_TRUE(Screenshot(w, Shot("e2e-menu-calendar-result.png")));
        const std::string played = Shot("e2e-menu-calendar-played.png");
        ASSERT_TRUE(Until(p, w, played, CalendarShown, 30000, [&] { Key(w, "Return"); })) << played;
        Xdo("mousemove --window " + std::to_string(w) + " 40 560");
        Sleep(1200);
        ASSERT_TRUE(Screenshot(w, played));
        EXPECT_GT(teal(played), 50) << played << " (today is not marked as won)";
        EXPECT_LT(blue(played) * 3, today_blue) << played << " (today is still playable)";
        // A won day cannot be played again: a click leaves the calendar up.
        Click(w, cell.x, cell.y);
        Sleep(1500);
        const std::string again = Shot("e2e-menu-calendar-played-click.png");
        ASSERT_TRUE(Screenshot(w, again));
        EXPECT_TRUE(CalendarShown(again)) << again;
        ASSERT_TRUE(SendCloseRequest(w));
        EXPECT_EQ(p.Wait(), 0);
    }
    // The day is saved as won, and the next start shows it so.
    EXPECT_EQ(SavedDayResult(user, kDay, kMonth, kYear), 1);
    {
        Program p(kProgram, user, kFixedDay);
        const unsigned long w = p.Window();
        ASSERT_NE(w, 0u);
        ASSERT_TRUE(ToMainMenu(p, w, Shot("e2e-menu-calendar-menu.png")));
        const std::string marked = Shot("e2e-menu-calendar-played-restart.png");
        ASSERT_TRUE(OpenFromMenu(p, w, CLUE_OF_THE_DAY, marked)) << marked;
        Xdo("mousemove --window " + std::to_string(w) + " 40 560");
        Sleep(1200);
        ASSERT_TRUE(Screenshot(w, marked));
        EXPECT_GT(teal(marked), 50) << marked << " (today is not marked as won)";
        ASSERT_TRUE(SendCloseRequest(w));
        EXPECT_EQ(p.Wait(), 0);
    }
}

TEST_F(MenuRecordsE2e, HowToPlayInPagesAndTheCreditsScrolled)
{
    SaveOneContestant(user);
    Program p(kProgram, user);
    const unsigned long w = p.Window();
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(ToMainMenu(p, w, Shot("e2e-menu-help-menu.png")));
    const std::string first = Shot("e2e-menu-instructions-first.png");
    ASSERT_TRUE(OpenFromMenu(p, w, HOW_TO_PLAY, first)) << first;
    Sleep(1000);
    ASSERT_TRUE(Screenshot(w, first));
    // The next page twice (its button at 0.55, -0.78), then Page Up once: the text moves each time.
    ClickAt(w, 0.55f, -0.78f);
    Sleep(500);
    ClickAt(w, 0.55f, -0.78f);
    Sleep(700);
    const std::string paged = Shot("e2e-menu-instructions.png");
    ASSERT_TRUE(Screenshot(w, paged));
    Px text = At(-1.0f, 0.66f);
    EXPECT_GT(TextChange(first, paged, text.x, text.y, 500, 360), 200) << paged;
    Key(w, "Prior");
    Sleep(700);
    const std::string up = Shot("e2e-menu-instructions-up.png");
    ASSERT_TRUE(Screenshot(w, up));
    EXPECT_GT(TextChange(up, paged, text.x, text.y, 500, 360), 200) << up;
    ASSERT_TRUE(BackToMenu(p, w, Shot("e2e-menu-instructions-back.png")));

    const std::string credits = Shot("e2e-menu-credits-first.png");
    ASSERT_TRUE(OpenFromMenu(p, w, CREDITS, credits)) << credits;
    Sleep(800);
    // More: the full credits; the mouse wheel and the next page scroll them.
    const std::string more = Shot("e2e-menu-credits-more.png");
    ClickAt(w, 0.5f, -0.78f);
    Sleep(1200);
    ASSERT_TRUE(Screenshot(w, more));
    ClickAt(w, 0.55f, -0.78f);
    Sleep(700);
    const std::string scrolled = Shot("e2e-menu-credits.png");
    ASSERT_TRUE(Screenshot(w, scrolled));
    EXPECT_GT(TextChange(more, scrolled, text.x, text.y, 500, 360), 200) << scrolled;
    // Escape goes back to the short credits, and once more to the main menu.
    ASSERT_TRUE(BackToMenu(p, w, Shot("e2e-menu-credits-back.png")));
    ASSERT_TRUE(SendCloseRequest(w));
    EXPECT_EQ(p.Wait(), 0);
}

} // namespace
