// The character system's own input recorder: key states, mouse clicks and mouse movement turned into
// a turn input for the fly controller. The program never creates one, so g_input stays null.
#pragma once

#include <cstdint>

#include "characters/CharMath.h"

// Win32 virtual-key codes the fly controller and the recorder read.
enum eVirtualKey
{
    VKEY_SHIFT = 0x10,   // either Shift key
    VKEY_CONTROL = 0x11, // either Control key
    VKEY_ESCAPE = 0x1B,  // Escape
    VKEY_PRIOR = 0x21,   // Page Up
    VKEY_NEXT = 0x22,    // Page Down
    VKEY_END = 0x23,     // End
    VKEY_LEFT = 0x25,    // Left arrow
    VKEY_UP = 0x26,      // Up arrow
    VKEY_RIGHT = 0x27,   // Right arrow
    VKEY_DOWN = 0x28,    // Down arrow
    VKEY_DELETE = 0x2E   // Delete
};

// Key states, mouse clicks and movement for the fly controller.
class cInput
{
  public:
    static const int kNumKeys = 256;    // key codes 0 to 255
    static const int kNumButtons = 3;   // left, right, middle
    static const int kNumTableKeys = 6; // entries of the small key table

    // Everything clear; mouse speed 300, sensitivity 0.005.
    cInput();
    cInput(const cInput&) = delete;
    cInput& operator=(const cInput&) = delete;
    // Clears g_input when it points to this recorder.
    ~cInput();

    // Clears keys, clicks and movement.
    void Reset();
    // Clears keys, clicks and movement when the window loses the focus.
    void LooseFocus();
    // A key went down: state 1, or 2 when it was already down; codes outside 0-255 are ignored.
    void KeyDown(int code);
    // A key went up: state 0; codes outside 0-255 are ignored.
    void KeyUp(int code);
    // The key's state (0 up, 1 pressed this frame, 2 held); 0 for codes outside 0-255.
    uint8_t Key(int code) const;
    // Whether the key is down (pressed or held).
    bool KeyIsDown(int code) const { return Key(code) != 0; }
    // Stores the wheel value.
    void MouseWheel(int value);
    // Stores the mode flag.
    void Mode(int mode);
    // Returns and clears the click flag of a button (false for an unknown button).
    bool CheckMouseClick(int button);
    // Returns and clears the double-click flag of a button (false for an unknown button).
    bool CheckMouseDblClick(int button);
    // The stored click deltas of a button (0, 0 for an unknown button).
    void GetMouseClickDelta(int button, int& dx, int& dy) const;
    // The window moved: ticks the avatar timer.
    void WinMove();
    // Once per frame: mode toggles on 'M' and on Control's press and release, mouse movement becomes
    // the turn input, and keys pressed this frame count as held from now on.
    void Run();

    // Window and device hooks the program does not use: they do nothing.
    void AcquireInput() {}
    // Does nothing.
    void UnacquireInput() {}
    // Does nothing.
    void SetWindow(void*) {}
    // Does nothing.
    void MouseButtonDown(int, int, int) {}
    // Does nothing.
    void MouseButtonUp(int, int, int) {}
    // Does nothing.
    void MouseMove(int, int) {}
    // Does nothing.
    void WinResize(int, int) {}
    // Leaves x and y as they are.
    void GetMousePos(int&, int&) const {}
    // Leaves x and y as they are.
    void GetMouseClickPos(int, int&, int&) const {}

    uint8_t m_keys[kNumKeys];      // 0 up, 1 pressed this frame, 2 held
    bool m_click[kNumButtons];     // a click happened since the last check
    bool m_dbl_click[kNumButtons]; // a double click happened since the last check
    int m_click_dx[kNumButtons];   // movement between a button's press and release, x
    int m_click_dy[kNumButtons];   // the same, y
    float m_move_x = 0.0f;         // mouse movement accumulated since the last Run, x
    float m_move_y = 0.0f;         // the same, y
    int m_wheel = 0;               // last wheel value
    int m_mode = 0;                // mode flag, toggled by 'M' and by Control
    int m_table[kNumTableKeys];    // Escape, 'P', 'y', 'z', 'L', 'M'
    float m_speed = 300.0f;        // movement speed the fly controller uses
    float m_sensitivity = 0.005f;  // mouse movement to turn factor
    t_float3 m_turn = {0, 0, 0};   // turn input: pitch, yaw, roll

  private:
    // Clears keys, clicks and movement.
    void Clear();
    bool m_control_was_down = false; // Control's state at the last Run
};

// The input recorder; never created in this program.
extern cInput* g_input;
