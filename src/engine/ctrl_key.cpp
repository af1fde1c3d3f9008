// Key, timer and frame-rate controls: controls without 3D objects of their own.
#include "engine/ctrl_key.h"

#include "engine/GuiCtrl.h"
#include "engine/Video.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// The font named by "font" (logged once when it does not resolve).
font* ReadFontAttr(control* c, TiXmlElement* e)
{
    const char* n = e->Attribute("font");
    if (!n) return nullptr;
    // The lookup happens once, at Init, and the control keeps the pointer; a missing attribute
    // gives null without a log entry.
    font* f = TXT.FindFont(n);
    if (!f) c->LogProblem("names an unknown font", n);
    return f;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// ctrl_key
// ---------------------------------------------------------------------------------------------------

ctrl_key::ctrl_key() : code(0), OnPress(nullptr), OnRelease(nullptr), OnActive(nullptr) {}

ctrl_key::~ctrl_key()
{
    delete OnPress;
    delete OnRelease;
    delete OnActive;
}

void ctrl_key::Init(TiXmlElement* e)
{
    if (const char* s = e->Attribute("value"))
    {
        // atoi turns text that is not a number into 0, which passes the range check below; -1 is
        // the value RunIdle takes as "no key".
        code = std::atoi(s);
        // A code outside the input table is logged and the key never fires.
        if (code < 0 || code >= INPUT_NUM_CODES)
        {
            LogProblem("has an input code outside 0 to 518", s);
            code = -1;
        }
    }
    OnPress = ReadTrigger(e, "OnPress");
    OnRelease = ReadTrigger(e, "OnRelease");
    OnActive = ReadTrigger(e, "OnActive");
}

void ctrl_key::RunIdle()
{
    // The code is tested before it indexes INPUT, so the -1 left by Init never reaches the table.
    if (code < 0 || state == CTRL_STATE_CLOSED || !parent || parent != GUI.top) return;
    int v = INPUT[code];
    // OnActive fires ahead of the other two lists, and also in the release frame, because a
    // released key is not yet KEY_UP.
    if (v != KEY_UP) CtrlFire(OnActive, this);
    if (v == KEY_PRESSED)
        CtrlFire(OnPress, this);
    else if (v == KEY_RELEASED)
        CtrlFire(OnRelease, this);
}

// ---------------------------------------------------------------------------------------------------
// ctrl_timer
// ---------------------------------------------------------------------------------------------------

ctrl_timer::ctrl_timer()
    : remaining(0.0f), start_value(0.0f), show(0.0f), auto_start(true), fnt(nullptr), OnEnd(nullptr)
{
}

ctrl_timer::~ctrl_timer()
{
    delete OnEnd;
}

void ctrl_timer::Init(TiXmlElement* e)
{
    if (const char* s = e->Attribute("value")) start_value = (float)std::atof(s);
    if (const char* s = e->Attribute("show")) show = (float)std::atof(s);
    fnt = ReadFontAttr(this, e);
    if (const char* s = e->Attribute("auto")) auto_start = std::strcmp(s, "false") != 0;
    OnEnd = ReadTrigger(e, "OnEnd");
}

void ctrl_timer::Load()
{
    // Without the automatic start, remaining keeps its value across a load, and so does the
    // drawing flag.
    if (auto_start)
    {
        remaining = start_value;
        AddFlags(CTRL_NOT_DRAWN, FLAGS_OWN_AND_PASS);
    }
}

void ctrl_timer::RunIdle()
{
    // A paused countdown (negative), a finished one (0) and a NaN all fail this test and leave the
    // timer untouched.
    if (!(remaining > 0.0f)) return;
    // Load hid the number; it appears once remaining drops below show. With show left at 0 this is
    // never true, so the number stays hidden.
    if (show > remaining) RemoveFlags(CTRL_NOT_DRAWN, FLAGS_OWN_AND_PASS);
    // The step is capped at ref_frame_time, so after a long stall the countdown lags behind real
    // time instead of jumping to its end.
    float dt = VIDEO.frame_time < VIDEO.ref_frame_time ? VIDEO.frame_time : VIDEO.ref_frame_time;
    remaining -= dt;
    if (remaining <= 0.0f)
    {
        // The value is clamped and the number hidden before OnEnd fires, so a trigger that sets a
        // new time is not overwritten here.
        remaining = 0.0f;
        AddFlags(CTRL_NOT_DRAWN, FLAGS_OWN_AND_PASS);
        CtrlFire(OnEnd, this);
    }
}

void ctrl_timer::Draw()
{
    if (!fnt || !(remaining > 0.0f)) return;
    char buf[32];
    // Whole seconds rounded up; times beyond the int range show the largest int.
    float shown = remaining + 0.99f;
    // 2.5 s becomes 3.49 and prints 3, while exactly 2 s becomes 2.99 and prints 2. The limit
    // keeps the float within what an int can hold, since casting a larger one is undefined.
    std::snprintf(buf, sizeof(buf), "%i", shown < 2147483520.0f ? (int)shown : 2147483647);
    TXT.PrintLine(buf, WorldPos(), fnt, 2, scale);
}

// ---------------------------------------------------------------------------------------------------
// ctrl_fps
// ---------------------------------------------------------------------------------------------------

ctrl_fps::ctrl_fps() : fnt(nullptr), rate(0.0f), response(1.0f), min_time(1.0f), max_time(0.0f) {}

void ctrl_fps::Init(TiXmlElement* e)
{
    fnt = ReadFontAttr(this, e);
    if (const char* s = e->Attribute("response")) response = (float)std::atof(s);
    // The start values are chosen to be replaced: the first frame longer than 0 sets the maximum,
    // and the first shorter than 1 s sets the minimum.
    min_time = 1.0f;
    max_time = 0.0f;
}

void ctrl_fps::Load() {}

void ctrl_fps::RunIdle()
{
    // With response 0.1, a rate of 50 and a frame of 0.01 s, the new rate is 0.9 * 50 + 0.1 * 100
    // = 55.
    float t = VIDEO.frame_time;
    // A frame of no measurable length adds no rate (it would divide by zero).
    if (t > 0.0f) rate = (1.0f - response) * rate + response / t;
    if (t > max_time) max_time = t;
    if (t < min_time) min_time = t;
}

void ctrl_fps::Draw()
{
    char buf[256];
    std::snprintf(buf, sizeof(buf), "GL FPS: %.0f, FrameTime: %.0f ms, Min: %.0f ms, Max: %.0f ms", rate,
                  VIDEO.frame_time * 1000.0f, min_time * 1000.0f, max_time * 1000.0f);
    TXT.PrintLine(buf, WorldPos(), fnt, 2, 1.0f);
}
