// Small helpers shared by the menu windows' triggers (main menu, profiles, options, records): money
// texts, fitting a name into its line, the menu's click sound and error box, the sender of a trigger,
// and registering a table of triggers. The slot helpers come from SlotHelpers.h.
#pragma once

#include <cstddef>

#include "engine/GUI.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/TriggerTable.h"

class ctrl_text;
class text;

// One trigger of a registration table.
using tMenuTrigger = tTriggerEntry;

// Registers every entry of a table in the GUI's trigger table.
void RegisterMenuTable(const tMenuTrigger* table, size_t count);

// The running game's money text of an amount (clamped into the int range): thousands separated by
// commas, a leading '-' when negative ("1,234,567"); in a buffer the next call overwrites.
const char* MenuCashConvert(long long amount);

// Fits a text control's widest line into its line length (the running game's line-length scaling with
// factors 1 and 1; a line length of 0 means no limit).
void MenuFitTextToLineLen(ctrl_text* c);

// The first line of a text-table entry, or "" when the entry or its first line is missing.
const char* MenuFirstLine(const char* key);

// Plays a sound once at a volume. Goes through MenuSoundPlayer.
void MenuPlaySound(const char* name, float volume);
// Plays a sound once at the sound-effect volume (setting 0).
void MenuPlayEffect(const char* name);
// What plays the menu's one-off sounds: by default the sound manager's PlaySoundA, once
// (replaceable, so that a test can see which sounds were asked for).
extern void (*MenuSoundPlayer)(const char* name, float volume);

// The message box titled "ERROR!" with an OK button.
void MenuErrorBox(const char* message);

// The environment a trigger's sender belongs to: the sender itself when it is a screen, window or
// group of the GUI, the parent of a control of the GUI, else null (OnStart has no sender).
group* MenuSenderEnvironment(void* sender);

// The sender as a control of the GUI, or null when it is none (an environment, or no sender).
control* MenuSenderControl(void* sender);

// A parameter read as a whole number; fallback when there is none.
int MenuIntParam(const char* param, int fallback);
