// A control factory for the game-control tests: the game's own small controls, then the engine's.
#pragma once

#include "engine/GUI.h"

namespace ctrlstest
{

// The seven game-control tags (null-ended).
extern const char* kGameTags[];
// A game control for one of kGameTags, else a standard control, else null.
control* Factory(const char* tag);

} // namespace ctrlstest
