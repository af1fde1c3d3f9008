// The profile windows: the profile list PLAYER_PROFILES_POPUP (browse the human and computer
// profiles, details and latest trophies, select, edit, delete), the first-start ENTER_YOUR_NAME, the
// group-play NEW_PLAYER, their name errors, DELETE_PLAYER_POPUP and CREATE_TWO_PLAYERS_ERROR.
#pragma once

struct tPlayerHighScore;
class tQuandrixPlayer;

// Registers the profile triggers in the GUI's trigger table (before the GUI description is read).
void RegisterProfileTriggers();
// Number of triggers RegisterProfileTriggers registers.
unsigned ProfileTriggerCount();

// Fills the profile list (mode "0", PLAYER_PROFILES_POPUP) or the player selection (mode "1",
// PLAYER_SELECTION_POPUP) from a list (0 humans, 1 computer players, -1 the default list), leaving
// out up to three profiles (null leaves out nothing); at most ten are shown.
void EnablePlayers(int list, tQuandrixPlayer* exclude1, tQuandrixPlayer* exclude2, tQuandrixPlayer* exclude3,
                   const char* mode);
// Shows a profile's three latest trophies in PLAYER_PROFILES_POPUP (null: nothing).
void PlayerProfileRecentTropies(tQuandrixPlayer* profile);
// Hides (true) or shows (false) the profile details texts.
void DisableDetailsText(bool hide);
// Writes a profile's figures into PLAYER_DETAILS_TEXT slots 1-6 (winnings "$1,234", Zaruz Udidiza,
// percent right, play time "05:03", wins, sweeps); the one routine of the profile list and the player
// selection. Null writes nothing.
void FillPlayerDetails(tQuandrixPlayer* profile);
// Shows a profile's details (winnings, Zaruz Udidiza, percent right, play time, wins, sweeps) in
// PLAYER_DETAILS_TEXT and its latest trophies; null hides them.
void ShowProfileDetails(tQuandrixPlayer* profile);
// The play time of a number of minutes as "05:03" (in a buffer the next call overwrites).
const char* ProfilePlayTime(float minutes);
// True when a human or a computer profile has exactly this name (null matches nothing).
bool CheckForSameName(const char* name);
// A plain look: the sex (unless 2), the name (when given), skeleton 0, every part skin 0 texture 1.
void InitPlayer(tQuandrixPlayer* player, int sex, const char* name);
// Corrects both high-score tables for the removal of human profile i.
void RefreshHighScore(int i);
// Renumbers one high-score table (null: the table of kind) for the removal of human profile i.
void RefreshIndex(tPlayerHighScore* table, int kind, int i);
// The profile of the selected radio of the profile list, or null when none is selected or its avatar
// shows no profile.
tQuandrixPlayer* SelectedProfileOfList();

// Triggers (sender, parameter text); all return true unless said.
bool SetWindowAfterEdit(void* sender, const char* window);
bool InitPlayerProfile(void* sender, const char* unused);
bool ShowPlayerDetails1(void* sender, const char* slot);
bool PlayerSelectionEnd1(void* sender, const char* unused);
bool ChangePlayers(void* sender, const char* unused);
// False when the name is empty or taken (an error window opens).
bool CreatePlayer(void* sender, const char* kind);
// The window change's result.
bool PressEditProfile(void* sender, const char* which);
bool PressDeletePlayer(void* sender, const char* unused);
bool CancelCreate(void* sender, const char* unused);
// False unless the selected radio shows a computer profile.
bool VerifyIfAi(void* sender, const char* unused);
bool ExitPlayerProfile(void* sender, const char* unused);
bool CapitalizeNameNew(void* sender, const char* unused);
bool CapitalizeNameInit(void* sender, const char* unused);
// The window change's result.
bool DeletePlayer(void* sender, const char* unused);
bool InitTwoPlayersError(void* sender, const char* unused);
bool InitEnterName(void* sender, const char* unused);
// Always false.
bool ForceActiveEdit(void* sender, const char* unused);
// Only checks the first-start name: false when it is empty or taken by a human or a computer profile
// (NAME_ERROR opens with the reason); true otherwise, changing no window.
bool FinishEnterName(void* sender, const char* unused);
