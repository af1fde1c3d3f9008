// The menu windows' triggers over the game's own GUI description: each window opens, its triggers
// run on the controls the description puts in their slots, and what they write can be read back.
#include "test_menu_util.h"

#include "game/ui/screens/menu/MainMenuTriggers.h"
#include "game/ui/screens/menu/OptionsTriggers.h"
#include "game/ui/screens/menu/ProfileTriggers.h"
#include "game/ui/screens/menu/RecordsTriggers.h"

using namespace menutest;

namespace
{

// Runs the main menu, profile, options and records triggers on controls built from gui.xml. SetUp
// registers the triggers, loads that description and runs InitGuiElements; a failed assertion in
// either step keeps the test body from running. The single test then walks from window to window
// within one GUI, so profiles, scores and the selected player carry over between steps.
// MenuStartGame and OptionsApplyVideoMode are globals, so they are stubbed here and put back in
// TearDown, which GoogleTest runs even when SetUp fails.
class RealGuiTest : public MenuTest
{
  protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        saved_start = MenuStartGame;
        MenuStartGame = [](int) {};
        saved_apply = OptionsApplyVideoMode;
        // Refusing every mode avoids a real video switch and makes ApplyVideo below take its
        // failure path.
        OptionsApplyVideoMode = [](tSettings&) { return false; };
        RegisterMainMenuTriggers();
        RegisterProfileTriggers();
        RegisterOptionsTriggers();
        RegisterRecordsTriggers();
        ASSERT_TRUE(h->LoadFile(std::string(QX_DATA_DIR) + "/data/gui/gui.xml", NewControl)) << h->Error();
        ASSERT_TRUE(InitGuiElements()) << GuiElementsError();
    }
    void TearDown() override
    {
        MenuStartGame = saved_start;
        OptionsApplyVideoMode = saved_apply;
        MenuTest::TearDown();
    }
    void (*saved_start)(int) = nullptr;
    bool (*saved_apply)(tSettings&) = nullptr;
};

} // namespace

TEST_F(RealGuiTest, MenuWindowsTakeTheirTriggers)
{
    tQuandrixPlayer* a = AddProfile("ANNA");
    AddProfile("BEN");
    AddProfile("CPU", 1);
    a->SetParameter(0, 4200);
    a->AddTrophy(3);
    // The last two values are index 1 in list 0, which is BEN. ANNA is the selected profile, so
    // the leader and the statistics page must show different names.
    GAME.GetHighScoreType(1)[0] = tPlayerHighScore{5000, tDate{1, 2, 2006}, 1, 0};

    Open("MAIN_MENU");
    EXPECT_TRUE(InitMainMenu(nullptr, nullptr));
    EXPECT_EQ(Line(MAIN_MENU, slot::MAIN_MENU::PLAYER_NAME), "ANNA");
    EXPECT_EQ(Line(MAIN_MENU, slot::MAIN_MENU::WINNINGS), "$4,200");
    EXPECT_TRUE(OpenTestScreen(nullptr, nullptr));

    GUI.ChangeActiveWindow("PLAYER_PROFILES_POPUP");
    ASSERT_TRUE(h->Settle());
    EXPECT_TRUE(InitPlayerProfile(nullptr, nullptr));
    EXPECT_EQ(Line(PLAYERS_NAME, slot::PLAYERS_NAME::NAME + 1), "BEN");
    EXPECT_EQ(Line(PLAYER_DETAILS_TEXT, slot::PLAYER_DETAILS_TEXT::MONEY),
              "$4,200"); // the selected profile's radio
    // Switches the names to the other list, where CPU is the first entry.
    EXPECT_TRUE(ChangePlayers(nullptr, nullptr));
    EXPECT_EQ(Line(PLAYERS_NAME, slot::PLAYERS_NAME::NAME), "CPU");
    EXPECT_TRUE(ExitPlayerProfile(nullptr, nullptr));
    ASSERT_TRUE(h->Settle());

    GUI.ChangeActiveWindow("SETINGS_POPUP");
    ASSERT_TRUE(h->Settle());
    EXPECT_TRUE(InitSettings(nullptr, nullptr));
    EXPECT_EQ(Line(SETINGS_POPUP, slot::SETINGS_POPUP::RESOLUTION_TEXT), "{800x600}");
    EXPECT_TRUE(ModifyResolution(nullptr, nullptr));
    EXPECT_FALSE(ApplyVideo(nullptr, nullptr));
    ASSERT_TRUE(h->Settle());
    GUI.CloseActiveWindow(); // VIDEO_ERROR
    ASSERT_TRUE(h->Settle());

    GUI.ChangeActiveWindow("HIGH_SCORE_POPUP");
    ASSERT_TRUE(h->Settle());
    // Parameter "0" reads table 1, the one filled above, not a table numbered 0.
    EXPECT_TRUE(InitHighScore(nullptr, "0"));
    EXPECT_EQ(Line(HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::LEADER_NAME), "BEN");
    EXPECT_TRUE(InitMyStats(nullptr, nullptr));
    EXPECT_EQ(Line(HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::STATS_NAME), "ANNA");

    GUI.ChangeActiveWindow("TROPHIES_POPUP");
    ASSERT_TRUE(h->Settle());
    EXPECT_TRUE(InitTrophiesPopup(nullptr, nullptr));
    EXPECT_TRUE(SelectTrophy(nullptr, "3"));
    // No trophy was pressed, so leaving it returns true and the trigger chain goes on.
    EXPECT_TRUE(SetTrohyIdle(nullptr, "3"));

    GUI.ChangeActiveWindow("GAME_OPTIONS");
    ASSERT_TRUE(h->Settle());
    EXPECT_TRUE(InitInGameOptions(nullptr, nullptr));
    EXPECT_FALSE(ToggleInGameFullscreenWindowed(nullptr, nullptr));
}
