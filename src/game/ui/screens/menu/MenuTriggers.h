// The menu side's triggers: screen and window changes, sounds and music, quitting, the intro logo
// sequence, the menu screen and the main menu's exit popup; and their registration.
#pragma once

// Window to return to when the profile editor or the new-player dialog ends (at most 63 characters).
extern char WindowAfterEditPlayer[64];
// The last parameter of SetMultiplayerWindow; "PLAY_COMPUTER" marks a game against the computer.
extern char MultiplayerWindow[64];

// Registers the menu triggers in GUI's trigger table (before the GUI description is read).
void LoadMenuTriggers();
// Number of menu triggers LoadMenuTriggers registers.
unsigned MenuTriggerCount();

// Generic triggers (sender, parameter text); all return true.
bool ChangeScreen(void* sender, const char* screen_name);
bool ChangeWindow(void* sender, const char* window_name);
bool OpenWindow(void* sender, const char* window_name);
bool CloseWindow(void* sender, const char* unused);
bool SetActiveControl(void* sender, const char* control_name);
bool QuitGame(void* sender, const char* unused);
bool MusicFadeOut(void* sender, const char* unused);
// Registered as "PlaySound": the sound once at the sound-effect volume.
bool PlaySoundA(void* sender, const char* sound_name);
// The music looped at the music volume.
bool PlayMusic(void* sender, const char* music_name);
bool StopSounds(void* sender, const char* unused);
bool LoadGameData(void* sender, const char* unused);
// The intro's music, played once.
bool OnOpenIntroQuandrix(void* sender, const char* music_name);

// Intro: end of the first logo screen, end of the second.
bool ExitNVO(void* sender, const char* unused);
bool ExitQuandrixLogo(void* sender, const char* unused);

// The menu screen opens: avatar animations; MAIN_MENU, or ENTER_YOUR_NAME without a human profile.
bool InitMenuScreen(void* sender, const char* unused);
// The exit popup's handshake.
bool EnableCloseExitMainMenu(void* sender, const char* unused);
bool EnableOpenExitMainMenu(void* sender, const char* unused);
bool OpenExitMainMenu(void* sender, const char* unused);
bool CloseExitMainMenuWindow(void* sender, const char* unused);
