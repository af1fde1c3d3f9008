// The main menu: filled from the selected profile (a first profile picked, names shown verbatim and
// fitted), the way to the name entry without any profile, the game starts by opponent kinds, the
// group-play Play button, the calendar and profile buttons, the test window, and the registrations.
#include "test_menu_util.h"

#include "engine/Res.h"
#include "game/ui/screens/menu/MainMenuTriggers.h"
#include "game/ui/screens/menu/OptionsTriggers.h"
#include "game/ui/screens/menu/ProfileTriggers.h"
#include "game/ui/screens/menu/RecordsTriggers.h"

using namespace menutest;

namespace
{

// Holds the states handed to the start hook, in call order. It sits at file scope because
// MenuStartGame is a plain function pointer, so its replacement cannot carry fixture state. It
// outlives a test and is cleared in SetUp.
std::vector<int> g_started;
void RecordStart(int state)
{
    g_started.push_back(state);
}

// Replaces the game start with RecordStart, so a test can check which state a menu press would
// start without running a game. The hook and the two window-name buffers are globals, hence the
// resets on both sides of a test.
class MainMenuTest : public MenuTest
{
  protected:
    void RegisterTriggers() override { RegisterMainMenuTriggers(); }
    void SetUp() override
    {
        MenuTest::SetUp();
        g_started.clear();
        // The old hook has to be saved before the next line overwrites it, since TearDown restores
        // from this copy.
        saved_start = MenuStartGame;
        MenuStartGame = RecordStart;
        // A zero first byte makes each buffer an empty string, so no window name from an earlier
        // test can steer a start or a return.
        MultiplayerWindow[0] = 0;
        WindowAfterEditPlayer[0] = 0;
        Desc d;
        d.Put("MAIN_MENU", slot::MAIN_MENU::AVATAR, "animation");
        d.Put("MAIN_MENU", slot::MAIN_MENU::WINNINGS, "text", "font=\"f\"");
        // The line length of 0.3 is what the name-fitting test divides by; changing it changes the
        // expected scale there.
        d.Put("MAIN_MENU", slot::MAIN_MENU::PLAYER_NAME, "text", "font=\"f\" line_len=\"0.3\"");
        // Ties the trigger to the opening of the window, so Open("MAIN_MENU") runs InitMainMenu
        // without a direct call.
        d.attrs["MAIN_MENU"] = "OnOpen=\"InitMainMenu\"";
        d.Put("CREATE_EDIT_PROFILE", slot::CREATE_EDIT_PROFILE::AVATAR, "animation");
        d.Put("CREATE_EDIT_PROFILE", slot::CREATE_EDIT_PROFILE::WINNINGS, "text", "font=\"f\"");
        namespace T = slot::TEST_ANIMATION_WND;
        d.Put("TEST_ANIMATION_WND", T::AVATAR, "animation");
        for (unsigned n : {T::PREV_LABEL, T::NEXT_LABEL, T::INDEX})
            d.Put("TEST_ANIMATION_WND", n, "text", "font=\"f\"");
        // OpenTestScreen writes its glyph line into this message too, so the test window's test
        // needs the control to exist.
        d.Put("TIEBREAK_MSG_POPUP", slot::TIEBREAK_MSG_POPUP::MESSAGE, "text", "font=\"f\"");
        Load(d);
    }
    void TearDown() override
    {
        // Restored before the base teardown, so the recorder does not stay installed for tests
        // outside this fixture.
        MenuStartGame = saved_start;
        MultiplayerWindow[0] = 0;
        WindowAfterEditPlayer[0] = 0;
        MenuTest::TearDown();
    }
    // The selected profile with two opponents: 'H' a new human, 'C' a new computer player, '-' none.
    tQuandrixPlayer* WithOpponents(const char* kinds)
    {
        tQuandrixPlayer* p = AddProfile("ME");
        GAME.players.SetSelectedPlayer(p);
        for (int k = 0; k < 2; ++k)
        {
            // The slot is skipped, not filled with an empty player, so the profile really has no
            // opponent there.
            if (kinds[k] == '-') continue;
            // List 1 holds the computer players and list 0 the humans; the start state depends on
            // this difference.
            int list = kinds[k] == 'C' ? 1 : 0;
            tQuandrixPlayer* o = AddProfile(k ? "TWO" : "ONE", list);
            // The loop counts from 0 but opponents are numbered from 1, so kinds "HC" sets
            // opponent 1 to a human and opponent 2 to a computer player. The position is looked up
            // after AddProfile, when the player is already in its list.
            p->SetOpponent(k + 1, o, GAME.players.GetPlayerPos(o));
        }
        return p;
    }
    void (*saved_start)(int) = nullptr;
};

} // namespace

