// The SDL2 back end: the game window and its GL context, display modes, events translated into the
// application object's records, message boxes and the cursor.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/host/Host.h"

namespace host
{
namespace
{

// State shared by the SDL services.
struct SdlState
{
    // CreateContext replaces this window, so its address and SDL id change during a run; fetch it
    // from here at each use and do not keep a copy.
    SDL_Window* window = nullptr; // the game window, null when none
    SDL_GLContext gl = nullptr;   // the GL context, null when none
    std::string title;            // window title
    bool videoUp = false;         // SDL video is initialised
    bool fullscreen = false;      // the window is full screen
    int swapInterval = 1;         // what the game asked for
    // 0 means that there is no earlier swap to measure from, so the next Swap does not wait.
    uint64_t lastSwapUs = 0;      // when the last swap ended
    std::string lastError;        // last failure text
    // -1 means that no cursor is waiting; SdlCursor stores an id here and SdlDisplay::Init applies
    // it.
    int pendingCursor = -1;       // cursor id set before video was up
};

// The one shared state object, built on first use. The display, event, dialog and cursor classes
// reach the window through it and hold no pointers to one another.
SdlState& St()
{
    static SdlState s;
    return s;
}

void Fail(const char* what)
{
    // SDL keeps just its latest error text, so call this right after the failing call, before
    // further SDL calls can replace it.
    St().lastError = std::string(what) + ": " + SDL_GetError();
    std::fprintf(stderr, "quandrix: %s\n", St().lastError.c_str());
}

// Sets the GL attributes of a pixel request (before the window is made).
void SetAttributes(const PixelRequest& r)
{
    // Attributes persist between windows, so they are reset first; otherwise the values of an
    // earlier request would leak into this one.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Such a request leaves colour, depth, stencil and sampling at SDL's defaults, so that the
    // choice of format is as wide as possible.
    if (r.allRenderers) return;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // X11 visuals offer at most 24 depth bits; a 32-bit request means the deepest there is.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, r.depth > 24 ? 24 : r.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, r.stencil);
    // SDL wants a buffer count and a sample count: 4 samples become 1 and 4, while 0 or 1 sample
    // becomes 0 and 0.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, r.samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, r.samples > 1 ? r.samples : 0);
    if (r.device) SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
}

// Keeps the GL driver modules (Mesa's "<name>_dri.so") loaded until the process ends. Closing the X
// display unloads them, and the memory their own globals still hold then looks leaked to the leak
// checker that runs at exit (where its module can no longer be named or suppressed).
void PinGLDrivers()
{
    dl_iterate_phdr(
        [](struct dl_phdr_info* info, size_t, void*)
        {
            const char* name = info->dlpi_name;
            // RTLD_NOLOAD makes dlopen act just on a module that is already loaded, and
            // RTLD_NODELETE then marks that module to stay. The callback returns 0 so that the
            // walk goes on to the next module.
            if (name && std::strstr(name, "_dri.so")) dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// Makes an OpenGL window. SDL picks its X visual through GLX, which loads the GL driver then, before
// any context exists (a window that never gets a context still has it), so the driver is pinned here.
SDL_Window* NewGLWindow(const std::string& title, int x, int y, int w, int h, Uint32 flags)
{
    SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, w, h, flags | SDL_WINDOW_OPENGL);
    if (window) PinGLDrivers();
    return window;
}

// Owns the life of the window and its GL context through the shared state. Init comes first, then
// CreateWindow, then CreateContext, which needs an existing window. Many of the other methods do
// nothing or return a neutral value while the window or context is missing.
class SdlDisplay final : public DisplayBackend
{
  public:
    OSStatus Init() override
    {
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "1");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        {
            Fail("video initialisation failed");
            return -1;
        }
        St().videoUp = true;
        // A cursor chosen before video was up could not be created then, so it is set now. The
        // field is cleared first so that it is applied once.
        if (St().pendingCursor >= 0)
        {
            const int id = St().pendingCursor;
            St().pendingCursor = -1;
            SetCursorNow(id);
        }
        return noErr;
    }

    // The window starts hidden, with a plain 24-bit depth format and no context. The title is kept
    // because CreateContext has to make the window again.
    OSStatus CreateWindow(int w, int h, std::string_view title) override
    {
        SdlState& s = St();
        s.title = std::string(title);
        PixelRequest def;
        def.depth = 24;
        def.device = false;
        SetAttributes(def);
        s.window =
            NewGLWindow(s.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_HIDDEN);
        if (!s.window)
        {
            Fail("the window could not be created");
            return -1;
        }
        return noErr;
    }

    bool HasWindow() override { return St().window != nullptr; }

    // Lists the modes of display 0. A mode that SDL cannot describe is left out, and a negative
    // count, which is SDL's error result, gives an empty list.
    std::vector<DisplayMode> Modes() override
    {
        std::vector<DisplayMode> out;
        const int n = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < n; ++i)
        {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(0, i, &m) == 0)
                out.push_back(DisplayMode{m.w, m.h, int(SDL_BITSPERPIXEL(m.format)), m.refresh_rate});
        }
        return out;
    }

