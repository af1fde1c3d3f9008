// The options windows: slider positions to display modes, the window filled from the settings, when
// Apply shows, the slider sounds, applying a mode (taken and refused), vertical sync, and the in-game
// full-screen switch.
#include "test_menu_util.h"

#include "game/ui/screens/menu/OptionsTriggers.h"

using namespace menutest;
namespace S = slot::SETINGS_POPUP;

namespace
{

// What the display change was asked for, and what it answers.
bool g_accept = true;
// Keeps a copy of each requested mode, so a test can read it after ApplyVideo has returned and its
// own record is gone.
std::vector<tSettings> g_modes;
bool FakeApply(tSettings& mode)
{
    g_modes.push_back(mode);
    return g_accept;
}

// The parts of the options window shown only in full screen.
const unsigned kFullScreenParts[] = {S::REFRESH_RATE, S::FULL_SCREEN_PART_A, S::REFRESH_RATE_TEXT,
                                     S::FULL_SCREEN_PART_B, S::HIGH_QUALITY};

// Puts FakeApply in place of the real display change, so a test chooses through g_accept whether a
// mode is taken and reads from g_modes what was asked for. Both windows are filled by their OnOpen
// triggers from GAME.settings, so a test sets its starting values before Open.
class OptionsTest : public MenuTest
{
  protected:
    void RegisterTriggers() override { RegisterOptionsTriggers(); }
    void SetUp() override
    {
        MenuTest::SetUp();
        // Accepting is the default; a test for a refused mode clears the flag itself, usually
        // after opening the window.
        g_accept = true;
        g_modes.clear();
        // Saved before the overwrite, both for TearDown and for the test that puts the real
        // function back.
        saved_apply = OptionsApplyVideoMode;
        OptionsApplyVideoMode = FakeApply;
        Desc d;
        for (unsigned n : {S::MUSIC_VOLUME, S::SOUND_VOLUME, S::RESOLUTION, S::REFRESH_RATE})
            d.Put("SETINGS_POPUP", n, "slider");
        for (unsigned n : {S::RESOLUTION_TEXT, S::REFRESH_RATE_TEXT})
            d.Put("SETINGS_POPUP", n, "text");
        for (unsigned n : {S::HIGH_QUALITY, S::FULL_SCREEN, S::VSYNC})
            d.Put("SETINGS_POPUP", n, "check");
        d.Put("SETINGS_POPUP", S::APPLY, "button");
        d.attrs["SETINGS_POPUP"] = "OnOpen=\"InitSettings\"";
        d.Put("GAME_OPTIONS", slot::GAME_OPTIONS::MUSIC_VOLUME, "slider");
        d.Put("GAME_OPTIONS", slot::GAME_OPTIONS::SOUND_VOLUME, "slider");
        d.Put("GAME_OPTIONS", slot::GAME_OPTIONS::FULL_SCREEN, "check");
        d.attrs["GAME_OPTIONS"] = "OnOpen=\"InitInGameOptions\"";
        Load(d);
    }
    void TearDown() override
    {
        // Puts the real function back, so a later test outside this fixture does not reach
        // FakeApply.
        OptionsApplyVideoMode = saved_apply;
        MenuTest::TearDown();
    }
    // Moves a SETINGS_POPUP slider as the player would and runs its trigger.
    void Move(unsigned slot, float v, bool (*trigger)(void*, const char*))
    {
        ctrl_slider* s = As<ctrl_slider>(SETINGS_POPUP, slot);
        // A fatal assertion in a helper leaves just the helper: the test body goes on, with the
        // failure recorded.
        ASSERT_NE(s, nullptr);
        // The value is set before the trigger runs, because the trigger works from the slider's
        // new position.
        s->SetValue(v);
        trigger(s, nullptr);
    }
    // Clicks a SETINGS_POPUP check as the player would and runs its trigger.
    void Toggle(unsigned slot, bool (*trigger)(void*, const char*))
    {
        ctrl_check* c = As<ctrl_check>(SETINGS_POPUP, slot);
        ASSERT_NE(c, nullptr);
        // The check is flipped first for the same reason: the trigger has to see the state after
        // the click.
        c->SetValue(!c->checked);
        trigger(c, nullptr);
    }
    // Apply's visibility is the window's answer to whether the chosen mode differs from the stored
    // one.
    bool ApplyShown() const { return !Hidden(SETINGS_POPUP, S::APPLY); }
    bool (*saved_apply)(tSettings&) = nullptr;
};

} // namespace

