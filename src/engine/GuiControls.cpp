// Every standard control and the factory that makes them by element tag.
#include "engine/GuiControls.h"

#include <cstring>

// Turns element tags into new control objects: the table lists the tags and the factory makes the
// control for one of them. The two are separate lists, so a new control needs an entry before the
// closing null here and a comparison in the factory.
const char* StandardControlTags[] = {"static",   "button", "edit",       "text", "combo", "slider",
                                     "check",    "link",   "key",        "fps",  "timer", "list",
                                     "radiobut", "scroll", "multielems", nullptr};

// Tags are compared one by one and the first equal one decides. The caller owns the returned
// object and has to delete it.
control* StandardControlFactory(const char* tag)
{
    if (!tag) return nullptr;
    if (!std::strcmp(tag, "static")) return new ctrl_static;
    if (!std::strcmp(tag, "button")) return new ctrl_button;
    if (!std::strcmp(tag, "edit")) return new ctrl_edit;
    if (!std::strcmp(tag, "text")) return new ctrl_text;
    if (!std::strcmp(tag, "combo")) return new ctrl_combo;
    if (!std::strcmp(tag, "slider")) return new ctrl_slider;
    if (!std::strcmp(tag, "check")) return new ctrl_check;
    if (!std::strcmp(tag, "link")) return new ctrl_link;
    if (!std::strcmp(tag, "key")) return new ctrl_key;
    if (!std::strcmp(tag, "fps")) return new ctrl_fps;
    if (!std::strcmp(tag, "timer")) return new ctrl_timer;
    if (!std::strcmp(tag, "list")) return new ctrl_list;
    if (!std::strcmp(tag, "radiobut")) return new ctrl_radiobut;
    if (!std::strcmp(tag, "scroll")) return new ctrl_scroll;
    if (!std::strcmp(tag, "multielems")) return new ctrl_multielems;
    return nullptr;
}
