// Every standard control and the factory that makes them by element tag.
#pragma once

#include "engine/GUI.h"
#include "engine/ctrl_key.h"
#include "engine/ctrl_list.h"
#include "engine/ctrl_slider.h"
#include "engine/ctrl_static.h"
#include "engine/ctrl_text.h"

// The element tags of the fifteen standard controls, null-ended.
extern const char* StandardControlTags[];

// A new standard control for a tag (exact, case-sensitive), or null for any other tag.
control* StandardControlFactory(const char* tag);