TEST(OptionsModes, SliderPositionsToTableEntries)
{
    struct
    {
        float v;
        int w, h;
    } res_cases[] = {{0.0f, 640, 480}, {1.0f / 3.0f, 640, 480}, {0.34f, 800, 600},
                     {0.5f, 800, 600}, {0.67f, 1024, 768},      {1.0f, 1024, 768}};
    // Three sizes share the range in equal thirds, and a boundary belongs to the lower one: 1/3
    // still gives 640x480 while 0.34 gives 800x600. Both ends are in the table because 0 must give
    // the first entry and 1 must not run past the last.
    for (const auto& c : res_cases)
    {
        int w = 0, h = 0;
        ResolutionSize(ResolutionIndex(c.v), w, h);
        EXPECT_EQ(w, c.w) << c.v;
        EXPECT_EQ(h, c.h) << c.v;
    }
    struct
    {
        float v;
        int hz;
    } hz_cases[] = {{0.0f, 60},  {0.25f, 60}, {0.26f, 75},  {0.5f, 75},
                    {0.51f, 85}, {0.75f, 85}, {0.76f, 100}, {1.0f, 100}};
    // Four rates give quarters with the same boundary rule: 0.25 is still 60 Hz, 0.26 is 75 Hz.
    for (const auto& c : hz_cases)
        EXPECT_EQ(RefreshRateHz(RefreshRateIndex(c.v)), c.hz) << c.v;
}

TEST_F(OptionsTest, DefaultSettingsOpenWithApplyHidden)
{
    // These two are set to values other than the defaults, so the sliders must really be filled
    // from the settings.
    GAME.settings.Set(SETTING_SOUND_VOLUME, 0.3f);
    GAME.settings.Set(SETTING_MUSIC_VOLUME, 0.8f);
    Open("SETINGS_POPUP");
    EXPECT_FLOAT_EQ(As<ctrl_slider>(SETINGS_POPUP, S::SOUND_VOLUME)->value, 0.3f);
    EXPECT_FLOAT_EQ(As<ctrl_slider>(SETINGS_POPUP, S::MUSIC_VOLUME)->value, 0.8f);
    // The default size of 800x600 is the second of three, and 0.5 lies in the middle of its third.
    EXPECT_FLOAT_EQ(As<ctrl_slider>(SETINGS_POPUP, S::RESOLUTION)->value, 0.5f);
    EXPECT_FLOAT_EQ(As<ctrl_slider>(SETINGS_POPUP, S::REFRESH_RATE)->value, 0.0f);
    EXPECT_EQ(Line(SETINGS_POPUP, S::RESOLUTION_TEXT), "{800x600}");
    EXPECT_EQ(Line(SETINGS_POPUP, S::REFRESH_RATE_TEXT), "{60 Hz}");
    EXPECT_TRUE(As<ctrl_check>(SETINGS_POPUP, S::FULL_SCREEN)->checked);
    EXPECT_TRUE(As<ctrl_check>(SETINGS_POPUP, S::HIGH_QUALITY)->checked);
    EXPECT_TRUE(As<ctrl_check>(SETINGS_POPUP, S::VSYNC)->checked);
    for (unsigned n : {S::REFRESH_RATE, S::FULL_SCREEN_PART_A, S::REFRESH_RATE_TEXT, S::FULL_SCREEN_PART_B,
                       S::HIGH_QUALITY, S::VSYNC_LABEL, S::VSYNC})
        EXPECT_FALSE(Hidden(SETINGS_POPUP, n)) << n;
    EXPECT_FALSE(ApplyShown());
    // Volume steps are tenths, so 0.3 is step 3 and 0.8 is step 8. Opening the window has to store
    // them, since later moves are compared with them to decide on a sound.
    EXPECT_EQ(g_nLastSoundStep, 3);
    EXPECT_EQ(g_nLastMusicStep, 8);
    EXPECT_EQ(g_nLastRefreshStep, 0);
    // Checking for a change that is none keeps Apply hidden.
    CheckShowApply();
    EXPECT_FALSE(ApplyShown());
}