TEST_F(MainMenuTest, FilledFromTheFirstProfileWhenNoneIsSelected)
{
    AddProfile("50% OFF");
    AddProfile("SECOND");
    // The fraction is chosen to tell cutting from rounding: 1234.9 must read "$1,234", not
    // "$1,235".
    GAME.players.GetPlayer(0, 0)->SetParameter(0, 1234.9f);
    Open("MAIN_MENU");
    EXPECT_EQ(GAME.players.GetSelectedPlayer(0), GAME.players.GetPlayer(0, 0));
    EXPECT_EQ(As<ctrl_animation>(MAIN_MENU, slot::MAIN_MENU::AVATAR)->player, GAME.players.GetPlayer(0, 0));
    EXPECT_EQ(Line(MAIN_MENU, slot::MAIN_MENU::WINNINGS), "$1,234");
    // This window was not opened; the main menu's trigger fills its winnings line as well.
    EXPECT_EQ(Line(CREATE_EDIT_PROFILE, slot::CREATE_EDIT_PROFILE::WINNINGS), "$1,234");
    EXPECT_EQ(Line(MAIN_MENU, slot::MAIN_MENU::PLAYER_NAME),
              "50% OFF"); // shown as it stands, never as a format
    EXPECT_EQ(GAME.exit_menu_may_open, 1);
    // Seven characters of 0.05 are wider than the line of 0.3: the name is scaled to fit.
    EXPECT_NEAR(At(MAIN_MENU, slot::MAIN_MENU::PLAYER_NAME)->body->scale.x, 0.3f / 0.35f, 1e-4f);
    // A name that fits keeps its size; a selected profile stays selected.
    GAME.players.SetSelectedPlayer(GAME.players.GetPlayer(1, 0));
    // Two characters of 0.05 take 0.10 of the 0.3 line, so no scaling is needed.
    GAME.players.GetPlayer(1, 0)->SetName("AB");
    // Called directly because the window is already open and the fill has to run again for the
    // newly selected profile.
    EXPECT_TRUE(InitMainMenu(nullptr, nullptr));
    EXPECT_EQ(Line(MAIN_MENU, slot::MAIN_MENU::PLAYER_NAME), "AB");
    // The longer name left a scale of about 0.857 on this control, so the refill must set it back
    // to 1 and not just skip the fitting.
    EXPECT_FLOAT_EQ(At(MAIN_MENU, slot::MAIN_MENU::PLAYER_NAME)->body->scale.x, 1.0f);
    EXPECT_EQ(Line(MAIN_MENU, slot::MAIN_MENU::WINNINGS), "$0");
}

TEST_F(MainMenuTest, WithoutAnyProfileTheNameEntryOpensInstead)
{
    Open("MAIN_MENU");
    // Opening the name entry is a request made while the main menu opens; the top window is read
    // after the harness has settled.
    ASSERT_TRUE(h->Settle());
    EXPECT_EQ(h->Top(), "ENTER_YOUR_NAME");
    // The name of the window to go on to after the name entry is left in this shared buffer.
    EXPECT_STREQ(WindowAfterEditPlayer, "MAIN_MENU");
    EXPECT_EQ(GAME.exit_menu_may_open, 0);
}

