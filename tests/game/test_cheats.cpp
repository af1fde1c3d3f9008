// The cheat triggers: registration order, money and career changes on the current seat, the
// category browser's bounds, Zaruz Udidiza cheats, answer browsing, the calendar unlock and the
// animation test, over a description with one environment per element record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "engine/GUI.h"
#include "engine/ctrl_text.h"
#include "game/core/GameStates.h"
#include "game/ui/screens/debug/CheatTriggers.h"
#include "game/profile/Game.h"
#include "game/play/GamePlay.h"
#include "game/app/GameStartup.h"
#include "game/ui/GuiElements.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_animation.h"

namespace
{

// Indexed by a record's kind, so 0 gives a group, 1 a screen and 2 a window; the order must stay
// in step with the kind numbers in GuiElementRecords.
const char* const kKind[] = {"group", "screen", "window"};

std::string Description()
{
    std::string xml = "<gui>\n";
    for (const tGuiElementRecord& r : GuiElementRecords)
    {
        xml += std::string("<") + kKind[r.kind] + " name=\"" + r.name + "\">";
        for (unsigned i = 0; i < r.count + 1; ++i)
        {
            bool is_text =
                (!std::strcmp(r.name, "GAME_SCREEN") && i == 23) || !std::strcmp(r.name, "BOARD_TEXTS");
            xml +=
                std::string("<") + (is_text ? "text" : "static") + " name=\"C" + std::to_string(i) + "\"/>";
        }
        xml += std::string("</") + kKind[r.kind] + ">\n";
    }
    return xml + "</gui>\n";
}

std::string FirstLine(void* c)
{
    auto* t = static_cast<ctrl_text*>(c);
    if (!t->text_value || !t->text_value->lines.head.next || !t->text_value->lines.head.next->value)
        return "";
    return t->text_value->lines.head.next->value;
}

struct Cheats : ::testing::Test
{
    tQuandrixPlayer* profile = nullptr;
    void SetUp() override
    {
        LoadCheatTriggers();
        ASSERT_TRUE(GUI.LoadFromText(Description().c_str(), NewControl)) << GUI.error;
        ASSERT_TRUE(InitGuiElements()) << GuiElementsError();
        GAMEPLAY.ResetParameters();
        profile = new tQuandrixPlayer(0);
        GAME.players.AddPlayer(profile, 0);
        GAMEPLAY.LoadPlayer(0, profile);
        GAMEPLAY.current_seat = 0;
        StartGame();
    }
    // A running game: a mode set and the game screen shown.
    void StartGame()
    {
        GAMEPLAY.SetMode(GAME_MODE_SINGLE);
        ShowScreen("GAME_SCREEN");
    }
    // Carries out the queued changes (a closing environment without frames is released when the
    // queue's patience runs out).
    static void Settle()
    {
        for (unsigned i = 0; i <= GUI_CHANGE_FORCE_FRAMES * 4 && !GUI.changes.empty(); ++i)
            GUI.ExecuteChange();
    }
    static void ShowScreen(const char* name)
    {
        if (GUI.current && !std::strcmp(GUI.current->name, name)) return;
        ASSERT_TRUE(GUI.ChangeScreen(name));
        Settle();
        ASSERT_NE(GUI.current, nullptr);
        ASSERT_STREQ(GUI.current->name, name);
    }
    static void OpenWindow(const char* name)
    {
        ASSERT_TRUE(GUI.OpenWindow(name));
        Settle();
        ASSERT_TRUE(CheatWindowOpen(name)) << name;
    }
    void TearDown() override
    {
        GAMEPLAY.ResetParameters();
        for (auto& s : GAMEPLAY.seats)
            s = nullptr;
        GAME.players.DeleteAll(0);
        GUI.Release();
        ClearGuiElements();
    }
};

TEST_F(Cheats, RegisteredInOrder)
{
    const char* names[] = {"CheatGoToNextRound",
                           "CheatAddToScore",
                           "CheatDecToScore",
                           "CheatAddToScore2",
                           "CheatDecToScore2",
                           "CheatAddAllTrophies",
                           "CheatCategRand",
                           "CheatCategDown",
                           "CheatCategUp",
                           "CheatAddTournament",
                           "CheatAddSoloWin",
                           "CheatAddAIWin",
                           "CheatTrueZUWin",
                           "CheatHolidayWin",
                           "CheatAddFinalRoundWin",
                           "CheatHours",
                           "CheatOpenZaruzUdidiza",
                           "CheatZaruzUdidiza",
                           "ChangeCurrentPlayer",
                           "CheatCategoryScroll",
                           "CheatAnswerChangeUp",
                           "CheatAnswerChangeDown",
                           "CheatAnswerChangeLeft",
                           "CheatAnswerChangeRight",
                           "CheatAllCluesUnlocked",
                           "HackPlayAnim",
                           "CheatMarkZaruzUdidizaClues"};
    ASSERT_EQ(CheatTriggerCount(), 27u);
    for (unsigned i = 0; i < 27; ++i)
    {
        EXPECT_STREQ(CheatTriggerName(i), names[i]);
        gui_trigger* t = GUI.CreateTrigger((std::string(names[i]) + "()").c_str());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->functions.size(), 1u) << names[i];
        delete t;
    }
    EXPECT_EQ(CheatTriggerName(27), nullptr);
}

