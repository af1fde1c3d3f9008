// Fires a trigger when a watched sound has ended.
#include "game/ui/controls/ctrl_sound_trigger.h"

#include "engine/GuiCtrl.h"
#include "sound/Audio.h"

#include <tinyxml.h>

ctrl_sound_trigger::ctrl_sound_trigger() : snd(nullptr), OnEnd(nullptr), watching(false) {}

ctrl_sound_trigger::~ctrl_sound_trigger()
{
    delete OnEnd;
}

void ctrl_sound_trigger::Init(TiXmlElement* e)
{
    delete OnEnd;
    OnEnd = ReadTrigger(e, "OnEnd");
}

bool ctrl_sound_trigger::SoundEnded(sound*& s)
{
    if (!AUDIO.ValidateSound(s)) return true;
    if (s->state == SOUND_STATE_FINISHED || !s->voice || !s->definition) return true;
    // A sound without data never plays, so nothing is left to wait for.
    if (s->definition->load_failed) return true;
    if (const stream_sound* st = dynamic_cast<const stream_sound*>(s))
        return !st->decoder_open || !st->buffers[0];
    if (dynamic_cast<const cached_sound*>(s)) return !s->definition->pcm;
    return false;
}

void ctrl_sound_trigger::RunIdle()
{
    if (!watching) return;
    if (!SoundEnded(snd)) return;
    watching = false;
    snd = nullptr;
    CtrlFire(OnEnd, this);
}

void ctrl_sound_trigger::SetSound(sound* s)
{
    snd = s;
    watching = true;
}