TEST_F(OptionsTest, InWindowModeOnlySizeAndModeCount)
{
    // Set before Open, because InitSettings reads it to decide which parts to hide.
    GAME.settings.Set(SETTING_FULLSCREEN, 0.0f);
    Open("SETINGS_POPUP");
    for (unsigned n : kFullScreenParts)
        EXPECT_TRUE(Hidden(SETINGS_POPUP, n)) << n;
    Move(S::REFRESH_RATE, 1.0f, ModifyRefreshRate);
    // The text follows the slider even though the rate does not count in window mode, so Apply
    // stays hidden.
    EXPECT_EQ(Line(SETINGS_POPUP, S::REFRESH_RATE_TEXT), "{100 Hz}");
    EXPECT_FALSE(ApplyShown());
    Toggle(S::HIGH_QUALITY, ToggleHighQuality);
    EXPECT_FALSE(ApplyShown());
    Move(S::RESOLUTION, 1.0f, ModifyResolution);
    EXPECT_TRUE(ApplyShown());
    // Going back to the stored size hides Apply again: it depends on a comparison with the
    // settings, not on whether a control was touched.
    Move(S::RESOLUTION, 0.5f, ModifyResolution);
    EXPECT_FALSE(ApplyShown());
    // Switching to full screen shows its parts, and the refresh rate and depth moved meanwhile count.
    Toggle(S::FULL_SCREEN, ToggleFullscreenWindowed);
    for (unsigned n : kFullScreenParts)
        EXPECT_FALSE(Hidden(SETINGS_POPUP, n)) << n;
    EXPECT_TRUE(ApplyShown());
}

TEST_F(OptionsTest, FullScreenRefreshAndDepthShowApply)
{
    Open("SETINGS_POPUP");
    // 0.3 lies in the second quarter, so the rate goes from 60 to 75 Hz, one step up.
    Move(S::REFRESH_RATE, 0.3f, ModifyRefreshRate);
    EXPECT_EQ(Line(SETINGS_POPUP, S::REFRESH_RATE_TEXT), "{75 Hz}");
    EXPECT_TRUE(ApplyShown());
    EXPECT_EQ(Sounds(), std::vector<std::string>({"UI_MENU_SLD_UP"}));
    // 0.1 is not the starting position of 0.0 but falls in the same quarter, so the rate is 60 Hz
    // again and nothing is left to apply.
    Move(S::REFRESH_RATE, 0.1f, ModifyRefreshRate);
    EXPECT_FALSE(ApplyShown());
    EXPECT_EQ(Sounds().back(), "UI_MENU_SLD_DOWN");
    // Clearing this check chooses the lower colour depth, which differs from the stored one; the
    // second click restores it.
    Toggle(S::HIGH_QUALITY, ToggleHighQuality);
    EXPECT_TRUE(ApplyShown());
    Toggle(S::HIGH_QUALITY, ToggleHighQuality);
    EXPECT_FALSE(ApplyShown());
}