TEST_F(MainMenuTest, SinglePlayerNeedsASelectedProfile)
{
    // The trigger returns true whether or not a game starts, so the recorded states and the alert
    // boxes tell the two outcomes apart.
    EXPECT_TRUE(StartSinglePlayer(nullptr, nullptr));
    EXPECT_TRUE(g_started.empty());
    EXPECT_EQ(alerts.boxes, std::vector<std::string>({"ERROR!: YOU MUST SELECT A PLAYER!"}));
    EXPECT_TRUE(OnPressClueOfTheDay(nullptr, nullptr));
    // The second refusal adds its own box to the first one.
    EXPECT_EQ(alerts.boxes.size(), 2u);
    ASSERT_TRUE(h->Settle());
    // With no window open, the top is the screen itself, which shows that the refused press opened
    // nothing.
    EXPECT_EQ(h->Top(), "TEST_SCREEN");
    GAME.players.SetSelectedPlayer(AddProfile("ME"));
    EXPECT_TRUE(StartSinglePlayer(nullptr, nullptr));
    EXPECT_EQ(g_started, std::vector<int>({1}));
    Open("MAIN_MENU");
    EXPECT_TRUE(OnPressClueOfTheDay(nullptr, nullptr));
    ASSERT_TRUE(h->Settle());
    // The whole list is compared, so the main menu must have gone and not merely be covered.
    EXPECT_EQ(h->Windows(), std::vector<std::string>({"CLUE_OF_THE_DAY"}));
    EXPECT_TRUE(OnPressPlayersProfile(nullptr, nullptr));
    ASSERT_TRUE(h->Settle());
    EXPECT_EQ(h->Windows(), std::vector<std::string>({"PLAYER_PROFILES_POPUP"}));
    // Still the two boxes from the refusals above: with a profile selected, none of the presses
    // raised another.
    EXPECT_EQ(alerts.boxes.size(), 2u);
}

TEST_F(MainMenuTest, StartStateFollowsTheOpponentKinds)
{
    // Two computer players give state 4 whatever the window, and a mixed pair gives 3. The window
    // name decides for two humans: 2 from GROUP_PLAY_POPUP, 3 from PLAY_COMPUTER.
    struct
    {
        const char* kinds;
        const char* window;
        int state;
    } cases[] = {{"CC", "", 4},
                 {"CC", "PLAY_COMPUTER", 4},
                 {"CH", "", 3},
                 {"HH", "GROUP_PLAY_POPUP", 2},
                 {"HH", "PLAY_COMPUTER", 3},
                 {"HC", "", 3}};
    for (const auto& c : cases)
    {
        // WithOpponents adds its profiles anew for each row, so those of the previous row have to
        // go first.
        ResetGame();
        g_started.clear();
        std::snprintf(MultiplayerWindow, sizeof MultiplayerWindow, "%s", c.window);
        WithOpponents(c.kinds);
        EXPECT_TRUE(StartMultiPlayer(nullptr, nullptr)) << c.kinds << " " << c.window;
        EXPECT_EQ(g_started, std::vector<int>({c.state})) << c.kinds << " " << c.window;
    }
}

TEST_F(MainMenuTest, AMissingOpponentOpensTheError)
{
    // The three rows leave out the second opponent, the first, and both, so a check of one slot
    // alone would not pass.
    for (const char* kinds : {"C-", "-H", "--"})
    {
        ResetGame();
        WithOpponents(kinds);
        EXPECT_FALSE(StartMultiPlayer(nullptr, nullptr)) << kinds;
        EXPECT_FALSE(ButPlayGourpPlay(nullptr, nullptr)) << kinds;
        ASSERT_TRUE(h->Settle());
        EXPECT_EQ(h->Top(), "INSUFFICIENT_PLAYERS_ERROR") << kinds;
        // Both refused calls asked for the error window, so there is one close for each; a
        // leftover would let the next row pass without opening its own.
        GUI.CloseActiveWindow();
        GUI.CloseActiveWindow();
        ASSERT_TRUE(h->Settle());
    }
    EXPECT_TRUE(g_started.empty());
    // Without a selected profile nothing starts either.
    ResetGame();
    EXPECT_FALSE(StartMultiPlayer(nullptr, nullptr));
    EXPECT_FALSE(ButPlayGourpPlay(nullptr, nullptr));
    EXPECT_TRUE(g_started.empty());
    // A missing profile is reported by an alert box, one for each of the two calls, while a
    // missing opponent is reported by a window.
    EXPECT_EQ(alerts.boxes.size(), 2u);
}

