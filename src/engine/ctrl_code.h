// Code control: fires a trigger list when the most recently typed characters spell a secret text.
#pragma once

#include "engine/GUI.h"

#include <cstdint>

// Watches the characters typed while its environment is the top one ("unlock", "OnUnlock").
// The newest character is kept first, so the text matches when it is typed from its last character
// to its first; the list fires in every frame while the match holds.
class ctrl_code : public control
{
  public:
    char* typed;           // the last typed characters, newest first, as long as the unlock text (owned)
    char* unlock;          // the characters to match ("unlock", owned)
    uint32_t length;       // length of the unlock text
    gui_trigger* OnUnlock; // fired while the typed characters match

    // No text, no trigger.
    ctrl_code();
    // Frees the trigger list and both texts.
    ~ctrl_code() override;
    // Reads "unlock" and "OnUnlock"; a missing or empty unlock text is logged and the control never fires.
    void Init(TiXmlElement* e) override;
    // Forgets the characters typed before.
    void Load() override;
    // Takes the frame's typed character and fires OnUnlock while the typed characters match.
    void RunIdle() override;
};
