// Input state: the value of every input code for the current frame.
#include "engine/Input.h"

#include <cstring>

// Keeps one value per input code. SendEvent stores what the platform reports and puts key codes on
// a change list; after the frame, ChangeKeyState walks that list instead of the whole table and
// turns one-frame key states into lasting ones. The change list holds pointers into the object's
// own value table.
Input INPUT;

Input::Input()
{
    Reset();
}

void Input::Reset()
{
    std::memset(changes, 0, sizeof(changes));
    num_changes = 0;
    std::memset(values, 0, sizeof(values));
}

void Input::RecordChange(int code)
{
    int* slot = &values[code];
    for (unsigned i = 0; i < num_changes; i++)
        if (changes[i] == slot) return;
    // Each code enters the list at most once and fewer codes than slots are recorded, so this always fits.
    if (num_changes < INPUT_MAX_CHANGES) changes[num_changes++] = slot;
}

void Input::SendEvent(int code, int value)
{
    if (code < 0 || code >= INPUT_NUM_CODES) return;
    switch (code)
    {
    // Movement and position keep each other up to date. The event's own value is stored last,
    // after the switch, because these cases need the old position: with x at 100, a position of
    // 130 gives previous x 100 and movement 30.
    case INPUT_MOUSE_DX:
        values[INPUT_MOUSE_PREV_X] = values[INPUT_MOUSE_X];
        values[INPUT_MOUSE_X] += value;
        break;
    case INPUT_MOUSE_DY:
        values[INPUT_MOUSE_PREV_Y] = values[INPUT_MOUSE_Y];
        values[INPUT_MOUSE_Y] += value;
        break;
    case INPUT_MOUSE_X:
        values[INPUT_MOUSE_PREV_X] = values[INPUT_MOUSE_X];
        values[INPUT_MOUSE_DX] = value - values[INPUT_MOUSE_X];
        break;
    case INPUT_MOUSE_Y:
        values[INPUT_MOUSE_PREV_Y] = values[INPUT_MOUSE_Y];
        values[INPUT_MOUSE_DY] = value - values[INPUT_MOUSE_Y];
        break;
    case INPUT_CHAR:
    case INPUT_LAST_PRESSED:
        break;
    default:
        RecordChange(code);
        break;
    }
    if (value == KEY_PRESSED)
        values[INPUT_LAST_PRESSED] = code;
    else if (value == KEY_RELEASED)
        values[INPUT_LAST_RELEASED] = code;
    values[code] = value;
}

int Input::operator[](int code) const
{
    if (code < 0 || code >= INPUT_NUM_CODES) return 0;
    return values[code];
}

int Input::Get(int code) const
{
    return (*this)[code];
}

void Input::Set(int code, int value)
{
    if (code < 0 || code >= INPUT_NUM_CODES) return;
    values[code] = value;
}

void Input::ChangeKeyState()
{
    // These values hold for one frame only. The wheel can be on the change list too; with its slot
    // already at 0, the loop cannot take a movement of 1 for a pressed key.
    values[INPUT_MOUSE_DX] = 0;
    values[INPUT_MOUSE_DY] = 0;
    values[INPUT_MOUSE_WHEEL] = 0;
    values[INPUT_CHAR] = 0;
    values[INPUT_LAST_PRESSED] = 0;
    values[INPUT_LAST_RELEASED] = 0;
    // A key held since an earlier frame is not on the list and keeps its state until its next
    // event.
    for (unsigned i = 0; i < num_changes; i++)
    {
        int& v = *changes[i];
        if (v == KEY_RELEASED)
            v = KEY_UP;
        else if (v == KEY_PRESSED)
            v = KEY_HELD;
    }
    num_changes = 0;
}
