// The GUI element records: binding by position per kind, the environment in slot N, the count
// checks at start-up; and the menu triggers that drive the intro, the menu screen and the exit popup.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/FileSys.h"
#include "engine/GUI.h"
#include "engine/ctrl_key.h"
#include "game/profile/Game.h"
#include "game/profile/GameMusic.h"
#include "game/app/GameStartup.h"
#include "game/ui/GuiElements.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/screens/menu/MenuTriggers.h"
#include "sound/Audio.h"
#include "sound/PcmOut.h"
#include "sound/SoundEngine.h"
#include "Unbuilt.h"

namespace
{

const char* const kKind[] = {"group", "screen", "window"};

// A description with one environment per record, named after it (or renamed), each with its
// record's count of plain controls (plus extra), leaving out or shortening what a test asks.
struct DescriptionOptions
{
    std::string rename_third_window; // gives the third window this name
    std::string short_record;        // this record gets one control fewer
    bool drop_last_window = false;   // the last window is missing
    std::string custom_windows;      // extra XML for windows appended after the records' ones
};

std::string Description(const DescriptionOptions& o = {})
{
    std::string xml = "<gui>\n";
    unsigned windows = 0;
    for (const tGuiElementRecord& r : GuiElementRecords)
    {
        if (r.kind == GUI_ELEMENT_WINDOW && ++windows == GUI_ELEMENT_WINDOWS && o.drop_last_window) continue;
        std::string name = r.name;
        if (r.kind == GUI_ELEMENT_WINDOW && windows == 3 && !o.rename_third_window.empty())
            name = o.rename_third_window;
        unsigned n = r.count + 1;
        if (o.short_record == r.name) n = r.count - 1;
        xml += std::string("<") + kKind[r.kind] + " name=\"" + name + "\">";
        for (unsigned i = 0; i < n; ++i)
        {
            // Slots the menu triggers drive get their classes.
            std::string tag = "static";
            if ((!std::strcmp(r.name, "INTRO_QUANDRIX2_LOGO") && i == slot::INTRO_QUANDRIX2_LOGO::TIMER) ||
                (!std::strcmp(r.name, "MAIN_MENU") && i == slot::MAIN_MENU::EXIT_REOPEN_DELAY))
                tag = "timer";
            xml += "<" + tag + " name=\"C" + std::to_string(i) + "\"" +
                   (tag == "timer" ? " value=\"2\" auto=\"false\"" : "") + "/>";
        }
        xml += std::string("</") + kKind[r.kind] + ">\n";
    }
    xml += o.custom_windows + "</gui>\n";
    return xml;
}

struct GuiElements : ::testing::Test
{
    void Load(const std::string& xml)
    {
        LoadMenuTriggers();
        ASSERT_TRUE(GUI.LoadFromText(xml.c_str(), NewControl)) << GUI.error;
    }
    void TearDown() override
    {
        GUI.Release();
        ClearGuiElements();
    }
};

TEST_F(GuiElements, NinetyRecordsInTableOrder)
{
    unsigned n[3] = {0, 0, 0};
    for (const tGuiElementRecord& r : GuiElementRecords)
        n[r.kind]++;
    EXPECT_EQ(n[0], 17u);
    EXPECT_EQ(n[1], 8u);
    EXPECT_EQ(n[2], 65u);
    EXPECT_STREQ(GuiElementRecords[0].name, "GROUP_ANIMATION");
    EXPECT_STREQ(GuiElementRecords[17].name, "TEST_SCREEN");
    EXPECT_STREQ(GuiElementRecords[89].name, "NO_FINAL_QUANDRIX");
    ASSERT_NE(FindGuiElementRecord("ANSWER_POPUP"), nullptr);
    EXPECT_EQ(FindGuiElementRecord("ANSWER_POPUP")->count, 42u);
    EXPECT_EQ(FindGuiElementRecord("BOARD_TEXTS")->count, 36u);
    EXPECT_EQ(FindGuiElementRecord("nope"), nullptr);
}

TEST_F(GuiElements, BindsByPositionWhateverTheNames)
{
    DescriptionOptions o;
    o.rename_third_window = "SOMETHING_ELSE";
    Load(Description(o));
    ASSERT_TRUE(InitGuiElements());
    EXPECT_STREQ(GuiElementsError(), "");
    // MAIN_MENU is the third window, whatever it is called: its first N slots are the window's first N
    // controls, slot N is the window.
    const tGuiElementRecord* menu = FindGuiElementRecord("MAIN_MENU");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->slots, MAIN_MENU);
    ASSERT_NE(RecordEnvironment(MAIN_MENU), nullptr);
    EXPECT_EQ(menu->slots[menu->count], (void*)GUI.windows[2]);
    EXPECT_STREQ(RecordEnvironment(MAIN_MENU)->name, "SOMETHING_ELSE");
    EXPECT_EQ(menu->slots[0], GUI.windows[2]->controls[0]);
    EXPECT_EQ(menu->slots[menu->count - 1], GUI.windows[2]->controls[menu->count - 1]);
    // Records of N = 0 hold the environment alone.
    EXPECT_EQ(RecordEnvironment(TEST_SCREEN), static_cast<group*>(GUI.screens[0]));
    EXPECT_EQ(RecordEnvironment(TEST_WND), static_cast<group*>(GUI.windows[0]));
    EXPECT_EQ(RecordEnvironment(GAME_SCREEN), static_cast<group*>(GUI.screens[7]));
    EXPECT_EQ(RecordEnvironment(NO_FINAL_QUANDRIX), static_cast<group*>(GUI.windows[64]));
    EXPECT_EQ(RecordEnvironment(GROUP_ANIMATION), GUI.groups[0]);
}

