// The options windows' triggers.
#include "game/ui/screens/menu/OptionsTriggers.h"

#include <cstdio>
#include <cstring>

#include "engine/GUI.h"
#include "engine/Video.h"
#include "engine/ctrl_slider.h"
#include "engine/ctrl_text.h"
#include "game/profile/Game.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/ui/screens/menu/MenuCommon.h"
#include "sound/Audio.h"

// Keeps the two options windows in step with GAME.settings. The Init triggers copy settings into
// the controls; volume and vertical sync changes take effect at once, while the popup's display
// mode waits in its controls until ApplyVideo reads them. Both display paths build a separate
// tSettings, send it through OptionsApplyVideoMode and write to the game's record only on success.
// The globals below remember the last slider positions, so that a sound plays only when a slider
// crosses into another step.
int g_nLastSoundStep = 0;
int g_nLastMusicStep = 0;
int g_nLastRefreshStep = 0;
// Holds the resolution label last shown, braces included; ModifyResolution compares new labels
// with it to notice a change.
char g_sLastResolution[64] = "";
// Slider position at the last label change, not at the last movement; it tells whether the next
// change went up or down.
float g_fLastRes = 0.0f;

namespace
{
// The offered display sizes, each (height, width).
const int res[3][2] = {{480, 640}, {600, 800}, {768, 1024}};
// The offered refresh rates in Hz.
const int freq[4] = {60, 75, 85, 100};

// The default display change: the record's settings 2 to 6 on the display.
bool ApplyOnDisplay(tSettings& mode)
{
    return mode.ApplyVideoSettings();
}

// The value of a track control at a slot (0 when the slot holds none).
float TrackValue(void** record, unsigned n)
{
    ctrl_track* t = SlotAs<ctrl_track>(record, n);
    return t ? t->value : 0.0f;
}

// Sets the value of a track control at a slot.
void SetTrack(void** record, unsigned n, float v)
{
    if (ctrl_track* t = SlotAs<ctrl_track>(record, n)) t->SetValue(v);
}

// Whether the check control at a slot is set (false when the slot holds none).
bool Checked(void** record, unsigned n)
{
    ctrl_check* c = SlotAs<ctrl_check>(record, n);
    return c && c->checked;
}

// Sets the check control at a slot.
void SetCheck(void** record, unsigned n, bool on)
{
    if (ctrl_check* c = SlotAs<ctrl_check>(record, n)) c->SetValue(on);
}

// The sender's value when it is a slider or scroll of the GUI; false when it is none.
bool SenderValue(void* sender, float& v)
{
    // The cast gives null both for a null control and for a control of another kind, so one test
    // covers a missing sender too.
    ctrl_track* t = dynamic_cast<ctrl_track*>(MenuSenderControl(sender));
    if (!t) return false;
    v = t->value;
    return true;
}

// The slider sound for a new step against the remembered one (nothing when equal), at a volume.
void SliderSound(int step, int last, float volume)
{
    // Equal steps stay silent, which keeps a slow drag from repeating the sound at every small
    // movement.
    if (step > last)
        MenuPlaySound("UI_MENU_SLD_UP", volume);
    else if (step < last)
        MenuPlaySound("UI_MENU_SLD_DOWN", volume);
}

// The full-screen-only parts of SETINGS_POPUP shown or hidden.
void ShowFullscreenParts(bool show)
{
    for (unsigned n : {slot::SETINGS_POPUP::FULL_SCREEN_PART_B, slot::SETINGS_POPUP::HIGH_QUALITY,
                       slot::SETINGS_POPUP::FULL_SCREEN_PART_A, slot::SETINGS_POPUP::REFRESH_RATE_TEXT,
                       slot::SETINGS_POPUP::REFRESH_RATE})
        ShowSlot(SETINGS_POPUP, n, show);
}

// The options triggers, under their registered names.
const tMenuTrigger kOptionsTriggers[] = {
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
};
} // namespace

// Both ApplyVideo and ToggleInGameFullscreenWindowed call through this pointer without a null
// test, so a replacement must be a real function.
bool (*OptionsApplyVideoMode)(tSettings& mode) = ApplyOnDisplay;

void RegisterOptionsTriggers()
{
    RegisterMenuTable(kOptionsTriggers, sizeof kOptionsTriggers / sizeof kOptionsTriggers[0]);
}

unsigned OptionsTriggerCount()
{
    return sizeof kOptionsTriggers / sizeof kOptionsTriggers[0];
}

int ResolutionIndex(float slider)
{
    // Splits the slider into thirds. The small offset puts a position on a boundary into the lower
    // entry: 0.5 gives 1.4997 and so index 1, and 1.0 gives 2.9997 and so index 2. Values outside
    // 0 to 1 are clamped on the next line.
    int i = (int)((slider - 0.0001f) * 3.0f);
    return i < 0 ? 0 : i > 2 ? 2 : i;
}

