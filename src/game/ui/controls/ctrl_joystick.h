// Joystick input as a control; without a joystick device it never fires.
#pragma once

#include "engine/GUI.h"

// A joystick watcher ("joystick").
class ctrl_joystick : public control
{
  public:
    float repeat;        // seconds between two polls
    float countdown;     // seconds until the next poll
    int key;             // joystick key that fires OnKey (-1: none)
    gui_trigger* OnKey;  // fired when the key was pressed (no source: empty)
    gui_trigger* OnMove; // fired when the stick moved (no source: empty)

    // No interval, no key, no triggers.
    ctrl_joystick();
    // Frees the trigger lists.
    ~ctrl_joystick() override;
    // Reads nothing.
    void Init(TiXmlElement* e) override;
    // Starts the countdown.
    void Load() override;
    // Counts down and polls the joystick.
    void RunIdle() override;
};
