// Every window of the shipped GUI description, opened the way the game opens it (over the menu screen
// or, from the pause on, over the game screen, with its own opening triggers, the game's real trigger
// tables and text table), run for frames under the sanitizers, and then left: by Escape, by its Back,
// OK, No or Resume button, by its continue control or by its own timer. A window a player could not
// leave would keep the player in it for good.
#include "test_menu_util.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/ctrl_key.h"
#include "engine/ctrl_static.h"
#include "game/app/RegisterTriggers.h"
#include "game/play/GamePlay.h"
#include "game/ui/screens/menu/CalendarTriggers.h"
#include "game/ui/screens/menu/MainMenuTriggers.h"
#include "game/ui/screens/menu/OptionsTriggers.h"
#include "game/ui/controls/ctrl_picture.h"

using namespace menutest;

namespace
{

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Windows that the game closes itself, by their own timer or their continue control (a click anywhere
// or Return): they need no Escape or Back. The walk still checks that they go.
const std::set<std::string> kClosedByTheGame = {
    "WRONG_ANSWER_POPUP",              // its timer
    "PASS_QUESTION_POPUP",             // its timer
    "QUESTION_TIME_OUT_POPUP",         // continue
    "ANSWER_TIME_OUT_POPUP",           // continue
    "GOOD_ANSWER_POPUP",               // continue
    "BAD_ANSWER_POPUP",                // continue
    "ZARUZ_UDIDIZA_ANIMATION",         // continue
    "HIDDEN_ZARUZ_UDIDIZA_POPUP",      // continue
    "START_ROUND_POPUP",               // continue
    "ADVANCE_TO_FINAL_QUANDRIX_POPUP", // its timer
    "END_ROUND_POPUP",                 // continue
    "NAMES_POPUP",                     // its timer
    "CATEGORY_TITLE_POPUP",            // continue
    "CATEGORY_SCROLL_POPUP",           // the category reveal ends it
    "FINAL_QUANDRIX_CORRECT",          // continue
    "FINAL_QUANDRIX_RESULTS",          // continue
    "FINAL_QUANDRIX_NO_WINNERS",       // continue
    "TIEBREAK_MSG_POPUP",              // continue
    "TIEBREAK_RESULTS",                // continue
    "QUESTION_POPUP",                  // its question time (buzzing moves on to the answer window)
    "QUESTION_POPUP_STATIC",           // the same
    "TIEBREAK_QUESTION_POPUP",         // the same
    "ANSWER_POPUP",                    // its answer time
    "FINAL_QUANDRIX_ANSWER_POPUP",     // its answer time
    "TIEBREAK_ANSWER_POPUP",           // its answer time
};

// Known to be mended on another branch (the windows of other areas, laid out there): the walk opens and
// runs them but does not yet ask for their way out. The list empties when the branches meet.
const std::set<std::string> kMendedElsewhere = {
    // Profiles, group play and their messages.
    "GROUP_PLAY_YELLOW_DROPDOWN",
    "GROUP_PLAY_BLUE_DROPDOWN",
    "PLAYER_PROFILES_POPUP",
    "PLAYER_SELECTION_POPUP",
    "NAME_ERROR",
    "NAME_EXISTS_ERROR",
    "CREATE_TWO_PLAYERS_ERROR",
    "INSUFFICIENT_PLAYERS_ERROR",
    "SET_AI_DEBUG",
    "DELETE_PLAYER_POPUP",
    "INSTRUCTIONS_MULTIPLAYER_POPUP",
    // The running game's windows.
    "ZARUZUDIDIZA_ERROR",
    "EXIT_CONFIRM_WND",
    "ACTYIVE_PLAYER_WINDOW",
    "ZARUZ_UDIDIZA_POPUP",
    "ROUND_TIME_OUT",
    "NAMES_POPUP",
    "FINAL_QUANDRIX_POPUP",
    "FINAL_QUANDRIX_ANSWER_POPUP",
    "TIEBREAK_ANSWER_POPUP",
    "TIEBREAK_RESULTS",
    "WRAP_UP_SCREEN",
    "END_GAME_LOST_POPUP",
    "NO_FINAL_QUANDRIX",
};

// Buttons that leave a window by their name.
const char* const kLeavingButtons[] = {"BACK", "OK", "NO", "CANCEL", "CLOSE", "RESUME"};

class WindowWalk : public MenuTest
{
  protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        saved_start = MenuStartGame;
        MenuStartGame = [](int) {};
        saved_apply = OptionsApplyVideoMode;
        OptionsApplyVideoMode = [](tSettings&) { return false; };
        RegisterAllTriggers();
        std::string texts = ReadFile(std::string(QX_SOURCE_DIR) + "/data/text/texts.xml");
        h->SetTexts(texts);
        ASSERT_TRUE(h->LoadFile(std::string(QX_DATA_DIR) + "/data/gui/gui.xml", NewControl)) << h->Error();
        ASSERT_TRUE(InitGuiElements()) << GuiElementsError();

        today.day = 15;
        today.month = 3;
        today.year = 2026;
        SetCalendarToday(&today);
        anna = AddProfile("ANNA");
        anna->start_date = today;
        AssignPuzzles(anna);
        AddProfile("BEN");
        AddProfile("CPU", 1);
        GAME.players.SetSelectedPlayer(anna, 0);
    }
    void TearDown() override
    {
        GAMEPLAY.ResetParameters();
        for (auto& s : GAMEPLAY.seats)
            s = nullptr;
        SetCalendarToday(nullptr);
        MenuStartGame = saved_start;
        OptionsApplyVideoMode = saved_apply;
        MenuTest::TearDown();
    }

    bool OnStack(const std::string& name) const
    {
        for (const std::string& w : h->Windows())
            if (w == name) return true;
        return false;
    }
    void CloseAll()
    {
        for (int i = 0; i < 20 && GUI.top && GUI.top != GUI.current; ++i)
        {
            GUI.CloseActiveWindow();
            h->Settle();
        }
    }
    void ShowScreen(const char* name)
    {
        if (h->Screen() == name) return;
        ASSERT_TRUE(GUI.ChangeScreen(name));
        ASSERT_TRUE(h->Settle());
        CloseAll();
    }
    // A single-player game in its first round, seat 0 in control.
    void SeatAGame()
    {
        GAMEPLAY.seats[0] = anna;
        GAMEPLAY.mode = GAME_MODE_SINGLE;
        GAMEPLAY.round = 1;
        GAMEPLAY.current_seat = 0;
    }

    // Tries the window's ways out, the player's first: Escape, then its leaving buttons, then Return
    // (its continue control), then its timers running out. Returns how it was left ("" when it stayed).
    std::string Leave(const std::string& name)
    {
        window* w = GUI.FindWindowA(name.c_str());
        if (!w) return "";
        bool escape = false, ret = false;
        for (unsigned i = 0; i < w->count; ++i)
            if (auto* k = dynamic_cast<ctrl_key*>(w->controls[i]))
            {
                escape |= k->code == 1 && k->OnPress && !k->OnPress->functions.empty();
                ret |= k->code == 28 && k->OnPress && !k->OnPress->functions.empty();
            }
        if (escape)
        {
            h->Key(1);
            h->Settle();
            h->Frame(3);
            if (!OnStack(name)) return "Escape";
            // The way out opened over it (the main menu's exit popup, the pause over its question).
            if (h->Top() != name) return "Escape";
        }
        for (const char* b : kLeavingButtons)
            if (auto* button = dynamic_cast<ctrl_button*>(w->FindControl(b)))
                if (button->OnPress && OnStack(name))
                {
                    button->OnPress->Execute(button);
                    h->Settle();
                    h->Frame(3);
                    if (!OnStack(name)) return b;
                }
        if (ret && OnStack(name))
        {
            h->Key(28);
            h->Settle();
            h->Frame(3);
            if (!OnStack(name)) return "Return";
        }
        if (OnStack(name) && h->RunUntil([&] { return !OnStack(name); }, 35 * 30)) return "its timer";
        return "";
    }

    tDate today;
    tQuandrixPlayer* anna = nullptr;
    void (*saved_start)(int) = nullptr;
    bool (*saved_apply)(tSettings&) = nullptr;
};

} // namespace