TEST_F(OptionsTest, ResolutionSoundOnlyWhenTheSizeChanges)
{
    Open("SETINGS_POPUP");
    // 0.5 and 0.6 both lie in the middle third, so the size stays the same and no sound is played.
    Move(S::RESOLUTION, 0.6f, ModifyResolution);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(Line(SETINGS_POPUP, S::RESOLUTION_TEXT), "{800x600}");
    Move(S::RESOLUTION, 0.9f, ModifyResolution);
    EXPECT_EQ(Line(SETINGS_POPUP, S::RESOLUTION_TEXT), "{1024x768}");
    Move(S::RESOLUTION, 0.95f, ModifyResolution);
    Move(S::RESOLUTION, 0.1f, ModifyResolution);
    EXPECT_EQ(Line(SETINGS_POPUP, S::RESOLUTION_TEXT), "{640x480}");
    // Four moves but two sounds: 0.6 and 0.95 stay within their thirds, 0.9 goes up to 1024x768
    // and 0.1 goes down to 640x480.
    EXPECT_EQ(Sounds(), std::vector<std::string>({"UI_MENU_SLD_UP", "UI_MENU_SLD_DOWN"}));
}

TEST_F(OptionsTest, VolumeSlidersTakeEffectAtOnce)
{
    Open("SETINGS_POPUP");
    ctrl_slider* sound = As<ctrl_slider>(SETINGS_POPUP, S::SOUND_VOLUME);
    // From the default of 0.5 this is a move from step 5 to step 7, hence the upward sound.
    sound->SetValue(0.73f);
    EXPECT_TRUE(ModifySoundValue(sound, nullptr));
    EXPECT_FLOAT_EQ(GAME.settings.Get(SETTING_SOUND_VOLUME), 0.73f);
    ASSERT_EQ(Sounds(), std::vector<std::string>({"UI_MENU_SLD_UP"}));
    EXPECT_FLOAT_EQ(SoundVolumes().back(), 0.73f); // heard at the new volume
    sound->SetValue(0.71f);                        // the same step: silent
    ModifySoundValue(sound, nullptr);
    // No new sound, yet 0.71 has been stored, as the volume heard with the music slider below
    // shows.
    EXPECT_EQ(Sounds().size(), 1u);

    ctrl_slider* music = As<ctrl_slider>(SETINGS_POPUP, S::MUSIC_VOLUME);
    music->SetValue(0.2f);
    EXPECT_TRUE(ModifyMusicValue(music, nullptr));
    EXPECT_FLOAT_EQ(GAME.settings.Get(SETTING_MUSIC_VOLUME), 0.2f);
    EXPECT_EQ(Sounds().back(), "UI_MENU_SLD_DOWN");
    EXPECT_FLOAT_EQ(SoundVolumes().back(), 0.71f); // at the sound-effect volume

    // A sender that is not a slider changes nothing.
    EXPECT_TRUE(ModifySoundValue(GUI.FindWindowA("SETINGS_POPUP"), nullptr));
    // A null sender is accepted too: the trigger returns true and both volumes keep their last
    // values.
    EXPECT_TRUE(ModifyMusicValue(nullptr, nullptr));
    EXPECT_FLOAT_EQ(GAME.settings.Get(SETTING_SOUND_VOLUME), 0.71f);
    EXPECT_FLOAT_EQ(GAME.settings.Get(SETTING_MUSIC_VOLUME), 0.2f);
}