    DisplayMode DesktopMode() override
    {
        SDL_DisplayMode m;
        // Before video is up, or when SDL fails, a fixed mode is returned so that callers get
        // usable sizes and a refresh rate above zero.
        if (!St().videoUp || SDL_GetDesktopDisplayMode(0, &m) != 0) return DisplayMode{640, 480, 24, 60};
        return DisplayMode{m.w, m.h, int(SDL_BITSPERPIXEL(m.format)), m.refresh_rate};
    }

    MacRect UsableBounds() override
    {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(0, &r) != 0) return MacRect{0, 0, 0, 0};
        // The rectangle is filled as top, left, bottom, right, so y comes before x, and each value
        // is narrowed to 16 bits.
        return MacRect{int16_t(r.y), int16_t(r.x), int16_t(r.y + r.h), int16_t(r.x + r.w)};
    }

    // A window at x 100, y 50 and 640 by 480 in size gives {50, 100, 530, 740}. In full screen the
    // origin is taken as 0, 0 whatever position SDL reports, which matches how SdlEvents::Global
    // computes mouse positions.
    MacRect WindowFrame() override
    {
        SdlState& s = St();
        if (!s.window) return MacRect{0, 0, 0, 0};
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(s.window, &x, &y);
        SDL_GetWindowSize(s.window, &w, &h);
        if (s.fullscreen) x = y = 0;
        return MacRect{int16_t(y), int16_t(x), int16_t(y + h), int16_t(x + w)};
    }

