// The current keyboard-modifier and mouse-button state, and the game window's title: what the
// Windows key-state and window-text calls read and write. SDL back end by default; tests install
// a fake.
#pragma once

#include <string>

namespace host
{

// Modifiers, lock keys and mouse buttons at one moment.
struct KeyboardSnapshot
{
    bool shift = false, control = false, option = false; // modifier keys down
    bool capsLock = false, numLock = false;              // lock keys on
    bool left = false, right = false, middle = false;    // mouse buttons down
};

// The machine's input state and window title.
class InputStateBackend
{
  public:
    virtual ~InputStateBackend() = default;
    // The state now.
    virtual KeyboardSnapshot Current() = 0;
    // Sets the game window's title (UTF-8); false when there is no window.
    virtual bool SetWindowTitle(const std::string& title) = 0;
    // Drops the mouse movements the machine has queued and not yet delivered.
    virtual void FlushMouseMoves() = 0;
};

// The installed back end (SDL unless a test installed another).
InputStateBackend& InputState();
// Installs a back end; null restores the SDL one.
void InstallInputState(InputStateBackend* backend);

} // namespace host