TEST_F(MainMenuTest, PlayButtonStartsAtOnceOnlyAgainstTheComputer)
{
    WithOpponents("CC");
    Open("GROUP_PLAY_POPUP");
    EXPECT_FALSE(ButPlayGourpPlay(nullptr, nullptr)); // started, and the chain stops
    EXPECT_EQ(g_started, std::vector<int>({4}));
    ResetGame();
    g_started.clear();
    // One human among the opponents is enough to hold back the start: the instructions window
    // opens first and the trigger returns true.
    WithOpponents("HC");
    EXPECT_TRUE(ButPlayGourpPlay(nullptr, nullptr));
    EXPECT_TRUE(g_started.empty());
    ASSERT_TRUE(h->Settle());
    EXPECT_EQ(h->Windows(), std::vector<std::string>({"INSTRUCTIONS_MULTIPLAYER_POPUP"}));
}

TEST_F(MainMenuTest, TestWindowShowsTheProfileAndTheGlyphLine)
{
    AddProfile("ANNA");
    Open("TEST_ANIMATION_WND");
    // SetUp gives this window no OnOpen attribute, so the trigger has to be run by hand.
    EXPECT_TRUE(OpenTestScreen(nullptr, nullptr));
    EXPECT_EQ(As<ctrl_animation>(TEST_ANIMATION_WND, slot::TEST_ANIMATION_WND::AVATAR)->player,
              GAME.players.GetPlayer(0, 0));
    EXPECT_EQ(Line(TEST_ANIMATION_WND, slot::TEST_ANIMATION_WND::PREV_LABEL), "Prev");
    EXPECT_EQ(Line(TEST_ANIMATION_WND, slot::TEST_ANIMATION_WND::NEXT_LABEL), "Next");
    // The trailing space belongs to the expected line, since the whole string is compared.
    const std::string glyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890.,'?:$- ";
    EXPECT_EQ(Line(TEST_ANIMATION_WND, slot::TEST_ANIMATION_WND::INDEX), glyphs);
    EXPECT_EQ(Line(TIEBREAK_MSG_POPUP, slot::TIEBREAK_MSG_POPUP::MESSAGE), glyphs);
    // Settling first gives a window request made by the trigger the chance to show up in the list.
    ASSERT_TRUE(h->Settle());
    EXPECT_EQ(h->Windows(), std::vector<std::string>({"TEST_ANIMATION_WND"})); // it opens nothing itself
}

TEST_F(MainMenuTest, UnregisteredOperations)
{
    tQuandrixPlayer p;
    // Afterwards the player has the given sex, the placeholder name and index 0 for the skeleton
    // and for the skin and texture of each body part.
    InitSexPlayers(&p, 1);
    EXPECT_EQ(p.GetSex(), 1);
    EXPECT_STREQ(p.GetName(), "NO_NAME");
    EXPECT_EQ(p.GetSkeleton(), 0);
    for (unsigned part = 0; part < BODY_PARTS; ++part)
    {
        EXPECT_EQ(p.GetSkin(part), 0);
        EXPECT_EQ(p.GetTexture(part), 0);
    }
    EXPECT_TRUE(MultiPlayerInstructions(nullptr, nullptr));
    EXPECT_TRUE(CloseGroupPlayDropDownBlue(nullptr, nullptr));
    EXPECT_TRUE(CloseGroupPlayDropDownYellow(nullptr, nullptr));
    Open("MAIN_MENU");
    // No profile exists here, so opening the main menu has already led to the name entry; the
    // direct call must still leave that window on top.
    EXPECT_TRUE(OpenEnterName(nullptr, nullptr));
    ASSERT_TRUE(h->Settle());
    EXPECT_EQ(h->Top(), "ENTER_YOUR_NAME");
}

