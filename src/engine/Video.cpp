// Video front end: the OpenGL state of the game window, the frame clock and the per-frame sequence.
#include "engine/Video.h"

#include "engine/GUI.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "platform/MacDisplay.h"
#include "platform/MacGameEngine.h"
#include "platform/Win32.h"

#include <GL/gl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Runs the game window's frame loop on top of an OpenGL context, a performance-counter clock and
// the shared input state. Each Refresh pumps platform events, measures the elapsed time, then
// draws one frame or, while inactive, sleeps briefly. CreateGlWindow comes first: it obtains the
// context, reads the counter frequency and installs the sink that carries platform input into
// INPUT and mouse_pos. The GL calls in the frame and resize paths are skipped while the context is
// null, but GUI and input processing still run.
video VIDEO;

namespace
{
// Delivers the platform's input codes to the engine's input state and mouse position.
class EngineInputSink : public InputSink
{
  public:
    void SendEvent(int code, int value) override { INPUT.SendEvent(code, value); }
    int Get(int code) const override { return INPUT[code]; }
    // Current and previous positions get equal values, so a movement taken as their difference
    // starts at zero.
    void SeedMousePosition(int x, int y) override
    {
        INPUT.Set(INPUT_MOUSE_X, x);
        INPUT.Set(INPUT_MOUSE_PREV_X, x);
        INPUT.Set(INPUT_MOUSE_Y, y);
        INPUT.Set(INPUT_MOUSE_PREV_Y, y);
    }
    void SetVideoMousePosition(int x, int y) override { VIDEO.mouse_pos = VIDEO.ConvertCoord(x, y); }
};

EngineInputSink s_sink; // the one engine sink

// Start-up timing: when QX_FIRST_FRAME_STAMP names a file, the first swapped frame writes the
// monotonic clock (nanoseconds) to it and the program then quits as on a quit request, so that the
// time from exec to the first frame can be measured from outside.
bool g_quit_after_first_frame = false;
void StampFirstFrame()
{
    static bool done = false;
    if (done) return;
    // Set before the variable is read, so the environment is consulted on the first swapped frame
    // only.
    done = true;
    const char* path = std::getenv("QX_FIRST_FRAME_STAMP");
    if (!path || !*path) return;
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    if (FILE* f = std::fopen(path, "w"))
    {
        std::fprintf(f, "%lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
        std::fclose(f);
    }
    // Refresh tests this on its next call, so the stamped frame still finishes its input step and
    // frame count.
    g_quit_after_first_frame = true;
}

// The counter now.
int64_t CounterNow()
{
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return (int64_t)c.QuadPart;
}
} // namespace

InputSink* GetEngineInputSink()
{
    return &s_sink;
}

video::video()
    : frame_count(0), frame_time(0.0f), ref_frame_time(VIDEO_REFERENCE_FRAME_TIME), width(0), height(0),
      virtual_size(2.6666665f, 2.0f, 100.0f), mouse_pos(), active(true), window(nullptr), context(nullptr),
      frequency(1000000), last_stamp(0), current_stamp(0), stop_sounds(nullptr), resume_sounds(nullptr)
{
    error[0] = 0;
}

bool video::CreateGlWindow(void* wnd, vertex virtualSize, bool)
{
    window = wnd;
    virtual_size = virtualSize;
    // Needs virtual_size from the line above; while width and height are still 0 this gives the
    // centre.
    mouse_pos = ConvertCoord(INPUT[INPUT_MOUSE_X], INPUT[INPUT_MOUSE_Y]);
    bool aux = false;
    context = MacDisplay::CreateScreenContext(0, false, 0, 0, 0, aux);
    if (!context)
    {
        std::snprintf(error, sizeof(error), "Cannot create the OpenGL context of the game window.");
        return false;
    }
    SetupGlState();
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    frequency = f.QuadPart > 0 ? (int64_t)f.QuadPart : 1000000;
    last_stamp = CounterNow();
    SetInputSink(&s_sink);
    return true;
}

void video::SetupGlState()
{
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_NOTEQUAL, 0.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With near at -virtual_size.z and far at 0, eye-space z from 0 to virtual_size.z is visible,
    // larger z being nearer. Depth testing is off, so overlap follows drawing order.
    glOrtho(-virtual_size.x / 2, virtual_size.x / 2, -virtual_size.y / 2, virtual_size.y / 2, -virtual_size.z,
            0.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, (GLsizei)width, (GLsizei)height);
}

void video::ResetFrameClock()
{
    last_stamp = CounterNow();
    current_stamp = last_stamp;
}

void video::MeasureFrameTime()
{
    current_stamp = CounterNow();
    // The integer stamps are subtracted before conversion, so large counter values cost no
    // precision: 20000 counts at 1000000 per second give 0.02 s.
    frame_time = frequency > 0 ? (float)((double)(current_stamp - last_stamp) / (double)frequency) : 0.0f;
    last_stamp = current_stamp;
}

void video::SyncAnimationClock()
{
    ANIM_CLOCK.frame = frame_count;
    ANIM_CLOCK.frame_time = frame_time;
    ANIM_CLOCK.ref_time = ref_frame_time;
}

void video::DrawFrame()
{
    // Published before GUI.Run, so animations see this frame's time and the count before its
    // increment.
    SyncAnimationClock();
    if (context) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GUI.Run();
    GUI.Draw();
    if (context)
    {
        MacDisplay::SwapContext(context);
        StampFirstFrame();
    }
    INPUT.ChangeKeyState();
    frame_count++;
}

bool video::Refresh()
{
    if (g_quit_after_first_frame) return false;
    if (!CheckMessage()) return false;
    // Measured while inactive too, so the first frame after a pause doesn't receive the whole
    // pause as its frame time.
    MeasureFrameTime();
    if (active)
        DrawFrame();
    else
        WinSleep(10);
    return true;
}

bool video::CheckMessage()
{
    // A quit returns before SetActive, so no sound callback fires on that pass.
    if (CMacGameEngine::ProcessAllEvents()) return false;
    SetActive(!MacGlobals::IsSystemLocked());
    return true;
}

void video::SetActive(bool on)
{
    // CheckMessage calls this on every pass; comparing with the old state fires a callback only on
    // a change.
    if (active && !on && stop_sounds)
        stop_sounds();
    else if (!active && on && resume_sounds)
        resume_sounds();
    active = on;
}

void video::ResizeWindow(unsigned w, unsigned h)
{
    width = w;
    height = h;
    if (context) glViewport(0, 0, (GLsizei)width, (GLsizei)height);
}

vertex video::ConvertCoord(int x, int y) const
{
    // A window of no size yet maps every pixel to the centre instead of dividing by zero.
    float fx = width ? (float)x / (float)width : 0.5f;
    float fy = height ? (float)y / (float)height : 0.5f;
    // In an 800 by 600 window with a virtual height of 2, pixel y 150 gives fy 0.25 and a result
    // of 0.5, above the centre.
    return vertex((fx - 0.5f) * virtual_size.x, -(fy - 0.5f) * virtual_size.y, 0.0f);
}

vertex video::ConvertDist(int dx, int dy) const
{
    // A distance has no centre offset, so a zero-sized window yields 0 here.
    float vx = width ? (float)dx * virtual_size.x / (float)width : 0.0f;
    float vy = height ? -virtual_size.y * (float)dy / (float)height : 0.0f;
    return vertex(vx, vy, 0.0f);
}

void video::SetVSync(bool on)
{
    if (context) MacDisplay::SetSwapInterval(context, on ? 1 : 0);
}

void video::Release()
{
    if (context) MacDisplay::ReleaseContext(context);
    context = nullptr;
    // A sink installed by other code stays in place.
    if (GetInputSink() == &s_sink) SetInputSink(nullptr);
}

// No extensions are needed.
bool LoadOpenGlExtensions()
{
    return true;
}
