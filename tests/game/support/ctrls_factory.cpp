// A control factory for the game-control tests: the game's own small controls, then the engine's.
#include "ctrls_factory.h"

#include "engine/GuiControls.h"
#include "game/ui/controls/ctrl_details_popup.h"
#include "game/ui/controls/ctrl_fade.h"
#include "game/ui/controls/ctrl_group.h"
#include "game/ui/controls/ctrl_joystick.h"
#include "game/ui/controls/ctrl_picture.h"
#include "game/ui/controls/ctrl_sound_trigger.h"
#include "game/ui/controls/ctrl_trophy.h"

#include <cstring>

namespace ctrlstest
{

// Turns a control's tag into a new control object by comparing it with the game's own tags first
// and leaving the rest to the engine. The table repeats the tags that Factory compares with, so
// the two must change together; its closing null lets a loop stop without a count.
const char* kGameTags[] = {"fade",   "joystick",      "group",         "picture",
                           "trophy", "details_popup", "sound_trigger", nullptr};

control* Factory(const char* tag)
{
    // strcmp must not be given null, so a missing tag leaves before the first comparison.
    if (!tag) return nullptr;
    if (!std::strcmp(tag, "fade")) return new ctrl_fade();
    if (!std::strcmp(tag, "joystick")) return new ctrl_joystick();
    if (!std::strcmp(tag, "group")) return new ctrl_group();
    if (!std::strcmp(tag, "picture")) return new ctrl_picture();
    if (!std::strcmp(tag, "trophy")) return new ctrl_trophy();
    if (!std::strcmp(tag, "details_popup")) return new ctrl_details_popup();
    if (!std::strcmp(tag, "sound_trigger")) return new ctrl_sound_trigger();
    return StandardControlFactory(tag);
}

} // namespace ctrlstest