TEST_F(OptionsTest, ApplyTakesTheChosenMode)
{
    Open("SETINGS_POPUP");
    // The three choices give 1024x768 (0.9, last third), 85 Hz (0.6, third quarter) and depth 16
    // (check cleared).
    Move(S::RESOLUTION, 0.9f, ModifyResolution);
    Move(S::REFRESH_RATE, 0.6f, ModifyRefreshRate);
    Toggle(S::HIGH_QUALITY, ToggleHighQuality);
    EXPECT_TRUE(ApplyVideo(At(SETINGS_POPUP, S::APPLY), nullptr));
    ASSERT_EQ(g_modes.size(), 1u);
    // Refers into g_modes, so it must not be read after the second ApplyVideo below: that call
    // adds another mode, which may move the vector's elements.
    const tSettings& m = g_modes[0];
    EXPECT_EQ(m.Get(SETTING_FULLSCREEN), 1.0f);
    EXPECT_EQ(m.Get(SETTING_WIDTH), 1024.0f);
    EXPECT_EQ(m.Get(SETTING_HEIGHT), 768.0f);
    EXPECT_EQ(m.Get(SETTING_DEPTH), 16.0f);
    EXPECT_EQ(m.Get(SETTING_REFRESH), 85.0f);
    EXPECT_EQ(m.Get(SETTING_SOUND_VOLUME), 0.0f); // a fresh record: nothing else is set
    // A reference to the live settings, so the checks after the second ApplyVideo see the new
    // values.
    const tSettings& s = GAME.settings;
    EXPECT_EQ(s.Get(SETTING_WIDTH), 1024.0f);
    EXPECT_EQ(s.Get(SETTING_HEIGHT), 768.0f);
    EXPECT_EQ(s.Get(SETTING_DEPTH), 16.0f);
    EXPECT_EQ(s.Get(SETTING_REFRESH), 85.0f);
    // The slider positions are stored as they were left, not moved to the middle or edge of their
    // step.
    EXPECT_FLOAT_EQ(s.Get(SETTING_RESOLUTION_SLIDER), 0.9f);
    EXPECT_FLOAT_EQ(s.Get(SETTING_REFRESH_SLIDER), 0.6f);
    // The chosen mode is now the stored one, so there is nothing left to apply.
    EXPECT_FALSE(ApplyShown());

    // In window mode the depth and refresh rate stay as they were.
    Toggle(S::FULL_SCREEN, ToggleFullscreenWindowed);
    Move(S::RESOLUTION, 0.1f, ModifyResolution);
    // Would mean 60 Hz in full screen; the checks below expect 85 Hz and the slider position 0.6
    // to survive, as the rate is not taken over in window mode.
    Move(S::REFRESH_RATE, 0.0f, ModifyRefreshRate);
    EXPECT_TRUE(ApplyVideo(nullptr, nullptr));
    EXPECT_EQ(s.Get(SETTING_FULLSCREEN), 0.0f);
    EXPECT_EQ(s.Get(SETTING_WIDTH), 640.0f);
    EXPECT_EQ(s.Get(SETTING_REFRESH), 85.0f);
    EXPECT_EQ(s.Get(SETTING_DEPTH), 16.0f);
    EXPECT_FLOAT_EQ(s.Get(SETTING_REFRESH_SLIDER), 0.6f);
}

TEST_F(OptionsTest, RefusedModeChangesNoSettingAndResetsTheWindow)
{
    Open("SETINGS_POPUP");
    tSettings before;
    // Each setting is copied one by one, so the comparison after the refusal covers the whole
    // record and not just the video values.
    for (int i = 0; i < SETTINGS_COUNT; ++i)
        before.Set(i, GAME.settings.Get(i));
    g_accept = false;
    Move(S::RESOLUTION, 0.0f, ModifyResolution);
    Toggle(S::FULL_SCREEN, ToggleFullscreenWindowed);
    // Makes sure that there is a change to refuse; otherwise the checks below would hold without
    // the refusal doing anything.
    ASSERT_TRUE(ApplyShown());
    EXPECT_FALSE(ApplyVideo(nullptr, nullptr));
    for (int i = 0; i < SETTINGS_COUNT; ++i)
        EXPECT_EQ(GAME.settings.Get(i), before.Get(i)) << i;
    EXPECT_FALSE(ApplyShown());
    // The window is filled from the unchanged settings again, so its text, slider and check drop
    // the refused choice.
    EXPECT_EQ(Line(SETINGS_POPUP, S::RESOLUTION_TEXT), "{800x600}");
    EXPECT_FLOAT_EQ(As<ctrl_slider>(SETINGS_POPUP, S::RESOLUTION)->value, 0.5f);
    EXPECT_TRUE(As<ctrl_check>(SETINGS_POPUP, S::FULL_SCREEN)->checked);
    ASSERT_TRUE(h->Settle());
    EXPECT_EQ(h->Top(), "VIDEO_ERROR");
}