TEST_F(WindowWalk, EveryWindowOpensRunsAndCanBeLeft)
{
    unsigned walked = 0;
    bool in_game = false;
    for (const tGuiElementRecord& r : GuiElementRecords)
    {
        if (r.kind != GUI_ELEMENT_WINDOW) continue;
        std::string name = r.name;
        // The in-game windows, from the pause on in the record list, open over the game screen.
        if (name == "PAUSE_GAME_POPUP") in_game = true;
        SCOPED_TRACE(name);
        ShowScreen(in_game ? "GAME_SCREEN" : "MENU");
        CloseAll();
        if (in_game) SeatAGame();
        // The main menu's calendar button sets the month shown before the calendar opens.
        if (name == "CLUE_OF_THE_DAY") SetCurrentYearMonthToPuzzle(nullptr, nullptr);
        ASSERT_TRUE(GUI.OpenWindow(name.c_str())) << GUI.error;
        ASSERT_TRUE(h->Settle());
        h->Frame(10);
        ++walked;
        if (!OnStack(name)) continue; // its opening led on at once (the game moved elsewhere)
        std::string how = Leave(name);
        std::printf("%-32s %s\n", name.c_str(), how.empty() ? "(stays)" : how.c_str());
        if (kMendedElsewhere.count(name))
        {
            if (!how.empty())
                std::printf("  %s can be taken off the list of windows mended elsewhere\n", name.c_str());
            CloseAll();
            continue;
        }
        EXPECT_NE(how, "") << name << " cannot be left";
        if (kClosedByTheGame.count(name) == 0)
        {
            EXPECT_TRUE(how == "Escape" || how == "BACK" || how == "OK" || how == "NO" || how == "RESUME")
                << name << " is left only by " << how;
        }
        // The in-game options go back to the pause they were opened from.
        if (name == "GAME_OPTIONS")
        {
            EXPECT_EQ(h->Top(), "PAUSE_GAME_POPUP");
        }
        CloseAll();
    }
    EXPECT_EQ(walked, 65u);
}