int RefreshRateIndex(float slider)
{
    // The same split in quarters: 0.5 gives 1.9996 and so index 1, which is 75 Hz, and 1.0 gives
    // index 3, which is 100 Hz.
    int i = (int)((slider - 0.0001f) * 4.0f);
    return i < 0 ? 0 : i > 3 ? 3 : i;
}

void ResolutionSize(int index, int& width, int& height)
{
    index = index < 0 ? 0 : index > 2 ? 2 : index;
    // The table stores the height first, so index 2 yields width 1024 and height 768.
    height = res[index][0];
    width = res[index][1];
}

int RefreshRateHz(int index)
{
    index = index < 0 ? 0 : index > 3 ? 3 : index;
    return freq[index];
}

void CheckShowApply()
{
    // Apply is shown first and hidden again at the end only if nothing differs, so it stays
    // visible on every mismatch.
    ShowSlot(SETINGS_POPUP, slot::SETINGS_POPUP::APPLY, true);
    const tSettings& s = GAME.settings;
    bool full = Checked(SETINGS_POPUP, slot::SETINGS_POPUP::FULL_SCREEN);
    int w = 0, h = 0;
    ResolutionSize(ResolutionIndex(TrackValue(SETINGS_POPUP, slot::SETINGS_POPUP::RESOLUTION)), w, h);
    // The chosen size comes from the table, not from the raw slider, so moving the slider within
    // one third does not count as a change. A stored size that is not in the table never matches,
    // and Apply then stays visible.
    bool same = full == (s.Get(SETTING_FULLSCREEN) != 0.0f) && w == (int)s.Get(SETTING_WIDTH) &&
                h == (int)s.Get(SETTING_HEIGHT);
    // In window mode the refresh rate and the colour depth do not count.
    if (same && full)
        same =
            RefreshRateHz(RefreshRateIndex(TrackValue(SETINGS_POPUP, slot::SETINGS_POPUP::REFRESH_RATE))) ==
                (int)s.Get(SETTING_REFRESH) &&
            Checked(SETINGS_POPUP, slot::SETINGS_POPUP::HIGH_QUALITY) == (s.Get(SETTING_DEPTH) == 32.0f);
    if (same) ShowSlot(SETINGS_POPUP, slot::SETINGS_POPUP::APPLY, false);
}

bool InitSettings(void*, const char*)
{
    const tSettings& s = GAME.settings;
    // The controls are about to match the settings, so there is nothing to apply.
    ShowSlot(SETINGS_POPUP, slot::SETINGS_POPUP::APPLY, false);
    SetTrack(SETINGS_POPUP, slot::SETINGS_POPUP::SOUND_VOLUME, s.Get(SETTING_SOUND_VOLUME));
    SetTrack(SETINGS_POPUP, slot::SETINGS_POPUP::MUSIC_VOLUME, s.Get(SETTING_MUSIC_VOLUME));
    SetCheck(SETINGS_POPUP, slot::SETINGS_POPUP::FULL_SCREEN, s.Get(SETTING_FULLSCREEN) != 0.0f);
    SetCheck(SETINGS_POPUP, slot::SETINGS_POPUP::HIGH_QUALITY, s.Get(SETTING_DEPTH) == 32.0f);
    SetTrack(SETINGS_POPUP, slot::SETINGS_POPUP::RESOLUTION, s.Get(SETTING_RESOLUTION_SLIDER));
    SetTrack(SETINGS_POPUP, slot::SETINGS_POPUP::REFRESH_RATE, s.Get(SETTING_REFRESH_SLIDER));

    // The remembered steps must use the same factors as the Modify triggers, 4 for refresh and 10
    // for volumes; otherwise the first movement would be compared on another scale. A volume of
    // 0.75 gives step 7.
    g_nLastRefreshStep = (int)(s.Get(SETTING_REFRESH_SLIDER) * 4.0f);
    g_nLastSoundStep = (int)(s.Get(SETTING_SOUND_VOLUME) * 10.0f);
    g_nLastMusicStep = (int)(s.Get(SETTING_MUSIC_VOLUME) * 10.0f);

    char line[64];
    // Prints the floats without decimals, for example {1024x768}. ModifyResolution must produce
    // exactly the same text for the same size, or its comparison would report a change that did
    // not happen.
    std::snprintf(line, sizeof line, "{%0.fx%0.f}", s.Get(SETTING_WIDTH), s.Get(SETTING_HEIGHT));
    SetSlotText(SETINGS_POPUP, slot::SETINGS_POPUP::RESOLUTION_TEXT, line);
    std::snprintf(g_sLastResolution, sizeof g_sLastResolution, "%s", line);
    g_fLastRes = s.Get(SETTING_RESOLUTION_SLIDER);
    std::snprintf(line, sizeof line, "{%0.f Hz}", s.Get(SETTING_REFRESH));
    SetSlotText(SETINGS_POPUP, slot::SETINGS_POPUP::REFRESH_RATE_TEXT, line);

    ShowFullscreenParts(s.Get(SETTING_FULLSCREEN) != 0.0f);
    ShowSlot(SETINGS_POPUP, slot::SETINGS_POPUP::VSYNC_LABEL, true);
    ShowSlot(SETINGS_POPUP, slot::SETINGS_POPUP::VSYNC, true);
    SetCheck(SETINGS_POPUP, slot::SETINGS_POPUP::VSYNC, s.Get(SETTING_VSYNC) != 0.0f);
    return true;
}