TEST_F(Cheats, MoneyAndCareer)
{
    float start = profile->GetTempParameter(0);
    EXPECT_TRUE(CheatAddToScore(nullptr, nullptr));
    EXPECT_FLOAT_EQ(profile->GetTempParameter(0), start + 500);
    CheatDecToScore2(nullptr, nullptr);
    CheatDecToScore(nullptr, nullptr);
    EXPECT_FLOAT_EQ(profile->GetTempParameter(0), start - 5000); // may go below 0
    CheatAddToScore2(nullptr, nullptr);
    EXPECT_FLOAT_EQ(profile->GetTempParameter(0), start);
    struct Case
    {
        bool (*fn)(void*, const char*);
        int parameter;
    } cases[] = {{CheatAddTournament, 10}, {CheatAddSoloWin, 12}, {CheatAddAIWin, 13},
                 {CheatTrueZUWin, 15},     {CheatHolidayWin, 16}, {CheatAddFinalRoundWin, 14},
                 {CheatHours, 9}};
    for (const Case& c : cases)
    {
        float before = profile->GetParameter(c.parameter);
        EXPECT_TRUE(c.fn(nullptr, nullptr));
        EXPECT_FLOAT_EQ(profile->GetParameter(c.parameter), before + 5) << c.parameter;
    }
    // Without a seat in control nothing changes, nothing breaks and the cheat says so.
    GAMEPLAY.current_seat = -1;
    EXPECT_FALSE(CheatAddToScore(nullptr, nullptr));
    EXPECT_FALSE(CheatHours(nullptr, nullptr));
    EXPECT_FALSE(CheatAddAllTrophies(nullptr, nullptr));
    GAMEPLAY.current_seat = 2; // an empty seat
    EXPECT_FALSE(CheatAddToScore2(nullptr, nullptr));
    EXPECT_FLOAT_EQ(profile->GetTempParameter(0), start);
}

TEST_F(Cheats, CurrentSeatAndZaruzUdidizaFlag)
{
    auto* other = new tQuandrixPlayer(0);
    GAME.players.AddPlayer(other, 0);
    GAMEPLAY.LoadPlayer(2, other);
    EXPECT_TRUE(ChangeCurrentPlayer(nullptr, "2"));
    EXPECT_EQ(GAMEPLAY.current_seat, 2);
    EXPECT_TRUE(ChangeCurrentPlayer(nullptr, nullptr));
    EXPECT_EQ(GAMEPLAY.current_seat, 2);
    EXPECT_FALSE(ChangeCurrentPlayer(nullptr, "7"));
    EXPECT_EQ(GAMEPLAY.current_seat, 2);
    EXPECT_FALSE(ChangeCurrentPlayer(nullptr, "1")); // an empty seat
    EXPECT_EQ(GAMEPLAY.current_seat, 2);
    bool all = GAMEPLAY.all_zu;
    CheatZaruzUdidiza(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.all_zu, !all);
    CheatZaruzUdidiza(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.all_zu, all);
}