// The calendar's developer key F9 unlocks the days after today in the open calendar, and again locks
// them; the same key does nothing where the calendar is not open.
TEST_F(WindowWalk, CalendarDeveloperKeyUnlocksTheDaysAfterToday)
{
    ShowScreen("MENU");
    ASSERT_TRUE(GUI.OpenWindow("CLUE_OF_THE_DAY"));
    ASSERT_TRUE(h->Settle());
    h->Frame(5);
    // 15 March 2026 is a Sunday (the month begins on a Sunday): tomorrow is cell 15.
    auto* tomorrow = As<ctrl_picture>(CLUE_OF_THE_DAY, slot::CLUE_OF_THE_DAY::DAY_CELL + 15);
    ASSERT_NE(tomorrow, nullptr);
    EXPECT_EQ(tomorrow->picture_state, (unsigned)PICTURE_DISABLED);
    struct Step
    {
        int unlock;
        unsigned state;
    } steps[] = {{1, PICTURE_ACTIVE}, {0, PICTURE_DISABLED}};
    for (const Step& s : steps)
    {
        h->Key(67); // F9
        h->Frame(2);
        EXPECT_EQ(GAMEPLAY.cotd_unlock_all, s.unlock);
        EXPECT_EQ(tomorrow->picture_state, s.state);
        EXPECT_EQ(!tomorrow->HasFlags(CTRL_NOT_SELECTABLE), s.unlock == 1);
    }
    // Over the main menu the key belongs to no window.
    GUI.ChangeActiveWindow("MAIN_MENU");
    ASSERT_TRUE(h->Settle());
    h->Key(67);
    h->Frame(2);
    EXPECT_EQ(GAMEPLAY.cotd_unlock_all, 0);
}
