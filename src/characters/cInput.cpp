// The character system's input recorder.
#include "characters/cInput.h"

#include <cstring>

#include "characters/Timer.h"

// Records key states, click flags and a mode flag, and turns gathered mouse movement into a turn
// vector. KeyDown and KeyUp write the key states, and Run ages them from 1 to 2, so a fresh press
// must be read before Run. Clear serves the constructor, Reset and LooseFocus; it leaves the
// wheel, mode and key table alone.
cInput* g_input = nullptr;

cInput::cInput()
{
    Clear();
    m_wheel = 0;
    m_mode = 0;
    const int table[kNumTableKeys] = {VKEY_ESCAPE, 'P', 'y', 'z', 'L', 'M'};
    std::memcpy(m_table, table, sizeof m_table);
}

cInput::~cInput()
{
    if (g_input == this) g_input = nullptr;
}

void cInput::Clear()
{
    std::memset(m_keys, 0, sizeof m_keys);
    std::memset(m_click, 0, sizeof m_click);
    std::memset(m_dbl_click, 0, sizeof m_dbl_click);
    std::memset(m_click_dx, 0, sizeof m_click_dx);
    std::memset(m_click_dy, 0, sizeof m_click_dy);
    m_move_x = 0.0f;
    m_move_y = 0.0f;
    m_turn = {0, 0, 0};
    m_control_was_down = false;
}

void cInput::Reset()
{
    Clear();
}

void cInput::LooseFocus()
{
    Clear();
}

void cInput::KeyDown(int code)
{
    if (code < 0 || code >= kNumKeys) return;
    m_keys[code] = m_keys[code] ? 2 : 1;
}

void cInput::KeyUp(int code)
{
    if (code < 0 || code >= kNumKeys) return;
    m_keys[code] = 0;
}

uint8_t cInput::Key(int code) const
{
    if (code < 0 || code >= kNumKeys) return 0;
    return m_keys[code];
}

void cInput::MouseWheel(int value)
{
    m_wheel = value;
}

void cInput::Mode(int mode)
{
    m_mode = mode;
}

bool cInput::CheckMouseClick(int button)
{
    if (button < 0 || button >= kNumButtons) return false;
    const bool f = m_click[button];
    m_click[button] = false;
    return f;
}

bool cInput::CheckMouseDblClick(int button)
{
    if (button < 0 || button >= kNumButtons) return false;
    const bool f = m_dbl_click[button];
    m_dbl_click[button] = false;
    return f;
}

void cInput::GetMouseClickDelta(int button, int& dx, int& dy) const
{
    if (button < 0 || button >= kNumButtons)
    {
        dx = dy = 0;
        return;
    }
    dx = m_click_dx[button];
    dy = m_click_dy[button];
}

void cInput::WinMove()
{
    if (g_timer) g_timer->Tick();
}

void cInput::Run()
{
    if (Key(m_table[5]) == 1) m_mode = !m_mode;
    // Control switches the mode while it is held: once on its press, back on its release.
    const bool control = KeyIsDown(VKEY_CONTROL);
    if (control != m_control_was_down) m_mode = !m_mode;
    m_control_was_down = control;
    m_turn.x = m_move_y * m_sensitivity;
    m_turn.y = m_move_x * m_sensitivity;
    m_move_x = 0.0f;
    m_move_y = 0.0f;
    for (uint8_t& k : m_keys)
        if (k == 1) k = 2;
}