TEST_F(Cheats, CategoryBrowserBounds)
{
    GAMEPLAY.round = 1;
    GAMEPLAY.cheat_category = 714;
    EXPECT_TRUE(CheatCategUp(nullptr, nullptr));
    EXPECT_EQ(GAMEPLAY.cheat_category, 714);
    GAMEPLAY.cheat_category = 0;
    EXPECT_TRUE(CheatCategDown(nullptr, nullptr));
    EXPECT_EQ(GAMEPLAY.cheat_category, 0);
    CheatCategUp(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.cheat_category, 1);
    // Outside rounds 1 and 2 there is no board to load into: false, the browser stays.
    for (int round : {0, 3, 4})
    {
        GAMEPLAY.round = round;
        EXPECT_FALSE(CheatCategRand(nullptr, nullptr)) << round;
        EXPECT_FALSE(CheatCategUp(nullptr, nullptr)) << round;
        EXPECT_FALSE(CheatCategDown(nullptr, nullptr)) << round;
        EXPECT_EQ(GAMEPLAY.cheat_category, 1) << round;
    }
}

TEST_F(Cheats, OpenAndMarkZaruzUdidiza)
{
    GAMEPLAY.zu_cell1 = -1;
    EXPECT_FALSE(CheatOpenZaruzUdidiza(nullptr, nullptr));
    GAMEPLAY.zu_cell1 = 8;  // row 1, column 2
    GAMEPLAY.zu_cell2 = 27; // row 4, column 3
    CheatMarkZaruzUdidizaClues(nullptr, nullptr);
    EXPECT_EQ(FirstLine(BOARD_TEXTS[slot::BOARD_TEXTS::VALUE + 8]), "00");
    EXPECT_EQ(FirstLine(BOARD_TEXTS[slot::BOARD_TEXTS::VALUE + 27]), "00");
    GAMEPLAY.SetBoardQuestion(2, 1); // the first one was played: the second opens
    ASSERT_TRUE(CheatOpenZaruzUdidiza(nullptr, nullptr));
    EXPECT_EQ(GAMEPLAY.row, 4);
    EXPECT_EQ(GAMEPLAY.column, 3);
    EXPECT_GE(GAMEPLAY.right_slot, 0);
    EXPECT_LT(GAMEPLAY.right_slot, 4);
    EXPECT_EQ(GAMEPLAY.state, GS_OPEN_ZARUZ_UDIDIZA);
    EXPECT_EQ(FirstLine(BOARD_TEXTS[slot::BOARD_TEXTS::VALUE + 27]), "");
    GAMEPLAY.SetBoardQuestion(3, 4); // both played: false, nothing changes
    GAMEPLAY.row = GAMEPLAY.column = -1;
    EXPECT_FALSE(CheatOpenZaruzUdidiza(nullptr, nullptr));
    EXPECT_EQ(GAMEPLAY.row, -1);
    CheatMarkZaruzUdidizaClues(nullptr, nullptr);
    EXPECT_EQ(FirstLine(BOARD_TEXTS[slot::BOARD_TEXTS::VALUE + 27]), "");
}

