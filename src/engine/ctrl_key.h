// Key, timer and frame-rate controls: controls without 3D objects of their own.
#pragma once

#include "engine/GUI.h"
#include "engine/Txt.h"

// Binds one input code to trigger lists while its environment is the top one ("key").
class ctrl_key : public control
{
  public:
    int code;               // input code watched ("value")
    gui_trigger* OnPress;   // the code went to 1 this frame
    gui_trigger* OnRelease; // the code went to 3 this frame
    gui_trigger* OnActive;  // every frame the code is not 0

    // Code 0, no triggers.
    ctrl_key();
    // Frees the trigger lists.
    ~ctrl_key() override;
    // Reads "value" and the triggers.
    void Init(TiXmlElement* e) override;
    // Fires the triggers while the control's environment is the top one.
    void RunIdle() override;
};

// Counts seconds down, shows the last ones and fires at zero ("timer").
class ctrl_timer : public control
{
  public:
    float remaining;    // seconds left (negative: paused)
    float start_value;  // start value of an automatic countdown ("value")
    float show;         // the number is drawn only below this remaining time
    bool auto_start;    // the countdown starts when the environment loads ("auto" not "false")
    font* fnt;          // font of the number (none: nothing is drawn)
    gui_trigger* OnEnd; // the countdown reached 0

    // Nothing left, automatic start on.
    ctrl_timer();
    // Frees the trigger list.
    ~ctrl_timer() override;
    // Reads "value", "show", "font", "auto", "OnEnd".
    void Init(TiXmlElement* e) override;
    // Starts the automatic countdown.
    void Load() override;
    // Counts down while the remaining time is above 0.
    void RunIdle() override;
    // Draws the remaining whole seconds, rounded up.
    void Draw() override;
};

// A frame-rate and frame-time read-out ("fps").
class ctrl_fps : public control
{
  public:
    font* fnt;      // font of the read-out
    float rate;     // smoothed frames per second
    float response; // smoothing factor (1: none)
    float min_time; // shortest frame time seen, seconds
    float max_time; // longest frame time seen, seconds

    // Rate 0, response 1.
    ctrl_fps();
    // Reads "font" and "response"; minimum 1 s, maximum 0.
    void Init(TiXmlElement* e) override;
    // Nothing to make.
    void Load() override;
    // Follows the frame time.
    void RunIdle() override;
    // Draws the read-out.
    void Draw() override;
};
