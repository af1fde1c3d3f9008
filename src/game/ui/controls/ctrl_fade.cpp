// A fade of everything drawn after it while its environment opens or closes.
#include "game/ui/controls/ctrl_fade.h"

#include "engine/GuiCtrl.h"
#include "engine/Utils.h"
#include "engine/Video.h"

#include <GL/gl.h>
#include <tinyxml.h>

#include <cstdlib>

// Sets the drawing colour's alpha and moves it from start to end, one frame step per Draw. Init
// picks the kind, Load rewinds progress, SetState lets the fade run only in its own phase, and
// Draw ends it and fires OnEnd.
const char* FadeKindsStr[] = {"open", "close", nullptr};

ctrl_fade::ctrl_fade() : progress(1.0f), start(0.0f), end(1.0f), time(1.0f), kind(FADE_OPEN), OnEnd(nullptr)
{
}

ctrl_fade::~ctrl_fade()
{
    delete OnEnd;
}

void ctrl_fade::Init(TiXmlElement* e)
{
    if (const char* s = e->Attribute("start")) start = (float)std::atof(s);
    if (const char* s = e->Attribute("end")) end = (float)std::atof(s);
    if (const char* s = e->Attribute("time")) time = (float)std::atof(s);
    if (const char* s = e->Attribute("trigger"))
        kind = CheckStringValue(s, FadeKindsStr) == FADE_CLOSE ? FADE_CLOSE : FADE_OPEN;
    delete OnEnd;
    OnEnd = ReadTrigger(e, "OnEnd");
}

void ctrl_fade::Load()
{
    progress = 1.0f;
    ApplyPosToObjects();
}

void ctrl_fade::SetState(unsigned s)
{
    // A fade of the other kind skips to the resting state: a closing fade told to open is idle at
    // once.
    if (s == CTRL_STATE_OPENING)
        state = kind == FADE_OPEN ? CTRL_STATE_OPENING : CTRL_STATE_IDLE;
    else if (s == CTRL_STATE_CLOSING)
        state = kind == FADE_CLOSE ? CTRL_STATE_CLOSING : CTRL_STATE_CLOSED;
    else
        state = s;
}

void ctrl_fade::Draw()
{
    // This works because each FADE_ value equals the control state in which that fade runs.
    if (state != kind) return;
    // The controls drawn after the fade take this colour.
    glColor4f(1.0f, 1.0f, 1.0f, Alpha());
    float step = VIDEO.frame_time;
    if (step > VIDEO.ref_frame_time) step = VIDEO.ref_frame_time;
    // A fade without a length is over at once.
    if (time > 0.0f)
        progress -= step / time;
    else
        progress = -1.0f;
    if (progress < 0.0f)
    {
        // Leaving the running state stops later draws at the first test, so OnEnd fires once per
        // run.
        SetState(kind == FADE_OPEN ? CTRL_STATE_IDLE : CTRL_STATE_CLOSED);
        CtrlFire(OnEnd, this);
    }
}
