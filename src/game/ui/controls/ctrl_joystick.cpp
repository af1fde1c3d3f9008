// Joystick input as a control; without a joystick device it never fires.
#include "game/ui/controls/ctrl_joystick.h"

#include "engine/GuiCtrl.h"
#include "engine/Video.h"
#include "game/core/Joystick.h"

ctrl_joystick::ctrl_joystick() : repeat(0.0f), countdown(0.0f), key(-1), OnKey(nullptr), OnMove(nullptr) {}

ctrl_joystick::~ctrl_joystick()
{
    delete OnKey;
    delete OnMove;
}

void ctrl_joystick::Init(TiXmlElement*) {}

void ctrl_joystick::Load()
{
    countdown = repeat;
    ApplyPosToObjects();
}

void ctrl_joystick::RunIdle()
{
    float step = VIDEO.frame_time;
    if (step > VIDEO.ref_frame_time) step = VIDEO.ref_frame_time;
    countdown -= step;
    if (countdown >= 0.0f) return;
    countdown = repeat;
    int axis = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    if (!JOYSTICK.UpdateInputState(0, &axis, &b1, &b2, &b3, &b4)) return; // no device: no key and no movement
    const int buttons[4] = {b1, b2, b3, b4};
    if (key >= 0 && key < 4 && buttons[key]) CtrlFire(OnKey, this);
    if (axis) CtrlFire(OnMove, this);
}
