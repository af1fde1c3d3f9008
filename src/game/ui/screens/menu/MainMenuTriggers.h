// The main menu's triggers: filling MAIN_MENU from the selected profile, the buttons that start a
// single-player or group game or open the profile list and the calendar, and the test window.
#pragma once

class tQuandrixPlayer;

// Registers the main-menu triggers in the GUI's trigger table (before the GUI description is read).
void RegisterMainMenuTriggers();
// Number of triggers RegisterMainMenuTriggers registers.
unsigned MainMenuTriggerCount();

// What starts a game: by default the running game's SetState with the start state (1 single player,
// 2 group play, 3 mixed play, 4 against the computer). Replaceable (tests).
extern void (*MenuStartGame)(int state);
// The start state for the selected profile and its two opponents (0 when an opponent is missing).
int MultiPlayerStartState(const tQuandrixPlayer* profile);

// Triggers (sender, parameter text); all return true unless said.
bool InitMainMenu(void* sender, const char* unused);
bool OnPressPlayersProfile(void* sender, const char* unused);
bool OnPressClueOfTheDay(void* sender, const char* unused);
bool StartSinglePlayer(void* sender, const char* unused);
// True when a game starts; false (an error shown) without a profile or an opponent.
bool StartMultiPlayer(void* sender, const char* unused);
// The group-play window's Play button: false when an opponent is missing or the game starts at
// once (two computer opponents); else the change to the multiplayer instructions' result.
bool ButPlayGourpPlay(void* sender, const char* unused);
bool OpenTestScreen(void* sender, const char* unused);

// Operations nothing registers or calls, kept for the menu's completeness.
// Reads the selected profile; true.
bool MultiPlayerInstructions(void* sender, const char* unused);
// True, no effect.
bool CloseGroupPlayDropDownBlue(void* sender, const char* unused);
bool CloseGroupPlayDropDownYellow(void* sender, const char* unused);
// Replaces the top window with ENTER_YOUR_NAME; true.
bool OpenEnterName(void* sender, const char* unused);
// A nameless plain look of a sex: name "NO_NAME", skeleton 0, every part skin 0 and texture 0.
void InitSexPlayers(tQuandrixPlayer* player, int sex);