TEST_F(OptionsTest, WithoutADisplayTheRealModeChangeIsRefused)
{
    // Puts back the function saved in SetUp, so this test goes through the real mode change and
    // not FakeApply.
    OptionsApplyVideoMode = saved_apply;
    Open("SETINGS_POPUP");
    Move(S::RESOLUTION, 1.0f, ModifyResolution);
    EXPECT_FALSE(ApplyVideo(nullptr, nullptr));
    // 1024 was chosen, but a refused mode leaves the stored width as it was.
    EXPECT_EQ(GAME.settings.Get(SETTING_WIDTH), 800.0f);
}

TEST_F(OptionsTest, VerticalSyncSwitchesWithoutApply)
{
    Open("SETINGS_POPUP");
    // The check itself is not flipped beforehand: the trigger turns the stored setting over, from
    // 1 to 0 here.
    EXPECT_TRUE(ToggleVSync(At(SETINGS_POPUP, S::VSYNC), nullptr));
    EXPECT_EQ(GAME.settings.Get(SETTING_VSYNC), 0.0f);
    EXPECT_FALSE(ApplyShown());
    // Without a sender it still turns the setting over, which brings it back to 1.
    ToggleVSync(nullptr, nullptr);
    EXPECT_EQ(GAME.settings.Get(SETTING_VSYNC), 1.0f);
}

TEST_F(OptionsTest, InGameFullScreenSwitch)
{
    GAME.settings.Set(SETTING_MUSIC_VOLUME, 0.4f);
    Open("GAME_OPTIONS");
    EXPECT_FLOAT_EQ(As<ctrl_slider>(GAME_OPTIONS, slot::GAME_OPTIONS::MUSIC_VOLUME)->value, 0.4f);
    // Not set by this test, so the slider shows the default sound volume.
    EXPECT_FLOAT_EQ(As<ctrl_slider>(GAME_OPTIONS, slot::GAME_OPTIONS::SOUND_VOLUME)->value, 0.5f);
    ctrl_check* full = As<ctrl_check>(GAME_OPTIONS, slot::GAME_OPTIONS::FULL_SCREEN);
    ASSERT_TRUE(full->checked);
    // The player clears the check: window mode at the stored size.
    full->SetValue(false);
    EXPECT_TRUE(ToggleInGameFullscreenWindowed(full, nullptr));
    ASSERT_EQ(g_modes.size(), 1u);
    // One press applies at once, with the stored size and the refresh rate of 60 Hz in the request
    // even in window mode.
    EXPECT_EQ(g_modes[0].Get(SETTING_FULLSCREEN), 0.0f);
    EXPECT_EQ(g_modes[0].Get(SETTING_WIDTH), 800.0f);
    EXPECT_EQ(g_modes[0].Get(SETTING_REFRESH), 60.0f);
    EXPECT_EQ(GAME.settings.Get(SETTING_FULLSCREEN), 0.0f);
    EXPECT_TRUE(alerts.boxes.empty());
    // Refused: the box, the check back, the setting unchanged.
    g_accept = false;
    full->SetValue(true);
    EXPECT_FALSE(ToggleInGameFullscreenWindowed(full, nullptr));
    // The stored setting is still window mode, so the check has to return to cleared to agree with
    // it.
    EXPECT_FALSE(full->checked);
    EXPECT_EQ(GAME.settings.Get(SETTING_FULLSCREEN), 0.0f);
    // A refusal in this window is told by an alert box, while the options window opens
    // VIDEO_ERROR.
    EXPECT_EQ(alerts.boxes, std::vector<std::string>({"ERROR!: NOT SUPPORTED!"}));
}