TEST(MenuRegistration, EveryNameResolvesToItsOwnTrigger)
{
    // GUI is global, so triggers registered by earlier tests are dropped before the counts below
    // are taken.
    GUI.Release();
    LoadMenuTriggers();
    RegisterMainMenuTriggers();
    RegisterProfileTriggers();
    RegisterOptionsTriggers();
    RegisterRecordsTriggers();
    struct
    {
        const char* name;
        gui_trigger_fn fn;
    } cases[] = {{"InitMainMenu", InitMainMenu},
                 {"StartSinglePlayer", StartSinglePlayer},
                 {"ButPlayGourpPlay", ButPlayGourpPlay},
                 {"StartMultiPlayer", StartMultiPlayer},
                 {"OnPressClueOfTheDay", OnPressClueOfTheDay},
                 {"OnPressPlayersProfile", OnPressPlayersProfile},
                 {"OpenTestScreen", OpenTestScreen},
                 {"SetWindowAfterEdit", SetWindowAfterEdit},
                 {"InitPlayerProfile", InitPlayerProfile},
                 {"ShowPlayerDetails1", ShowPlayerDetails1},
                 {"PlayerSelectionEnd1", PlayerSelectionEnd1},
                 {"ChangePlayers", ChangePlayers},
                 {"CreatePlayer", CreatePlayer},
                 {"PressEditProfile", PressEditProfile},
                 {"PressDeletePlayer", PressDeletePlayer},
                 {"CancelCreate", CancelCreate},
                 {"VerifyIfAi", VerifyIfAi},
                 {"ExitPlayerProfile", ExitPlayerProfile},
                 {"CapitalizeNameNew", CapitalizeNameNew},
                 {"CapitalizeNameInit", CapitalizeNameInit},
                 {"DeletePlayer", DeletePlayer},
                 {"InitTwoPlayersError", InitTwoPlayersError},
                 {"InitEnterName", InitEnterName},
                 {"ForceActiveEdit", ForceActiveEdit},
                 {"FinishEnterName", FinishEnterName},
                 {"InitSettings", InitSettings},
                 {"ModifySoundValue", ModifySoundValue},
                 {"ModifyMusicValue", ModifyMusicValue},
                 {"ToggleFullscreenWindowed", ToggleFullscreenWindowed},
                 {"ToggleHighQuality", ToggleHighQuality},
                 {"ToggleVSync", ToggleVSync},
                 {"ModifyResolution", ModifyResolution},
                 {"ModifyRefreshRate", ModifyRefreshRate},
                 {"ApplyVideo", ApplyVideo},
                 {"ToggleInGameFullscreenWindowed", ToggleInGameFullscreenWindowed},
                 {"InitInGameOptions", InitInGameOptions},
                 {"InitHighScore", InitHighScore},
                 {"InitMyStats", InitMyStats},
                 {"InitTrophiesPopup", InitTrophiesPopup},
                 {"SelectTrophy", SelectTrophy},
                 {"SetTrohyIdle", SetTrohyIdle},
                 {"PressTrophy", PressTrophy}};
    // Compares the modules' own totals with the table, so a trigger registered without a row here
    // fails the test even though the loop would not look at it.
    EXPECT_EQ(MainMenuTriggerCount() + ProfileTriggerCount() + OptionsTriggerCount() + RecordsTriggerCount(),
              sizeof cases / sizeof cases[0]);
    for (const auto& c : cases)
    {
        gui_trigger* t = GUI.CreateTrigger(c.name);
        // An assertion that stops the test, because functions[0] is read next and an unknown name
        // would leave no entry there. A count of 2 would mean that a name is bound twice.
        ASSERT_EQ(t->Count(), 1u) << c.name;
        EXPECT_EQ(t->functions[0], c.fn) << c.name;
        // The trigger object belongs to the caller, so each one is deleted after its check.
        delete t;
    }
    GUI.Release();
}
