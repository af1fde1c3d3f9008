// Key and button state and the window title over SDL; all answers are "nothing down" and "no
// window" while SDL video is not running.
#include <SDL2/SDL.h>

#include "platform/host/InputState.h"

namespace host
{
namespace
{

// The SDL implementation.
class SdlInputState final : public InputStateBackend
{
  public:
    KeyboardSnapshot Current() override
    {
        KeyboardSnapshot s;
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return s;
        const SDL_Keymod m = SDL_GetModState();
        s.shift = (m & KMOD_SHIFT) != 0;
        s.control = (m & KMOD_CTRL) != 0;
        s.option = (m & (KMOD_ALT | KMOD_MODE)) != 0;
        s.capsLock = (m & KMOD_CAPS) != 0;
        s.numLock = (m & KMOD_NUM) != 0;
        const Uint32 b = SDL_GetMouseState(nullptr, nullptr);
        s.left = (b & SDL_BUTTON_LMASK) != 0;
        s.right = (b & SDL_BUTTON_RMASK) != 0;
        s.middle = (b & SDL_BUTTON_MMASK) != 0;
        return s;
    }
    bool SetWindowTitle(const std::string& title) override
    {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
        SDL_Window* w = SDL_GL_GetCurrentWindow();
        if (!w) w = SDL_GetKeyboardFocus();
        if (!w) return false;
        SDL_SetWindowTitle(w, title.c_str());
        return true;
    }
    void FlushMouseMoves() override
    {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_MOUSEMOTION);
    }
};

InputStateBackend* gInstalled = nullptr; // a test's back end

} // namespace

InputStateBackend& InputState()
{
    static SdlInputState sdl;
    return gInstalled ? *gInstalled : sdl;
}

void InstallInputState(InputStateBackend* backend)
{
    gInstalled = backend;
}

} // namespace host
