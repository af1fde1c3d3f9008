// The computer-player parameters window (SET_AI_DEBUG): the seven parameters and the name of the
// computer profile open in the profile editor, shown and edited as text edits and radio buttons.
#pragma once

// Registers the window's triggers in GUI's trigger table.
void LoadAIParamsTriggers();
// Number of triggers LoadAIParamsTriggers registers.
unsigned AIParamsTriggerCount();

// Opening SET_AI_DEBUG: fills it from the edited profile; false without one or without parameters.
bool OpenDebugAI(void* sender, const char* unused);
// One parameter (by its keyword), the name or the difficulty of the player in the editor's avatar;
// false without one or without parameters.
bool EditAIParam(void* sender, const char* name);
// Every parameter and the name from the window into the player in the editor's avatar; false
// without one or without parameters.
bool SaveDebugAIParams(void* sender, const char* unused);
