// A 3D body that starts hidden and is shown by the game's triggers.
#pragma once

#include "engine/GUI.h"

// A details popup ("details_popup").
class ctrl_details_popup : public control
{
  public:
    // Nothing beyond the base.
    ctrl_details_popup();
    // Frees the body.
    ~ctrl_details_popup() override;
    // Makes the body, plays "idle" once, places it and hides the control.
    void Load() override;
    // Deletes the body.
    void Release() override;
    // Draws the body.
    void Draw() override;
};
