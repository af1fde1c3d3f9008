// Group-play set-up: choosing the selected profile's two opponents (GROUP_PLAY_POPUP and its two
// drop-downs), and the triggers of PLAYER_SELECTION_POPUP.
#pragma once

// True while a new profile is being created from a drop-down's "ADD NEW PLAYER" line.
extern bool g_bNewPlayer;
// The difficulty keywords (computer-player parameter 6 = 0, 1, 2).
extern const char* const ComputerTypesStr[3];

// Registers the group set-up triggers in GUI's trigger table.
void LoadGroupSetupTriggers();
// Number of triggers LoadGroupSetupTriggers registers.
unsigned GroupSetupTriggerCount();

// Triggers (sender, parameter text); all return true unless said.
bool SetMultiplayerWindow(void* sender, const char* name);
bool InitGroupPlay(void* sender, const char* unused);
// Open the drop-downs; the opening's result.
bool OpenSelectYellowPlayer(void* sender, const char* unused);
bool OpenSelectBluePlayer(void* sender, const char* unused);
bool InitGroupPlayDropDownYellow(void* sender, const char* unused);
bool InitGroupPlayDropDownBlue(void* sender, const char* unused);
// choice: a difficulty keyword or a 1-based line of the drop-down.
bool SelectYellowPlayer(void* sender, const char* choice);
bool SelectBluePlayer(void* sender, const char* choice);
bool CloseGroupWindow(void* sender, const char* unused);
bool SelectPlayerType(void* sender, const char* seat);
bool SelectMultiPlayer(void* sender, const char* unused);
bool InitPlayerSelection(void* sender, const char* unused);
bool PlayerSelectionEnd2(void* sender, const char* unused);
bool ShowPlayerDetails2(void* sender, const char* slot);
bool OnExitPlayerSelection(void* sender, const char* unused);
