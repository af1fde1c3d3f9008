// The options windows: SETINGS_POPUP from the main menu (volumes, vertical sync, and a display mode
// applied with Apply) and the in-game GAME_OPTIONS (volumes and the full-screen switch).
#pragma once

class tSettings;

// Registers the options triggers in the GUI's trigger table (before the GUI description is read).
void RegisterOptionsTriggers();
// Number of triggers RegisterOptionsTriggers registers.
unsigned OptionsTriggerCount();

// What the last volume, refresh and resolution changes were; they choose the slider sounds.
extern int g_nLastSoundStep;
extern int g_nLastMusicStep;
extern int g_nLastRefreshStep;
extern char g_sLastResolution[64];
extern float g_fLastRes;

// Table index of a resolution slider position (0 to 2).
int ResolutionIndex(float slider);
// Table index of a refresh slider position (0 to 3).
int RefreshRateIndex(float slider);
// Width and height of a resolution index (0 to 2; others are clamped).
void ResolutionSize(int index, int& width, int& height);
// Refresh rate in Hz of a refresh index (0 to 3; others are clamped).
int RefreshRateHz(int index);

// Sets a display mode record (settings 2 to 6) on the display; true when the display took it. The
// game's own record is untouched. Replaceable (tests, a display without modes).
extern bool (*OptionsApplyVideoMode)(tSettings& mode);

// Shows Apply exactly when the window's controls describe another mode than the current one.
void CheckShowApply();

// SETINGS_POPUP opens (and a failed apply is undone): every control from the game's settings.
bool InitSettings(void* sender, const char* unused);
// A sound-volume slider moved (the sender): the volume of every live sound but the music.
bool ModifySoundValue(void* sender, const char* unused);
// A music-volume slider moved (the sender): the music's volume.
bool ModifyMusicValue(void* sender, const char* unused);
// The full-screen check: shows or hides the full-screen-only parts.
bool ToggleFullscreenWindowed(void* sender, const char* unused);
// The 32-bit colour check.
bool ToggleHighQuality(void* sender, const char* unused);
// Vertical sync on or off at once.
bool ToggleVSync(void* sender, const char* unused);
// The resolution slider moved.
bool ModifyResolution(void* sender, const char* unused);
// The refresh slider moved (the sender).
bool ModifyRefreshRate(void* sender, const char* unused);
// Apply: sets the chosen mode; false (VIDEO_ERROR, controls reset) when the display refuses it.
bool ApplyVideo(void* sender, const char* unused);
// The in-game full-screen check: switches at once; false ("NOT SUPPORTED!") when refused.
bool ToggleInGameFullscreenWindowed(void* sender, const char* unused);
// GAME_OPTIONS opens: volumes and the full-screen check from the settings.
bool InitInGameOptions(void* sender, const char* unused);