TEST_F(GuiElements, ExtraEnvironmentsAndControlsAreAllowed)
{
    Load(Description({"", "", false, "<window name=\"EXTRA\"><static name=\"X\"/></window>"}));
    EXPECT_TRUE(InitGuiElements());
}

TEST_F(GuiElements, AMissingWindowFailsNamingItsRecord)
{
    DescriptionOptions o;
    o.drop_last_window = true;
    Load(Description(o));
    EXPECT_FALSE(InitGuiElements());
    EXPECT_NE(std::string(GuiElementsError()).find("<NO_FINAL_QUANDRIX>"), std::string::npos)
        << GuiElementsError();
    // Nothing stays bound after a failed check.
    EXPECT_EQ(RecordEnvironment(MAIN_MENU), nullptr);
    EXPECT_EQ(GROUP_ANIMATION[slot::GROUP_ANIMATION::AVATAR], nullptr);
}

TEST_F(GuiElements, TooFewControlsFailNamingTheFirstShortRecord)
{
    DescriptionOptions o;
    o.short_record = "ANSWER_POPUP";
    Load(Description(o));
    EXPECT_FALSE(InitGuiElements());
    const std::string e = GuiElementsError();
    EXPECT_NE(e.find("<ANSWER_POPUP>"), std::string::npos) << e;
    EXPECT_NE(e.find("41 controls, 42 needed"), std::string::npos) << e;
}

// --- menu triggers over a bound description --------------------------------------------------

struct MenuTriggers : GuiElements
{
    void SetUp() override
    {
        Load(Description());
        ASSERT_TRUE(InitGuiElements());
        GAME.exit_menu_may_open = 0;
        GAME.popup_may_close = 0;
        GAME.quit = 0;
        GAME.players.DeleteAll(0);
    }
    void TearDown() override
    {
        GAME.players.DeleteAll(0);
        GuiElements::TearDown();
    }
    // Runs frames (without drawing) until the queued changes are carried out; the top's name.
    std::string Top()
    {
        for (int frame = 0; frame < 20; ++frame)
        {
            GUI.Run();
            GUI.ExecuteChange();
            if (GUI.changes.empty()) break;
        }
        return GUI.top && GUI.top->name ? GUI.top->name : "";
    }
};

