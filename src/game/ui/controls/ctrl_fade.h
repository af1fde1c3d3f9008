// A fade of everything drawn after it while its environment opens or closes.
#pragma once

#include "engine/GUI.h"

// Kinds of fade.
enum
{
    FADE_OPEN = 1, // runs while its environment opens
    FADE_CLOSE = 2 // runs while its environment closes
};

// Names of the fade kinds ("open", "close"), null-ended.
extern const char* FadeKindsStr[];

// A fade ("fade"): sets the drawing colour's alpha for the controls drawn after it.
class ctrl_fade : public control
{
  public:
    float progress;     // 1 at the start of the fade, below 0 when it is over
    float start;        // "start": alpha at the start
    float end;          // "end": alpha at the end
    float time;         // "time": length in seconds (0 or less: over at once)
    unsigned kind;      // "trigger": FADE_OPEN or FADE_CLOSE
    gui_trigger* OnEnd; // fired when the fade is over

    // Progress 1, alpha 0 to 1 in one second, an opening fade, no trigger.
    ctrl_fade();
    // Frees the trigger list.
    ~ctrl_fade() override;
    // Reads "start", "end", "time", "trigger" and "OnEnd".
    void Init(TiXmlElement* e) override;
    // Starts the fade over.
    void Load() override;
    // Opening stays opening for an opening fade, closing stays closing for a closing fade.
    void SetState(unsigned s) override;
    // While running: sets the colour, advances and completes the fade.
    void Draw() override;
    // Alpha for the current progress.
    float Alpha() const { return start + (end - start) * (1.0f - progress); }
};