bool ModifySoundValue(void* sender, const char*)
{
    float v = 0.0f;
    // Any other sender leaves the settings and the remembered step untouched. Reading the sender
    // instead of a fixed slot lets one trigger serve sliders in different windows.
    if (!SenderValue(sender, v)) return true;
    GAME.settings.Set(SETTING_SOUND_VOLUME, v);
    AUDIO.SetVolumeToExistingSounds(v, GAME.music);
    int step = (int)(v * 10.0f);
    // The click is played at the new volume, so the user hears the level just chosen. Moving from
    // 0.42 to 0.47 stays in step 4 and is silent; going on to 0.55 reaches step 5 and plays the up
    // sound.
    SliderSound(step, g_nLastSoundStep, v);
    g_nLastSoundStep = step;
    return true;
}

bool ModifyMusicValue(void* sender, const char*)
{
    float v = 0.0f;
    if (!SenderValue(sender, v)) return true;
    int step = (int)(10.0f * v);
    // The click uses the sound-effect volume, because the music slider does not govern effects.
    SliderSound(step, g_nLastMusicStep, GAME.settings.Get(SETTING_SOUND_VOLUME));
    GAME.settings.Set(SETTING_MUSIC_VOLUME, v);
    // The music pointer is used only when it is set and the sound manager confirms it; the setting
    // is stored either way.
    if (GAME.music && AUDIO.ValidateSound(GAME.music)) GAME.music->SetVolume(v);
    g_nLastMusicStep = step;
    return true;
}

bool ToggleVSync(void*, const char*)
{
    tSettings& s = GAME.settings;
    // Flips the stored setting without reading the check control. The two agree because
    // InitSettings sets the check from this same setting. No Apply is involved.
    s.Set(SETTING_VSYNC, s.Get(SETTING_VSYNC) != 0.0f ? 0.0f : 1.0f);
    VIDEO.SetVSync(s.Get(SETTING_VSYNC) != 0.0f);
    return true;
}

bool ToggleHighQuality(void*, const char*)
{
    CheckShowApply();
    return true;
}

bool ToggleFullscreenWindowed(void*, const char*)
{
    // Only the window changes here; the display keeps its mode until ApplyVideo runs.
    ShowFullscreenParts(Checked(SETINGS_POPUP, slot::SETINGS_POPUP::FULL_SCREEN));
    CheckShowApply();
    return true;
}

bool ModifyResolution(void*, const char*)
{
    float v = TrackValue(SETINGS_POPUP, slot::SETINGS_POPUP::RESOLUTION);
    int w = 0, h = 0;
    ResolutionSize(ResolutionIndex(v), w, h);
    char line[64];
    std::snprintf(line, sizeof line, "{%ix%i}", w, h);
    SetSlotText(SETINGS_POPUP, slot::SETINGS_POPUP::RESOLUTION_TEXT, line);
    // The label changes only when the slider enters another third, so this test limits the sound
    // to real changes of size. Direction is judged against the position at the previous change.
    if (std::strcmp(line, g_sLastResolution) != 0)
    {
        std::snprintf(g_sLastResolution, sizeof g_sLastResolution, "%s", line);
        MenuPlayEffect(v > g_fLastRes ? "UI_MENU_SLD_UP" : "UI_MENU_SLD_DOWN");
        g_fLastRes = v;
    }
    CheckShowApply();
    return true;
}