TEST_F(MenuTriggers, RegisteredUnderTheirNames)
{
    for (const char* n :
         {"ChangeScreen", "ChangeWindow", "OpenWindow", "CloseWindow", "SetActiveControl", "QuitGame",
          "MusicFadeOut", "PlaySound", "PlayMusic", "StopSounds", "LoadGameData", "OnOpenIntroQuandrix",
          "ExitNVO", "ExitQuandrixLogo", "InitMenuScreen", "EnableCloseExitMainMenu",
          "EnableOpenExitMainMenu", "OpenExitMainMenu", "CloseExitMainMenuWindow"})
    {
        gui_trigger* t = GUI.CreateTrigger((std::string(n) + "()").c_str());
        EXPECT_EQ(t->Count(), 1u) << n;
        delete t;
    }
    // Exact names only.
    gui_trigger* t = GUI.CreateTrigger("playsound();PlaySoundA();QuitGame");
    EXPECT_EQ(t->Count(), 1u);
    delete t;
    EXPECT_GE(MenuTriggerCount(), 19u); // more join as the other menu windows are built
}

TEST_F(MenuTriggers, QuitGameSetsTheFlag)
{
    EXPECT_TRUE(QuitGame(nullptr, nullptr));
    EXPECT_EQ(GAME.quit, 1);
}

TEST_F(MenuTriggers, IntroChainReachesTheMenuScreen)
{
    GUI.ChangeScreen("INTRO_QAX_LOGO");
    EXPECT_EQ(Top(), "INTRO_QAX_LOGO");
    EXPECT_TRUE(ExitNVO(nullptr, nullptr));
    EXPECT_TRUE(
        static_cast<control*>(INTRO_QAX_LOGO[slot::INTRO_QAX_LOGO::SKIP])->HasFlags(CTRL_NOT_SELECTABLE));
    EXPECT_EQ(Top(), "INTRO_QUANDRIX2_LOGO");
    ctrl_timer* t = static_cast<ctrl_timer*>(INTRO_QUANDRIX2_LOGO[slot::INTRO_QUANDRIX2_LOGO::TIMER]);
    t->remaining = 4.0f;
    EXPECT_TRUE(ExitQuandrixLogo(nullptr, nullptr));
    EXPECT_EQ(t->remaining, 0.0f);
    EXPECT_TRUE(t->HasFlags(CTRL_NOT_DRAWN));
    EXPECT_TRUE(static_cast<control*>(INTRO_QUANDRIX2_LOGO[slot::INTRO_QUANDRIX2_LOGO::SKIP])
                    ->HasFlags(CTRL_NOT_SELECTABLE));
    EXPECT_EQ(Top(), "MENU");
}

TEST_F(MenuTriggers, MenuScreenWithoutAHumanAsksForAName)
{
    WindowAfterEditPlayer[0] = 0;
    GUI.ChangeScreen("MENU");
    Top();
    EXPECT_TRUE(InitMenuScreen(nullptr, nullptr));
    EXPECT_EQ(Top(), "ENTER_YOUR_NAME");
    EXPECT_STREQ(WindowAfterEditPlayer, "MAIN_MENU");
}

TEST_F(MenuTriggers, MenuScreenWithAHumanOpensTheMainMenuOnlyWhenNothingIsQueued)
{
    GAME.players.AddPlayer(new tQuandrixPlayer(0), 0);
    GUI.ChangeScreen("MENU");
    Top();
    GUI.OpenWindow("CREDITS_POPUP"); // a change still queued
    InitMenuScreen(nullptr, nullptr);
    EXPECT_EQ(Top(), "CREDITS_POPUP");
    GUI.CloseActiveWindow();
    EXPECT_EQ(Top(), "MENU");
    InitMenuScreen(nullptr, nullptr);
    EXPECT_EQ(Top(), "MAIN_MENU");
}

