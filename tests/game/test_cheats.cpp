// The cheat triggers: registration order, money and career changes on the current seat, the
// category browser's bounds, Zaruz Udidiza cheats, answer browsing, the calendar unlock and the
// animation test, over a description with one environment per element record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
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
    // Without a seat in control nothing changes and nothing breaks.
    GAMEPLAY.current_seat = -1;
    EXPECT_TRUE(CheatAddToScore(nullptr, nullptr));
    EXPECT_TRUE(CheatHours(nullptr, nullptr));
    EXPECT_TRUE(CheatAddAllTrophies(nullptr, nullptr));
    GAMEPLAY.current_seat = 2; // an empty seat
    EXPECT_TRUE(CheatAddToScore2(nullptr, nullptr));
    EXPECT_FLOAT_EQ(profile->GetTempParameter(0), start);
}

TEST_F(Cheats, CurrentSeatAndZaruzUdidizaFlag)
{
    EXPECT_TRUE(ChangeCurrentPlayer(nullptr, "2"));
    EXPECT_EQ(GAMEPLAY.current_seat, 2);
    EXPECT_TRUE(ChangeCurrentPlayer(nullptr, nullptr));
    EXPECT_EQ(GAMEPLAY.current_seat, 2);
    EXPECT_TRUE(ChangeCurrentPlayer(nullptr, "7"));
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
    // Outside rounds 1 to 3 there is no phase to load into.
    GAMEPLAY.round = 4;
    EXPECT_TRUE(CheatCategRand(nullptr, nullptr));
    EXPECT_TRUE(CheatCategUp(nullptr, nullptr));
    GAMEPLAY.round = 0;
    EXPECT_TRUE(CheatCategDown(nullptr, nullptr));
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
    EXPECT_FALSE(CheatAllCluesUnlocked(nullptr, nullptr));
    EXPECT_EQ(GAMEPLAY.cotd_unlock_all, 1);
    CheatAllCluesUnlocked(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.cotd_unlock_all, 0);
    EXPECT_FALSE(CheatCategoryScroll(nullptr, nullptr));
    EXPECT_TRUE(CheatGoToNextRound(nullptr, nullptr));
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