TEST_F(Cheats, AnswerBrowsingAndCalendar)
{
    GAMEPLAY.round = 1;
    OpenWindow("ANSWER_POPUP");
    GAMEPLAY.answer_row_shift = GAMEPLAY.answer_column_shift = 0;
    GAMEPLAY.row = GAMEPLAY.column = 2; // a clue in the middle: every neighbour exists
    EXPECT_FALSE(CheatAnswerChangeUp(nullptr, nullptr));
    EXPECT_EQ(GAMEPLAY.answer_shift_on, 1);
    EXPECT_EQ(GAMEPLAY.answer_row_shift, -1);
    EXPECT_FALSE(CheatAnswerChangeDown(nullptr, nullptr));
    EXPECT_FALSE(CheatAnswerChangeDown(nullptr, nullptr));
    EXPECT_EQ(GAMEPLAY.answer_row_shift, 1);
    EXPECT_FALSE(CheatAnswerChangeLeft(nullptr, nullptr));
    EXPECT_EQ(GAMEPLAY.answer_column_shift, -1);
    EXPECT_FALSE(CheatAnswerChangeRight(nullptr, nullptr));
    EXPECT_EQ(GAMEPLAY.answer_column_shift, 0);
    GAMEPLAY.cotd_unlock_all = 0;
    GAMEPLAY.cotd_show_year = 2026;
    OpenWindow("CLUE_OF_THE_DAY");
    EXPECT_FALSE(CheatAllCluesUnlocked(nullptr, nullptr));
    EXPECT_EQ(GAMEPLAY.cotd_unlock_all, 1);
    CheatAllCluesUnlocked(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.cotd_unlock_all, 0);
    EXPECT_FALSE(CheatCategoryScroll(nullptr, nullptr));
    EXPECT_TRUE(CheatGoToNextRound(nullptr, nullptr));
}