TEST_F(MenuTriggers, ExitPopupHandshake)
{
    GUI.ChangeScreen("MENU");
    GUI.OpenWindow("MAIN_MENU");
    Top();
    // Before the main menu allows it, nothing opens.
    OpenExitMainMenu(nullptr, nullptr);
    EXPECT_EQ(Top(), "MAIN_MENU");
    EnableOpenExitMainMenu(nullptr, nullptr);
    // Two requests in a row stack the popup once.
    OpenExitMainMenu(nullptr, nullptr);
    OpenExitMainMenu(nullptr, nullptr);
    EXPECT_EQ(Top(), "EXIT_MAIN_MENU");
    window* popup = static_cast<window*>(GUI.top);
    ASSERT_NE(popup->below, nullptr);
    EXPECT_STREQ(popup->below->name, "MAIN_MENU");
    // Closing before the popup finished opening does nothing.
    CloseExitMainMenuWindow(nullptr, nullptr);
    EXPECT_EQ(Top(), "EXIT_MAIN_MENU");
    EnableCloseExitMainMenu(nullptr, nullptr);
    ctrl_timer* again = static_cast<ctrl_timer*>(MAIN_MENU[slot::MAIN_MENU::EXIT_REOPEN_DELAY]);
    again->remaining = 0.0f;
    // Two close requests close the popup only, never the main menu below it.
    CloseExitMainMenuWindow(nullptr, nullptr);
    CloseExitMainMenuWindow(nullptr, nullptr);
    EXPECT_EQ(Top(), "MAIN_MENU");
    EXPECT_EQ(again->remaining, again->start_value);
    EXPECT_EQ(GAME.exit_menu_may_open, 0);
}

TEST_F(MenuTriggers, SetActiveControlSearchesTheSendersEnvironment)
{
    GUI.ChangeScreen("MENU");
    GUI.OpenWindow("MAIN_MENU");
    Top();
    group* main_menu = RecordEnvironment(MAIN_MENU);
    ASSERT_NE(main_menu, nullptr);
    control* c3 = main_menu->controls[3]; // the description names each control after its position
    ASSERT_STREQ(c3->name, "C3");
    // From the window itself (OnOpen) and from one of its controls.
    SetActiveControl(main_menu, "C3");
    EXPECT_EQ(GUI.active, c3);
    GUI.SetActiveControl(nullptr);
    SetActiveControl(main_menu->controls[0], "C3");
    EXPECT_EQ(GUI.active, c3);
    GUI.SetActiveControl(nullptr);
    // No sender (OnStart) or an unknown name changes nothing.
    EXPECT_TRUE(SetActiveControl(nullptr, "C3"));
    EXPECT_TRUE(SetActiveControl(main_menu, "NOPE"));
    EXPECT_EQ(GUI.active, nullptr);
}

TEST_F(MenuTriggers, GenericWindowTriggersReturnTrueEvenForUnknownNames)
{
    EXPECT_TRUE(ChangeScreen(nullptr, "NO_SUCH_SCREEN"));
    EXPECT_TRUE(OpenWindow(nullptr, "NO_SUCH_WINDOW"));
    EXPECT_TRUE(ChangeWindow(nullptr, nullptr));
    EXPECT_TRUE(CloseWindow(nullptr, nullptr));
    EXPECT_TRUE(MusicFadeOut(nullptr, nullptr));
    // Music and sounds that are not defined leave no music playing.
    EXPECT_TRUE(PlayMusic(nullptr, "NO_SUCH_MUSIC"));
    EXPECT_EQ(GAME.music, nullptr);
    EXPECT_TRUE(PlaySoundA(nullptr, "NO_SUCH_SOUND"));
    EXPECT_TRUE(StopSounds(nullptr, nullptr));
}

// --- the running game's music --------------------------------------------------------------------

