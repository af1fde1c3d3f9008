// Video front end: the OpenGL state of the game window, the frame clock and the per-frame sequence.
#pragma once

#include "engine/Types.h"

#include <cstdint>

struct OpaqueContextRef;
class InputSink;

// The video error texts' size.
constexpr unsigned VIDEO_ERROR_SIZE = 1024;
// The reference frame time, 1/35 s.
constexpr float VIDEO_REFERENCE_FRAME_TIME = 1.0f / 35.0f;

// The game window's GL state, frame clock and frame loop.
class video
{
  public:
    unsigned frame_count;         // frames drawn so far
    float frame_time;             // seconds between the last two refreshes
    float ref_frame_time;         // reference frame time (1/35 s from construction on)
    unsigned width;               // window width in pixels
    unsigned height;              // window height in pixels
    vertex virtual_size;          // visible area in virtual units
    vertex mouse_pos;             // mouse position in virtual units, z 0
    bool active;                  // the application is active (frames are drawn)
    void* window;                 // the platform window handle
    OpaqueContextRef* context;    // the platform's screen context, null when none
    int64_t frequency;            // performance-counter counts per second
    int64_t last_stamp;           // counter at the last refresh
    int64_t current_stamp;        // counter at this refresh
    char error[VIDEO_ERROR_SIZE]; // reason for a failure to create the window

    // Active, no context, reference frame time 1/35 s, virtual size WindowVirtualSize.
    video();
    video(const video&) = delete;
    video& operator=(const video&) = delete;

    // Creates the GL context of the window and sets up the GL state; false (with the error text) without one.
    bool CreateGlWindow(void* wnd, vertex virtualSize, bool unused = false);
    // One pass of the main loop: events, frame time, and (while active) one drawn frame; false on a quit
    // request.
    bool Refresh();
    // Pumps the platform's events; false on a quit request, else follows the system lock.
    bool CheckMessage();
    // Active or inactive; sounds are stopped on the way in and resumed on the way out.
    void SetActive(bool on);
    // Stores the window size and sets the viewport when a context exists.
    void ResizeWindow(unsigned w, unsigned h);
    // Window pixels to virtual units (y up, centred).
    vertex ConvertCoord(int x, int y) const;
    // A pixel distance in virtual units (y up).
    vertex ConvertDist(int dx, int dy) const;
    // Vertical sync on or off (when a context exists).
    void SetVSync(bool on);
    // Releases the GL context.
    void Release();

    // Restamps the frame clock, so the next frame time counts from now (start-up calls it once).
    void ResetFrameClock();
    // Measures the frame time since the last stamp.
    void MeasureFrameTime();
    // One drawn frame: clear, GUI run and draw, swap, input ageing, frame counter + 1.
    void DrawFrame();
    // Sets the GL state and projection for the virtual area (done by CreateGlWindow).
    void SetupGlState();
    // Publishes the frame counter and times to the 3D objects' animation clock.
    void SyncAnimationClock();

    // Functions called when the sounds are to stop and resume (set by the game; null: nothing).
    void (*stop_sounds)();
    void (*resume_sounds)();
};

// Lower-case alias kept for symmetry with the other engine modules.
typedef video Video;

// The one video front end of the program.
extern video VIDEO;

// Loads the OpenGL extensions the engine needs (none); true.
bool LoadOpenGlExtensions();

// The input sink that delivers the platform's input codes to INPUT and VIDEO's mouse position.
InputSink* GetEngineInputSink();