bool ModifyRefreshRate(void* sender, const char*)
{
    float v = 0.0f;
    // The sender matters only for the sound. The label and the Apply check below read the slider's
    // slot, so they are updated even without a slider as sender.
    if (SenderValue(sender, v))
    {
        int step = (int)(v * 4.0f);
        SliderSound(step, g_nLastRefreshStep, GAME.settings.Get(SETTING_SOUND_VOLUME));
        g_nLastRefreshStep = step;
    }
    char line[64];
    std::snprintf(
        line, sizeof line, "{%i Hz}",
        RefreshRateHz(RefreshRateIndex(TrackValue(SETINGS_POPUP, slot::SETINGS_POPUP::REFRESH_RATE))));
    SetSlotText(SETINGS_POPUP, slot::SETINGS_POPUP::REFRESH_RATE_TEXT, line);
    CheckShowApply();
    return true;
}

bool ApplyVideo(void*, const char*)
{
    float res_slider = TrackValue(SETINGS_POPUP, slot::SETINGS_POPUP::RESOLUTION);
    float hz_slider = TrackValue(SETINGS_POPUP, slot::SETINGS_POPUP::REFRESH_RATE);
    bool full = Checked(SETINGS_POPUP, slot::SETINGS_POPUP::FULL_SCREEN);
    int w = 0, h = 0;
    ResolutionSize(ResolutionIndex(res_slider), w, h);
    float depth = Checked(SETINGS_POPUP, slot::SETINGS_POPUP::HIGH_QUALITY) ? 32.0f : 16.0f;
    float hz = (float)RefreshRateHz(RefreshRateIndex(hz_slider));

    // The candidate mode lives in its own record, so a refusal leaves GAME.settings describing the
    // mode before the attempt.
    tSettings mode;
    mode.Set(SETTING_FULLSCREEN, full ? 1.0f : 0.0f);
    mode.Set(SETTING_WIDTH, (float)w);
    mode.Set(SETTING_HEIGHT, (float)h);
    mode.Set(SETTING_DEPTH, depth);
    mode.Set(SETTING_REFRESH, hz);
    if (!OptionsApplyVideoMode(mode))
    {
        GUI.OpenWindow("VIDEO_ERROR");
        // The settings are still unchanged at this point, so refilling the controls from them
        // discards the refused choice and hides Apply.
        InitSettings(nullptr, nullptr);
        return false;
    }
    tSettings& s = GAME.settings;
    s.Set(SETTING_FULLSCREEN, full ? 1.0f : 0.0f);
    // The raw slider position is kept beside the size, so that InitSettings can put the slider
    // back exactly where the user left it.
    s.Set(SETTING_RESOLUTION_SLIDER, res_slider);
    s.Set(SETTING_WIDTH, (float)w);
    s.Set(SETTING_HEIGHT, (float)h);
    // In window mode the colour depth and refresh controls are hidden, so their values are not
    // stored and the earlier full-screen choices survive. CheckShowApply ignores the same two
    // values in window mode.
    if (full)
    {
        s.Set(SETTING_DEPTH, depth);
        s.Set(SETTING_REFRESH_SLIDER, hz_slider);
        s.Set(SETTING_REFRESH, hz);
    }
    ShowSlot(SETINGS_POPUP, slot::SETINGS_POPUP::APPLY, false);
    return true;
}

bool InitInGameOptions(void*, const char*)
{
    const tSettings& s = GAME.settings;
    SetTrack(GAME_OPTIONS, slot::GAME_OPTIONS::MUSIC_VOLUME, s.Get(SETTING_MUSIC_VOLUME));
    SetTrack(GAME_OPTIONS, slot::GAME_OPTIONS::SOUND_VOLUME, s.Get(SETTING_SOUND_VOLUME));
    SetCheck(GAME_OPTIONS, slot::GAME_OPTIONS::FULL_SCREEN, s.Get(SETTING_FULLSCREEN) != 0.0f);
    return true;
}

bool ToggleInGameFullscreenWindowed(void*, const char*)
{
    bool full = Checked(GAME_OPTIONS, slot::GAME_OPTIONS::FULL_SCREEN);
    tSettings mode;
    mode.Set(SETTING_FULLSCREEN, full ? 1.0f : 0.0f);
    // Copies the rest of the current mode, so only the full-screen flag differs. The loop relies
    // on width, height, depth and refresh rate having consecutive setting numbers.
    for (int i = SETTING_WIDTH; i <= SETTING_REFRESH; ++i)
        mode.Set(i, GAME.settings.Get(i));
    if (!OptionsApplyVideoMode(mode))
    {
        MenuErrorBox("NOT SUPPORTED!");
        // The user's click has already changed the check, so it is turned back to match the mode
        // that stays in force.
        SetCheck(GAME_OPTIONS, slot::GAME_OPTIONS::FULL_SCREEN, !full);
        return false;
    }
    // Only this flag needs storing, since the other values were copied from the game's settings.
    GAME.settings.Set(SETTING_FULLSCREEN, mode.Get(SETTING_FULLSCREEN));
    return true;
}