// Two short music definitions over the shipped data's sound files, played on a device the test owns.
struct GameMusic : ::testing::Test
{
    std::string dir;
    static std::unique_ptr<pcm_out::Device> Manual() { return std::make_unique<pcm_out::ManualDevice>(); }
    void SetUp() override
    {
        const std::string audio = std::string(QX_DATA_DIR) + "/data/audio/";
        if (::access((audio + "ui_click.ogg").c_str(), R_OK) != 0 ||
            ::access((audio + "ui_hover.ogg").c_str(), R_OK) != 0)
            QX_SKIP_UNBUILT("the data is not built");
        char t[] = "/tmp/qx-music-XXXXXX";
        ASSERT_NE(::mkdtemp(t), nullptr);
        dir = t;
        FILE* f = std::fopen((dir + "/sounds.xml").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("<sounds><stream name=\"MUSIC_A\" source_file=\"OGG_A\"/>"
                   "<stream name=\"MUSIC_B\" source_file=\"OGG_B\"/></sounds>",
                   f);
        std::fclose(f);
        const std::string startup = "<startup><group><file label=\"AUDIO\" path=\"" + dir +
                                    "/sounds.xml\"/><file label=\"OGG_A\" path=\"" + audio +
                                    "ui_click.ogg\"/><file label=\"OGG_B\" path=\"" + audio +
                                    "ui_hover.ogg\"/></group></startup>";
        ASSERT_TRUE(FILESYS.InitFromText(startup.c_str(), "music-startup.xml"));
        RearmSoundEngine();
        pcm_out::set_device_factory(&Manual);
        ASSERT_TRUE(AUDIO.Init(nullptr)) << AUDIO.GetError();
        GAME.music = nullptr;
        GAME.settings.SetDefaults();
    }
    void TearDown() override
    {
        if (dir.empty()) return;
        GAME.music = nullptr;
        AUDIO.Release();
        ReleaseSoundEngine();
        pcm_out::set_device_factory(nullptr);
        RearmSoundEngine();
        FILESYS.Release();
        GAME.settings.SetDefaults();
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    // Whether a handle still names a live sound (without clearing the caller's copy).
    static bool Live(sound* s) { return AUDIO.ValidateSound(s); }
};

TEST_F(GameMusic, EachMusicEndsTheOneBeforeAndPlaysAtTheMusicVolume)
{
    GAME.settings.Set(0, 0.9f); // the effects' volume is not the music's
    GAME.settings.Set(1, 0.25f);
    ASSERT_TRUE(PlayMusic(nullptr, "MUSIC_A")); // the menu trigger: looped
    sound* a = GAME.music;
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->definition->name, "MUSIC_A");
    EXPECT_EQ(a->state, (unsigned)SOUND_STATE_LOOP);
    EXPECT_FLOAT_EQ(a->volume, 0.25f);
    ASSERT_TRUE(OnOpenIntroQuandrix(nullptr, "MUSIC_B")); // the intro's: once
    sound* b = GAME.music;
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->definition->name, "MUSIC_B");
    EXPECT_EQ(b->state, (unsigned)SOUND_STATE_ONCE);
    AUDIO.RefreshBuffers();
    EXPECT_FALSE(Live(a)); // the first music was ended
    EXPECT_TRUE(Live(b));
    EXPECT_EQ(AUDIO.GetLiveSounds().size(), 1u);
    // A name the definitions lack ends the music and leaves none playing.
    PlayMusic("NO_SUCH_MUSIC", true);
    EXPECT_EQ(GAME.music, nullptr);
    AUDIO.RefreshBuffers();
    EXPECT_FALSE(Live(b));
    EXPECT_TRUE(AUDIO.GetLiveSounds().empty());
}

TEST_F(GameMusic, StopSoundsEndsTheMusicAndEverySound)
{
    PlayMusic("MUSIC_A", true);
    ASSERT_NE(GAME.music, nullptr);
    ASSERT_TRUE(PlaySoundA(nullptr, "MUSIC_B"));
    ASSERT_EQ(AUDIO.GetLiveSounds().size(), 2u);
    EXPECT_TRUE(StopSounds(nullptr, nullptr));
    EXPECT_EQ(GAME.music, nullptr);
    AUDIO.RefreshBuffers();
    EXPECT_TRUE(AUDIO.GetLiveSounds().empty());
    // With no music left the next one simply starts.
    PlayMusic("MUSIC_B", false);
    EXPECT_NE(GAME.music, nullptr);
}

} // namespace
