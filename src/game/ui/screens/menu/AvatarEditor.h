// The avatar editor (window CREATE_EDIT_PROFILE): gender, skin and hair colour, hair style, clothing,
// face hair and glasses of the editor's temporary looks, and a random look on request.
#pragma once

class tQuandrixPlayer;

// Hair, clothing and face-hair slider steps when each slider last moved (they choose the slider sound).
extern int g_nLastHairStep;
extern int g_nLastClothStep;
extern int g_nLastFaceHairStep;

// Registers the avatar editor's triggers in GUI's trigger table (before the GUI description is read).
void LoadAvatarEditorTriggers();
// Number of triggers LoadAvatarEditorTriggers registers.
unsigned AvatarEditorTriggerCount();

// A random look for the look's own sex (hair, colours, clothing, glasses; face hair for a man).
void RandomizePlayer(tQuandrixPlayer* look);
// The temporary the editor shows: the one of the chosen gender (set by ChangeGender, else the
// temporary the editor's avatar shows, else the one of the edited profile's sex); null without
// temporaries.
tQuandrixPlayer* EditorShownPlayer();
// Makes temporary sex (0 male, 1 female) the shown one (also for the profile editor's start).
void SetEditorShownSex(int sex);

// Triggers (sender, parameter text); all return true except FinishCreateEditPlayer (the window
// change's result).
bool InitCreateEditProfile(void* sender, const char* unused);
bool ChangeGender(void* sender, const char* gender);
bool ChangeSkinColor(void* sender, const char* colour);
bool ChangeHairColor(void* sender, const char* colour);
bool ChangeEyeColor(void* sender, const char* colour);
bool ChangeHairStyle(void* sender, const char* unused);
bool ChangeClothingStyle(void* sender, const char* unused);
bool ChangeFaceHair(void* sender, const char* unused);
bool ToggleGlasses(void* sender, const char* unused);
bool PressRandomizePlayer(void* sender, const char* unused);
bool CancelCreateEditPlayer(void* sender, const char* unused);
bool FinishCreateEditPlayer(void* sender, const char* unused);
