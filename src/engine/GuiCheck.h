// Checks a GUI description the way the game depends on it, without loading it.
#pragma once

#include "engine/GUI.h"

#include <string>
#include <vector>

// The trigger names of a trigger list, in order (empty parts skipped, nothing trimmed).
std::vector<std::string> TriggerListNames(const char* list);

// Problems of a description: parse errors, unknown environment or control tags (asked of the factory),
// controls without a name, trigger names (in every attribute starting with "On") missing from the table,
// "group" attributes naming no group, a screen's "start_window" naming no window, and list "scroll"
// attributes naming no control. Empty when sound.
std::vector<std::string> CheckGuiDescription(const char* xml_text, gui_factory_fn factory,
                                             hash<gui_trigger_fn>& triggers);
