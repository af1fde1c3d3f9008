// Fires a trigger when a watched sound has ended.
#pragma once

#include "engine/GUI.h"

class sound;

// A sound watcher ("sound_trigger").
class ctrl_sound_trigger : public control
{
  public:
    sound* snd;         // the watched sound, null when none
    gui_trigger* OnEnd; // fired once when the watched sound has ended
    bool watching;      // a sound was given and its end has not been reported yet

    // Nothing watched, no trigger.
    ctrl_sound_trigger();
    // Frees the trigger list.
    ~ctrl_sound_trigger() override;
    // Reads "OnEnd".
    void Init(TiXmlElement* e) override;
    // Fires OnEnd once the watched sound has ended (or was never there).
    void RunIdle() override;
    // Watches a sound (null: its end is reported at the next run).
    void SetSound(sound* s);
    // True when a sound is no longer live, has finished or can never play (no voice, no data).
    static bool SoundEnded(sound*& s);
};