    // Also serves to change the mode while already in full screen; the full-screen request itself
    // is then skipped.
    bool EnterFullscreen(const DisplayMode& m) override
    {
        SdlState& s = St();
        if (!s.window) return false;
        SDL_DisplayMode dm{};
        dm.w = m.w;
        dm.h = m.h;
        dm.refresh_rate = m.hz;
        if (SDL_SetWindowDisplayMode(s.window, &dm) != 0)
        {
            Fail("display mode refused");
            return false;
        }
        // A borderless window over the whole display first: without a window manager the full-screen
        // request alone leaves the window as it was.
        int x = 0, y = 0, w = 0, h = 0;
        // The old position and size are read before anything is changed, since the refusal branch
        // below needs them to put the window back.
        SDL_GetWindowPosition(s.window, &x, &y);
        SDL_GetWindowSize(s.window, &w, &h);
        SDL_SetWindowBordered(s.window, SDL_FALSE);
        SDL_SetWindowPosition(s.window, 0, 0);
        SDL_SetWindowSize(s.window, m.w, m.h);
        if (!s.fullscreen && SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN) != 0)
        {
            Fail("full screen refused");
            // A refused mode leaves the window as it was.
            SDL_SetWindowBordered(s.window, SDL_TRUE);
            SDL_SetWindowSize(s.window, w, h);
            SDL_SetWindowPosition(s.window, x, y);
            return false;
        }
        s.fullscreen = true;
        return true;
    }

    void LeaveFullscreen() override
    {
        SdlState& s = St();
        if (s.window && s.fullscreen)
        {
            SDL_SetWindowFullscreen(s.window, 0);
            SDL_SetWindowBordered(s.window, SDL_TRUE);
        }
        // Cleared even without a window, so that the flag cannot outlive the window it described.
        s.fullscreen = false;
    }

    void SetWindowSize(int w, int h) override
    {
        if (St().window) SDL_SetWindowSize(St().window, w, h);
    }
    void MoveWindow(int x, int y) override
    {
        // Ignored in full screen, where the window has to stay at the display's origin.
        if (St().window && !St().fullscreen) SDL_SetWindowPosition(St().window, x, y);
    }
    void ShowWindow(bool show) override
    {
        if (!St().window) return;
        if (show)
        {
            SDL_ShowWindow(St().window);
            SDL_RaiseWindow(St().window);
        }
        else
        {
            SDL_HideWindow(St().window);
        }
    }
    bool IsWindowShown() override
    {
        return St().window && (SDL_GetWindowFlags(St().window) & SDL_WINDOW_SHOWN) != 0;
    }

    // Replaces the window with one made for the requested format and gives it a context. Size,
    // position, visibility and full-screen state are read from the old window first and applied to
    // the new one. On failure the result is false, and a window of the default format is tried in
    // its place so that the program is not left without one.
    bool CreateContext(const PixelRequest& r) override
    {
        SdlState& s = St();
        if (!s.window) return false;
        // Refused before anything is torn down, so the present window and context survive this
        // request.
        if (r.aux)
        {
            s.lastError = "no auxiliary buffers";
            return false;
        }
        // The context goes before its window, and s.gl becomes null here. The failure test below
        // relies on that when no new window could be made.
        DestroyContext();
        // The X11 visual is fixed when a window is made, so each format gets a window of its own.
        int x = 0, y = 0, w = 640, h = 480;
        SDL_GetWindowPosition(s.window, &x, &y);
        SDL_GetWindowSize(s.window, &w, &h);
        const bool shown = IsWindowShown();
        const bool full = s.fullscreen;
        SDL_DisplayMode dm{};
        const bool haveMode = full && SDL_GetWindowDisplayMode(s.window, &dm) == 0;
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        // Must come before the new window is made, because the attributes are read at creation.
        SetAttributes(r);
        const Uint32 flags =
            (shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN) | (full ? SDL_WINDOW_BORDERLESS : 0);
        if (full) x = y = 0;
        s.window = NewGLWindow(s.title, x, y, w, h, flags);
        if (s.window) s.gl = SDL_GL_CreateContext(s.window);
        if (!s.gl)
        {
            // The error is recorded before the fallback window is made, since those SDL calls
            // could overwrite its text.
            Fail("no GL context for that format");
            if (s.window) SDL_DestroyWindow(s.window);
            PixelRequest def;
            def.depth = 24;
            def.device = false;
            SetAttributes(def);
            s.window = NewGLWindow(s.title, x, y, w, h, flags);
        }
        if (s.window && full)
        {
            // The display mode is restored before full screen is requested, so that the request
            // uses it instead of SDL's default choice.
            if (haveMode) SDL_SetWindowDisplayMode(s.window, &dm);
            if (SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN) != 0) s.fullscreen = false;
        }
        if (s.window && shown) SDL_RaiseWindow(s.window);
        if (!s.gl) return false;
        SDL_GL_MakeCurrent(s.window, s.gl);
        // Without sample buffers asked for, multisampling stays off.
        if (r.samples <= 1) glDisable(GL_MULTISAMPLE);
        return true;
    }

    bool HasContext() override { return St().gl != nullptr; }

    void DestroyContext() override
    {
        SdlState& s = St();
        if (!s.gl) return;
        // Unbinds the context before deleting it, so that the thread is not left with a deleted
        // context as its current one.
        SDL_GL_MakeCurrent(s.window, nullptr);
        SDL_GL_DeleteContext(s.gl);
        s.gl = nullptr;
    }

    void MakeCurrent() override
    {
        if (St().gl && St().window) SDL_GL_MakeCurrent(St().window, St().gl);
    }

    bool Swap() override
    {
        SdlState& s = St();
        if (!s.window || !s.gl) return false;
        SDL_GL_SwapWindow(s.window);
        // Without a real retrace wait (a bare X server), pace to one refresh period when sync is on.
        Clock* c = Get().clock;
        const uint64_t now = c->Microseconds();
        // Pacing needs sync on and an earlier swap to measure from. At 60 Hz the period is 16666
        // microseconds: if 5000 have passed since the last swap, SleepUntil waits for the
        // remaining 11666. If the driver already waited for the retrace, little or no time is left
        // to sleep.
        if (s.swapInterval != 0 && s.lastSwapUs != 0)
        {
            const int hz = DesktopMode().hz > 0 ? DesktopMode().hz : 60;
            const uint64_t period = 1000000u / uint64_t(hz);
            if (now - s.lastSwapUs < period) c->SleepUntil(s.lastSwapUs + period);
        }
        // Read again after the wait, so that the next period is measured from the end of this
        // swap.
        s.lastSwapUs = c->Microseconds();
        return true;
    }

    bool SetSwapInterval(int interval) override
    {
        // The interval is stored even when SDL refuses it or no context exists, because Swap paces
        // by this value. Clearing the last swap time lets the next swap pass without a wait.
        St().swapInterval = interval;
        St().lastSwapUs = 0;
        return St().gl && SDL_GL_SetSwapInterval(interval) == 0;
    }

    void Finish() override
    {
        if (St().gl) glFinish();
    }

    // Clears without swapping, so the caller has to call Swap to bring the black frame to the
    // screen.
    void ClearBlack() override
    {
        if (!St().gl) return;
        MakeCurrent();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void DestroyWindow() override
    {
        SdlState& s = St();
        DestroyContext();
        if (s.window) SDL_DestroyWindow(s.window);
        s.window = nullptr;
        s.fullscreen = false;
    }

    std::string LastError() override { return St().lastError; }

    bool HasFocus() override
    {
        return St().window && (SDL_GetWindowFlags(St().window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    }

    void TakeFocus() override
    {
        if (!St().window) return;
        SDL_RaiseWindow(St().window);
        SDL_SetWindowInputFocus(St().window);
    }

    // Sets a system cursor now (video is up).
    static void SetCursorNow(int id)
    {
        // System cursors are created on first use and kept by id, so switching back and forth does
        // not create new ones. Ids 2 and 3 share the crosshair shape; ids outside 0 to 4 leave the
        // cursor unchanged.
        static std::map<int, SDL_Cursor*> cache;
        static const SDL_SystemCursor kIds[5] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_IBEAM,
                                                 SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_CROSSHAIR,
                                                 SDL_SYSTEM_CURSOR_WAIT};
        if (id < 0 || id > 4) return;
        SDL_Cursor*& c = cache[id];
        if (!c) c = SDL_CreateSystemCursor(kIds[id]);
        if (c) SDL_SetCursor(c);
    }
};

// ---- events ----

class SdlEvents final : public EventQueue
{
  public:
    void BeginPass() override
    {
        // The alert generation is read before events are collected, because Activation compares it
        // while they are translated.
        mPassGeneration = AlertGeneration();
        Collect(true);
    }

    bool ReceiveNext(Event& out) override
    {
        // While a key press waits for its text nothing more is collected in this pass; later
        // events would otherwise overtake it. The next BeginPass picks it up.
        if (mOut.empty() && !mCarry) Collect(false);
        if (mOut.empty()) return false;
        out = mOut.front();
        mOut.pop_front();
        return true;
    }

    void Flush() override
    {
        // Events can wait in three places, SDL's queue, mOut and mCarry, and all three are
        // emptied.
        if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        mOut.clear();
        mCarry.reset();
    }

    bool Post(const Event& e) override
    {
        if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
        SDL_Event u{};
        u.type = SDL_USEREVENT;
        // Just kind, p1 and p2 travel through SDL; the two numbers are stored in the pointer
        // fields as plain integers. Translate turns them back into a record whose class is "Priv",
        // whatever class was posted.
        u.user.code = int32_t(e.kind);
        u.user.data1 = reinterpret_cast<void*>(uintptr_t(e.p1));
        u.user.data2 = reinterpret_cast<void*>(uintptr_t(e.p2));
        // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative value
        // on error, so just 1 counts as success.
        return SDL_PushEvent(&u) == 1;
    }

  private:
    // Moves what SDL has queued into translated events; at a pass start a key press carried from the
    // last pass comes first, and it is never carried twice.
    void Collect(bool passStart)
    {
        if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
        std::vector<SDL_Event> raw;
        bool hadCarry = false;
        if (passStart && mCarry)
        {
            raw.push_back(*mCarry);
            mCarry.reset();
            hadCarry = true;
        }
        SDL_Event e;
        // SDL's queue is drained before anything is translated, because a key press has to look at
        // the event after it to find its text.
        while (SDL_PollEvent(&e))
            raw.push_back(e);
        // If the carried key is the sole event, its text did not come, and it is now sent without
        // a character. If others follow, the carried key is no longer last, so just a new key
        // press at the end can be carried.
        Translate(raw, !(hadCarry && raw.size() == 1));
    }

    // The window this event is for is the game window (events of re-created windows are stale).
    static bool ForGameWindow(uint32_t windowID)
    {
        return St().window && windowID == SDL_GetWindowID(St().window);
    }

    // Turns window coordinates into global ones, y first. The point x 10, y 20 in a window at x
    // 100, y 50 becomes Point{70, 110}. In full screen the window offset is taken as 0.
    Point Global(int x, int y)
    {
        int wx = 0, wy = 0;
        if (St().window && !St().fullscreen) SDL_GetWindowPosition(St().window, &wx, &wy);
        return Point{int16_t(y + wy), int16_t(x + wx)};
    }

    // Control is kept apart because its changes go out as their own event kind, while the other
    // modifiers share one event that carries this mask. Either the left or the right key is enough
    // to set a bit.
    uint32_t ModMaskWithoutControl() const
    {
        uint32_t m = 0;
        if (mDown.count(SDL_SCANCODE_LSHIFT) || mDown.count(SDL_SCANCODE_RSHIFT)) m |= kShiftKey;
        if (mDown.count(SDL_SCANCODE_LALT) || mDown.count(SDL_SCANCODE_RALT)) m |= kOptionKey;
        if (mDown.count(SDL_SCANCODE_LGUI) || mDown.count(SDL_SCANCODE_RGUI)) m |= kCmdKey;
        return m;
    }
    uint32_t ModMask() const
    {
        uint32_t m = ModMaskWithoutControl();
        if (mDown.count(SDL_SCANCODE_LCTRL) || mDown.count(SDL_SCANCODE_RCTRL)) m |= kControlKey;
        return m;
    }

    void Activation(bool active)
    {
        // Several SDL events can report one change, such as focus lost followed by minimised, so a
        // repeat of the current state is dropped.
        if (active == mActive) return;
        // A loss of focus is ignored while an alert is up, and also in the first batch after the
        // alert generation changed, since such losses may come from the alert itself. mActive then
        // stays true, so the focus gained afterwards makes no event either.
        if (!active && (AlertUp() || mPassGeneration != mSeenGeneration)) return;
        mActive = active;
        Event ev;
        ev.cls = FourCC("appl");
        ev.kind = active ? 1 : 2;
        mOut.push_back(ev);
    }

    // Turns raw SDL events into records in mOut, in order, and updates the held modifiers on the
    // way. allowCarry says whether a key press at the end of the batch may be held back for its
    // text.
    void Translate(const std::vector<SDL_Event>& raw, bool allowCarry)
    {
        for (size_t i = 0; i < raw.size(); ++i)
        {
            const SDL_Event& e = raw[i];
            Event ev;
            // Taken before this event is applied, so a Shift press carries the modifiers held
            // before it; the new state is in newModifiers.
            ev.modifiers = ModMask();
            switch (e.type)
            {
            case SDL_QUIT:
                ev.cls = FourCC("aevt");
                ev.kind = FourCC("quit");
                mOut.push_back(ev);
                break;
            case SDL_WINDOWEVENT:
                if (!ForGameWindow(e.window.windowID)) break;
                switch (e.window.event)
                {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    Activation(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    Activation(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    ev.cls = FourCC("wind");
                    ev.kind = 72;
                    mOut.push_back(ev);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    ev.cls = FourCC("wind");
                    ev.kind = 91;
                    mOut.push_back(ev);
                    break;
                default:
                    break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            {
                if (!ForGameWindow(e.button.windowID)) break;
                const int b = e.button.button;
                // SDL numbers the middle button 2 and the right one 3; the records use 2 for right
                // and 3 for middle. Further buttons map to 0 and are dropped.
                ev.button = b == SDL_BUTTON_LEFT     ? 1
                            : b == SDL_BUTTON_RIGHT  ? 2
                            : b == SDL_BUTTON_MIDDLE ? 3
                                                     : 0;
                if (!ev.button) break;
                ev.cls = FourCC("mous");
                ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? 1 : 2;
                ev.where = Global(e.button.x, e.button.y);
                ev.clicks = e.button.clicks;
                mOut.push_back(ev);
                break;
            }
            case SDL_MOUSEMOTION:
                if (!ForGameWindow(e.motion.windowID)) break;
                ev.cls = FourCC("mous");
                ev.kind = 5;
                // The relative movement is passed on beside the position, so motion still shows
                // when the pointer is held at an edge or in one place.
                ev.delta = Point{int16_t(e.motion.yrel), int16_t(e.motion.xrel)};
                ev.where = Global(e.motion.x, e.motion.y);
                mOut.push_back(ev);
                break;
            case SDL_MOUSEWHEEL:
            {
                if (!ForGameWindow(e.wheel.windowID) || e.wheel.y == 0) break;
                ev.cls = FourCC("mous");
                ev.kind = 10;
                // With flipped scrolling SDL reports the opposite sign, so it is turned back: a y
                // of -1 becomes 1. Purely horizontal scrolling was dropped above.
                ev.wheelDelta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                ev.where = Global(x, y);
                mOut.push_back(ev);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            {
                const bool down = e.type == SDL_KEYDOWN;
                const SDL_Scancode sc = e.key.keysym.scancode;
                // Handled before the modifier branches, so that repeats do not touch mDown. The
                // record has no key code or character; repeated text arrives through the text
                // input case.
                if (down && e.key.repeat)
                {
                    ev.cls = FourCC("keyb");
                    ev.kind = 2;
                    mOut.push_back(ev);
                    break;
                }
                if (sc == SDL_SCANCODE_LCTRL || sc == SDL_SCANCODE_RCTRL)
                {
                    // A press of a key already held, or a release of one not held, changes nothing
                    // and is dropped.
                    if (down == (mDown.count(sc) != 0)) break;
                    if (down)
                        mDown.insert(sc);
                    else
                        mDown.erase(sc);
                    ev.cls = FourCC("keyb");
                    ev.kind = 5;
                    ev.controlUsage = sc == SDL_SCANCODE_LCTRL ? 224 : 228;
                    ev.controlDown = down;
                    mOut.push_back(ev);
                    break;
                }
                if (sc == SDL_SCANCODE_LSHIFT || sc == SDL_SCANCODE_RSHIFT || sc == SDL_SCANCODE_LALT ||
                    sc == SDL_SCANCODE_RALT || sc == SDL_SCANCODE_LGUI || sc == SDL_SCANCODE_RGUI)
                {
                    if (down)
                        mDown.insert(sc);
                    else
                        mDown.erase(sc);
                    ev.cls = FourCC("keyb");
                    ev.kind = 4;
                    // Computed after mDown was updated. With both Shift keys held, releasing one
                    // therefore leaves the Shift bit set.
                    ev.newModifiers = ModMaskWithoutControl();
                    mOut.push_back(ev);
                    break;
                }
                const int vk = ScancodeToVK(sc);
                // Keys without a virtual key code are dropped here; text they type can still
                // arrive as text input.
                if (vk < 0) break;
                ev.cls = FourCC("keyb");
                ev.kind = down ? 1 : 3;
                ev.keyCode = uint32_t(vk);
                if (down)
                {
                    const bool control = (ModMask() & kControlKey) != 0;
                    const uint8_t fixed = FixedKeyChar(sc, control);
                    // Text is expected just from keys that have no fixed character and are pressed
                    // without Control. The others go out at once with the character from
                    // FixedKeyChar.
                    const bool typesText = fixed == 0 && !control;
                    // SDL sends the text as a separate event after the press. The press takes its
                    // character from there and is queued first, then the text event; ++i keeps the
                    // text from being sent a second time.
                    if (typesText && i + 1 < raw.size() && raw[i + 1].type == SDL_TEXTINPUT)
                    {
                        ev.charCode = FirstLatin1(raw[i + 1].text.text);
                        mOut.push_back(ev);
                        PushText(raw[i + 1].text.text);
                        ++i;
                        break;
                    }
                    if (typesText && i + 1 == raw.size() && allowCarry)
                    {
                        // Its text may come with the next batch: it waits for the next pass.
                        mCarry = e;
                        break;
                    }
                    // Reached by fixed keys, and by text keys whose text did not follow; for the
                    // latter the character is 0.
                    ev.charCode = fixed;
                }
                mOut.push_back(ev);
                break;
            }
            case SDL_TEXTINPUT:
                PushText(e.text.text);
                break;
            default:
                if (e.type >= SDL_USEREVENT)
                {
                    ev.cls = FourCC("Priv");
                    ev.kind = uint32_t(e.user.code);
                    ev.p1 = uint32_t(reinterpret_cast<uintptr_t>(e.user.data1));
                    ev.p2 = uint32_t(reinterpret_cast<uintptr_t>(e.user.data2));
                    mOut.push_back(ev);
                }
                break;
            }
        }
        // Set after the whole batch, so that focus losses later in the same batch are still
        // compared with the old generation. From the next batch on they count again, unless
        // another alert has come.
        mSeenGeneration = mPassGeneration;
    }

    // The "text" event of typed text: its first UTF-16 unit.
    void PushText(const char* utf8)
    {
        Event ev;
        ev.cls = FourCC("text");
        ev.kind = 2;
        const std::string_view s(utf8);
        uint32_t cp = 0;
        if (!s.empty())
        {
            // The lead byte tells the length of the character. Beyond 16 bits just the high
            // surrogate is kept: U+1F600 less 0x10000 is 0xF600, shifted right by 10 is 0x3D,
            // giving 0xD83D. Empty or cut-off text gives 0 and is still queued.
            const uint8_t c = uint8_t(s[0]);
            if (c < 0x80)
                cp = c;
            else if ((c & 0xE0) == 0xC0 && s.size() >= 2)
                cp = ((c & 0x1Fu) << 6) | (uint8_t(s[1]) & 0x3Fu);
            else if ((c & 0xF0) == 0xE0 && s.size() >= 3)
                cp = ((c & 0x0Fu) << 12) | ((uint8_t(s[1]) & 0x3Fu) << 6) | (uint8_t(s[2]) & 0x3Fu);
            else if ((c & 0xF8) == 0xF0 && s.size() >= 4)
                cp = 0xD800 + ((((c & 0x07u) << 18 | (uint8_t(s[1]) & 0x3Fu) << 12 |
                                 (uint8_t(s[2]) & 0x3Fu) << 6 | (uint8_t(s[3]) & 0x3Fu)) -
                                0x10000) >>
                               10);
        }
        ev.textUnit = uint16_t(cp);
        mOut.push_back(ev);
    }

    std::deque<Event> mOut;          // translated events of this pass
    std::optional<SDL_Event> mCarry; // a key press waiting for its text
    std::set<int> mDown;             // modifier scancodes held
    bool mActive = true;             // the program counts as active
    unsigned mPassGeneration = 0;    // alert generation at the start of this pass
    unsigned mSeenGeneration = 0;    // generation of the last translated pass
};

// ---- message boxes ----

class SdlDialogs final : public DialogBackend
{
  public:
    std::optional<int> Show(AlertIcon icon, std::string_view message, const std::string* detail,
                            bool cancel) override
    {
        // With a detail text the message becomes the title and the detail the body; without one
        // the message is the body under the general alert title. Both strings are locals because
        // data holds just pointers to their characters until the box closes.
        const std::string title = detail ? std::string(message) : AlertTitle();
        const std::string body = detail ? *detail : std::string(message);
        SDL_MessageBoxButtonData buttons[2] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "Cancel"},
        };
        SDL_MessageBoxData data{};
        data.flags = icon == AlertIcon::Stop   ? SDL_MESSAGEBOX_ERROR
                     : icon == AlertIcon::Note ? SDL_MESSAGEBOX_INFORMATION
                                               : SDL_MESSAGEBOX_WARNING;
        // The box is tied to the game window except in full screen, where it gets no parent.
        data.window = St().window && !St().fullscreen ? St().window : nullptr;
        data.title = title.c_str();
        data.message = body.c_str();
        // Both buttons are filled in above; the count decides whether Cancel is shown.
        data.numbuttons = cancel ? 2 : 1;
        data.buttons = buttons;
        int hit = -1;
        if (SDL_ShowMessageBox(&data, &hit) != 0)
        {
            Fail("the alert could not be shown");
            return std::nullopt;
        }
        // Gives 1 for OK and 2 for anything else, including a box closed without a button, where
        // hit is negative. An empty result means that the box could not be shown at all.
        return hit == 1 ? 1 : 2;
    }
};

// ---- cursor ----

class SdlCursor final : public CursorBackend
{
  public:
    void SetSystemCursor(int id) override
    {
        if (!St().videoUp)
        {
            // Just the latest id is kept; Init applies it once video is up.
            St().pendingCursor = id;
            return;
        }
        SdlDisplay::SetCursorNow(id);
    }
    void Show(bool show) override
    {
        if (St().videoUp) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    }
    void WarpLocal(int x, int y) override
    {
        // The coordinates are relative to the window, unlike the global positions in the mouse
        // events.
        if (St().window) SDL_WarpMouseInWindow(St().window, x, y);
    }
};

// ---- system facts ----

// The POSIX facts, except that the system counts as too old when the SDL library found at run time is
// older than the one the program was built with (the start-up check then says so).
class SdlHostInfo final : public HostInfo
{
  public:
    // An outdated library is reported as version 0, which is below any minimum the caller compares
    // it with.
    uint16_t SystemVersionBCD() override { return LinkedSdlIsOlder() ? 0 : Base().SystemVersionBCD(); }
    bool MoviesAvailable() override { return Base().MoviesAvailable(); }
    std::optional<bool> VolumeReadOnly(const std::string& path) override
    {
        return Base().VolumeReadOnly(path);
    }
    std::optional<std::string> ExecutablePath() override { return Base().ExecutablePath(); }
    std::optional<std::string> Env(const char* name) override { return Base().Env(name); }
    std::optional<std::string> HomeDir() override { return Base().HomeDir(); }
    bool IsMainThread() override { return Base().IsMainThread(); }
    std::optional<uint32_t> Gestalt(uint32_t selector) override
    {
        // Goes through the override above, so that both ways of asking for the system version
        // agree; the base would not know about the SDL check.
        if (selector == FourCC("sysv")) return SystemVersionBCD();
        return Base().Gestalt(selector);
    }

  private:
    static HostInfo& Base() { return PosixHostInfo(); }
    static bool LinkedSdlIsOlder()
    {
        SDL_version linked;
        // SDL_GetVersion reports the library loaded at run time, while the macros below hold the
        // version of the headers used for the build.
        SDL_GetVersion(&linked);
        return SDL_VERSIONNUM(linked.major, linked.minor, linked.patch) <
               SDL_VERSIONNUM(SDL_MAJOR_VERSION, SDL_MINOR_VERSION, SDL_PATCHLEVEL);
    }
};

} // namespace

void InstallSdlServices()
{
    // These objects are static because the installed services hold pointers to them, which must
    // stay valid after this function returns. SDL itself is not started here; that is left to the
    // display's Init.
    static SdlDisplay display;
    static SdlEvents events;
    static SdlDialogs dialogs;
    static SdlCursor cursor;
    static SdlHostInfo info;
    Services s;
    s.events = &events;
    s.display = &display;
    s.dialogs = &dialogs;
    s.cursor = &cursor;
    s.host = &info;
    s.clock = &PosixClock();
    Install(s);
}

void ShutdownSdlServices()
{
    // Takes things down in reverse order of creation: context, window, then the video subsystem
    // that both need. The fields are cleared on the way, so a second call finds nothing to do.
    SdlState& s = St();
    if (s.gl) SDL_GL_DeleteContext(s.gl);
    s.gl = nullptr;
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    s.fullscreen = false;
    if (s.videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s.videoUp = false;
}

} // namespace host