// Every cheat without what it needs does nothing and returns false, so that the rest of its control's
// trigger list does not run either.
TEST_F(Cheats, GuardsReturnFalseAndChangeNothing)
{
    using Fn = bool (*)(void*, const char*);
    enum Need
    {
        GAME = 1,      // a running game
        SEAT = 2,      // an occupied current seat
        ANSWER = 4,    // the answer window open
        BOARD = 8,     // round 1 or 2
        NO_CLUE = 16,  // no clue window open
        SEAT0 = 32,    // seat 0 occupied
        CALENDAR = 64, // the calendar open
    };
    struct Case
    {
        const char* name;
        Fn fn;
        unsigned needs;
    } cases[] = {
        {"CheatGoToNextRound", CheatGoToNextRound, GAME | BOARD},
        {"CheatAddToScore", CheatAddToScore, GAME | SEAT},
        {"CheatDecToScore", CheatDecToScore, GAME | SEAT},
        {"CheatAddToScore2", CheatAddToScore2, GAME | SEAT},
        {"CheatDecToScore2", CheatDecToScore2, GAME | SEAT},
        {"CheatAddAllTrophies", CheatAddAllTrophies, GAME | SEAT},
        {"CheatCategRand", CheatCategRand, GAME | BOARD},
        {"CheatCategDown", CheatCategDown, GAME | BOARD},
        {"CheatCategUp", CheatCategUp, GAME | BOARD},
        {"CheatAddTournament", CheatAddTournament, GAME | SEAT},
        {"CheatAddSoloWin", CheatAddSoloWin, GAME | SEAT},
        {"CheatAddAIWin", CheatAddAIWin, GAME | SEAT},
        {"CheatTrueZUWin", CheatTrueZUWin, GAME | SEAT},
        {"CheatHolidayWin", CheatHolidayWin, GAME | SEAT},
        {"CheatAddFinalRoundWin", CheatAddFinalRoundWin, GAME | SEAT},
        {"CheatHours", CheatHours, GAME | SEAT},
        {"CheatOpenZaruzUdidiza", CheatOpenZaruzUdidiza, GAME | NO_CLUE},
        {"CheatZaruzUdidiza", CheatZaruzUdidiza, GAME},
        {"ChangeCurrentPlayer", ChangeCurrentPlayer, GAME},
        {"CheatAnswerChangeUp", CheatAnswerChangeUp, GAME | SEAT | ANSWER},
        {"CheatAnswerChangeDown", CheatAnswerChangeDown, GAME | SEAT | ANSWER},
        {"CheatAnswerChangeLeft", CheatAnswerChangeLeft, GAME | SEAT | ANSWER},
        {"CheatAnswerChangeRight", CheatAnswerChangeRight, GAME | SEAT | ANSWER},
        {"CheatAllCluesUnlocked", CheatAllCluesUnlocked, CALENDAR},
        {"HackPlayAnim", HackPlayAnim, GAME | SEAT0},
        {"CheatMarkZaruzUdidizaClues", CheatMarkZaruzUdidizaClues, GAME},
    };
    // What each situation lacks.
    struct Situation
    {
        const char* what;
        unsigned lacks;
        std::function<void()> make;
    } situations[] = {
        {"no game mode", GAME, [] { GAMEPLAY.SetMode(GAME_MODE_NONE); }},
        {"the menu shown", GAME | ANSWER | CALENDAR, [] { ShowScreen("MENU"); }},
        {"no seat in control", SEAT | ANSWER, [] { GAMEPLAY.current_seat = -1; }},
        {"an empty current seat", SEAT, [] { GAMEPLAY.current_seat = 1; }},
        {"the final round", BOARD, [] { GAMEPLAY.round = 3; }},
        {"before the first round", BOARD, [] { GAMEPLAY.round = 0; }},
        {"the answer window closed", ANSWER,
         []
         {
             GUI.CloseActiveWindow();
             Settle();
         }},
        {"a question window open", NO_CLUE, [] { OpenWindow("QUESTION_POPUP"); }},
        {"seat 0 empty", SEAT0, [] { GAMEPLAY.seats[0] = nullptr; }},
        {"the calendar closed", CALENDAR,
         []
         {
             GUI.CloseActiveWindow();
             Settle();
         }},
    };
    for (const Situation& sit : situations)
        for (const Case& c : cases)
        {
            if (!(c.needs & sit.lacks)) continue;
            // The full situation each cheat needs, then take one thing away.
            GAMEPLAY.SetMode(GAME_MODE_SINGLE);
            ShowScreen("GAME_SCREEN");
            GAMEPLAY.seats[0] = profile;
            GAMEPLAY.current_seat = 0;
            GAMEPLAY.round = 1;
            GAMEPLAY.zu_cell1 = 8;
            GAMEPLAY.zu_cell2 = -1;
            GAMEPLAY.cheat_category = 5;
            GAMEPLAY.answer_row_shift = GAMEPLAY.answer_column_shift = 0;
            GAMEPLAY.cotd_unlock_all = 0;
            bool all_zu = GAMEPLAY.all_zu;
            const char* open =
                !std::strcmp(sit.what, "the calendar closed") ? "CLUE_OF_THE_DAY" : "ANSWER_POPUP";
            OpenWindow(open);
            if (!std::strcmp(sit.what, "a question window open"))
            {
                GUI.CloseActiveWindow();
                Settle();
            }
            GAMEPLAY.state = 0;
            float money = profile->GetTempParameter(0);
            float career[20];
            for (int k = 0; k < 20; ++k)
                career[k] = profile->GetParameter(k);
            sit.make();
            std::string what = std::string(c.name) + " with " + sit.what;
            EXPECT_FALSE(c.fn(nullptr, "0")) << what;
            EXPECT_FLOAT_EQ(profile->GetTempParameter(0), money) << what;
            for (int k = 0; k < 20; ++k)
                EXPECT_FLOAT_EQ(profile->GetParameter(k), career[k]) << what << " parameter " << k;
            EXPECT_EQ(GAMEPLAY.cheat_category, 5) << what;
            EXPECT_EQ(GAMEPLAY.answer_row_shift, 0) << what;
            EXPECT_EQ(GAMEPLAY.cotd_unlock_all, 0) << what;
            EXPECT_EQ(GAMEPLAY.all_zu, all_zu) << what;
            EXPECT_EQ(GAMEPLAY.state, 0) << what;
            EXPECT_EQ(GAMEPLAY.current_seat == 0 || sit.lacks & SEAT, true) << what;
            GAMEPLAY.seats[0] = profile;
            while (GUI.top && GUI.top != GUI.current)
            {
                GUI.CloseActiveWindow();
                Settle();
            }
        }
}

TEST_F(Cheats, AnimationTestCycles)
{
    SetHackAnimCounter(0);
    for (int i = 0; i < 15; ++i)
    {
        EXPECT_TRUE(HackPlayAnim(nullptr, nullptr));
        int played = i % 14;
        EXPECT_EQ(FirstLine(GAME_SCREEN[slot::GAME_SCREEN::MESSAGE_BAR]),
                  std::string("Animation: \"") + AnimationStr[played] + "\"")
            << i;
    }
}

} // namespace
