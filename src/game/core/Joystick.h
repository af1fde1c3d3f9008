// The joystick: its operations exist but there is no device behind them on this platform.
#pragma once

#include <cstdint>

// A joystick with no device: every query reports nothing.
class cJoystick
{
  public:
    // Both device words zero.
    cJoystick() = default;
    // Does nothing.
    ~cJoystick() {}

    // Does nothing; called once at start-up.
    void Init() {}
    // No device: false.
    bool InitDirectInput(void* window);
    // No device: false.
    bool SetDevice(int device);
    // No device: false, outputs untouched.
    bool UpdateInputState(int index, int* axis, int* button1, int* button2, int* button3, int* button4);
    // Does nothing.
    void FreeDirectInput() {}

  private:
    [[maybe_unused]] uintptr_t device = 0; // device interface (none)
    [[maybe_unused]] uintptr_t input = 0;  // input interface (none)
};

// The game's one joystick.
extern cJoystick JOYSTICK;
