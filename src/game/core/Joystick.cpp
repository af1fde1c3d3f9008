// The device-less joystick.
#include "game/core/Joystick.h"

// Defines the one shared joystick, whose device calls all report failure.
cJoystick JOYSTICK;

bool cJoystick::InitDirectInput(void*)
{
    return false;
}

bool cJoystick::SetDevice(int)
{
    return false;
}

bool cJoystick::UpdateInputState(int, int*, int*, int*, int*, int*)
{
    return false;
}
