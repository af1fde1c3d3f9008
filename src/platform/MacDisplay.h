// The game window, window mode and full-screen display modes, and the one OpenGL context.
#pragma once

#include <optional>
#include <vector>

#include "platform/MacTypes.h"
#include "platform/host/Host.h"

// The screen context record: the GL context of the game window.
struct OpaqueContextRef
{
    OpaqueContextRef() = default;
    // Syncs (so the swap count ends even), detaches and destroys the GL context.
    ~OpaqueContextRef();
    OpaqueContextRef(const OpaqueContextRef&) = delete;
    OpaqueContextRef& operator=(const OpaqueContextRef&) = delete;
    // Waits for GL; swaps once more when the swap count is odd and swap-on-sync is set.
    void Sync();

    bool context = false;     // a GL context is held
    void* drawable = nullptr; // the game window it draws into
    int32_t rendererID = 0;   // renderer of the chosen format (0 here)
    bool swapOnSync = false;  // Sync may swap
};

namespace MacDisplay
{
// Starts the video system and saves the desktop mode; 0 on success.
OSStatus Initialize();
// Creates the hidden game window of that size (titled by the product family); -50 before Initialize.
OSStatus SetupDisplay(int width, int height);
// Window mode or a full-screen mode; 1 when set, 0 when nothing fits (see the source for details).
int SetMode(bool fullscreen, int width, int height, int bitsPerPixel, int refreshHz);
// A new screen context (depth 0 = 32, swapFlag 0x80000000 = no vertical sync); null on failure.
OpaqueContextRef* CreateScreenContext(int depthBits, bool stencil, int fsaaSamples, int reserved,
                                      int swapFlag, bool& auxBuffers);
// Destroys a context and clears the reference.
void ReleaseContext(OpaqueContextRef*& context);
// Presents the frame; counts the swap.
bool SwapContext(OpaqueContextRef* context);
// 1 waits for the vertical retrace, 0 does not.
void SetSwapInterval(OpaqueContextRef* context, int interval);
// Makes the context current.
void SetCurrentContext(OpaqueContextRef* context);
// Refreshes the context after the window's drawable changed (nothing to do here).
void UpdateScreenContext();
// Destroys the window; leaves full screen first.
void ReleaseDisplay();
// True when full screen and a screen context exists (alerts are not shown then).
bool IsFullscreen();
// Whether the window is in window mode (true before Initialize).
bool InWindowMode();
// The game window handle, stable across mode switches; null before SetupDisplay.
void* GetMainWindow();
// The drawing target of the game window (the same handle here).
void* GetMainPort();
// Global screen pixels to game-window pixels.
void GlobalToLocal(Point& p);
// Whether a window point lies inside the game window.
bool PointInWindow(Point p);
// The game window's size, or the main display's when there is no window.
void GetCurrentDimensions(int& width, int& height);
// The current screen context (null when none).
OpaqueContextRef* GetScreenContext();
// The number of swaps so far.
uint32_t GetSwapCount();
// Forgets every state (tests).
void ResetForTests();

// The best full-screen mode for a request: exact width and height; with a refresh rate, an exact
// rate first, else the highest rate; the colour depth is only a preference.
std::optional<host::DisplayMode> ChooseDisplayMode(const std::vector<host::DisplayMode>& modes, int width,
                                                   int height, int bitsPerPixel, int refreshHz);
} // namespace MacDisplay
