// Test doubles of the host services: scripted events, a display with a mode list and failing
// formats, recorded alerts and cursor calls, and configurable machine facts.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/host/Host.h"

namespace host::fake
{

// Events queued by the test; each pass takes everything queued before it.
class Events final : public EventQueue
{
  public:
    void BeginPass() override {}
    bool ReceiveNext(Event& out) override;
    void Flush() override { queue.clear(); }
    bool Post(const Event& e) override
    {
        queue.push_back(e);
        return true;
    }
    std::deque<Event> queue; // pending events
};

// A display with a mode list; records what was done.
class Display final : public DisplayBackend
{
  public:
    OSStatus Init() override { return initStatus; }
    OSStatus CreateWindow(int w, int h, std::string_view t) override;
    bool HasWindow() override { return window; }
    std::vector<DisplayMode> Modes() override { return modes; }
    DisplayMode DesktopMode() override { return desktop; }
    MacRect UsableBounds() override { return usable; }
    MacRect WindowFrame() override;
    bool EnterFullscreen(const DisplayMode& m) override;
    void LeaveFullscreen() override;
    void SetWindowSize(int w, int h) override { width = w, height = h; }
    void MoveWindow(int x, int y) override { this->x = x, this->y = y; }
    void ShowWindow(bool s) override { shown = s; }
    bool IsWindowShown() override { return shown; }
    bool CreateContext(const PixelRequest& r) override;
    bool HasContext() override { return context; }
    void DestroyContext() override { context = false; }
    void MakeCurrent() override {}
    bool Swap() override
    {
        ++swaps;
        return true;
    }
    bool SetSwapInterval(int i) override
    {
        interval = i;
        return true;
    }
    void Finish() override { ++finishes; }
    void ClearBlack() override { ++clears; }
    void DestroyWindow() override { window = context = false; }
    std::string LastError() override { return lastError; }
    bool HasFocus() override { return true; }
    void TakeFocus() override { ++focusTaken; }

    OSStatus initStatus = 0;                 // what Init answers
    std::vector<DisplayMode> modes;          // full-screen modes
    DisplayMode desktop{1280, 1024, 24, 60}; // the desktop mode
    MacRect usable{0, 0, 1000, 1280};        // area for windows
    bool failWindow = false;                 // CreateWindow fails
    int failContexts = 0;                    // CreateContext attempts that fail first
    bool refuseAux = true;                   // requests with aux buffers fail
    std::vector<PixelRequest> requests;      // every context request
    std::vector<std::string> log;            // "enter 800x600@75", "leave", ...
    std::string title, lastError;            // window title, last error
    bool window = false, shown = false, context = false, fullscreen = false;
    int width = 0, height = 0, x = 0, y = 0; // window frame
    int swaps = 0, finishes = 0, clears = 0, interval = -1, focusTaken = 0;
};

// Alerts answered from a script; records what was shown.
class Dialogs final : public DialogBackend
{
  public:
    std::optional<int> Show(AlertIcon icon, std::string_view message, const std::string* detail,
                            bool cancel) override;
    // One shown alert.
    struct Shown
    {
        AlertIcon icon;
        std::string message, detail;
        bool hasDetail, cancel;
        int lockDuring; // the system-lock count while it was up
    };
    std::vector<Shown> shown;      // in order
    std::optional<int> answer = 1; // what Show answers
    bool throwOnShow = false;      // Show throws (the alert's guards must still unlock)
};

// Cursor calls recorded.
class Cursor final : public CursorBackend
{
  public:
    void SetSystemCursor(int id) override { ids.push_back(id); }
    void Show(bool s) override { visible = s; }
    void WarpLocal(int x, int y) override { warps.push_back({x, y}); }
    std::vector<int> ids;                   // system cursors set
    bool visible = true;                    // shown state
    std::vector<std::pair<int, int>> warps; // warps in window pixels
};

// Machine facts set by the test.
class Info final : public HostInfo
{
  public:
    uint16_t SystemVersionBCD() override { return version; }
    bool MoviesAvailable() override { return movies; }
    std::optional<bool> VolumeReadOnly(const std::string&) override { return readOnly; }
    std::optional<std::string> ExecutablePath() override { return exe; }
    std::optional<std::string> Env(const char* name) override;
    std::optional<std::string> HomeDir() override { return home; }
    bool IsMainThread() override { return mainThread; }
    std::optional<uint32_t> Gestalt(uint32_t selector) override;

    uint16_t version = 0x1049;              // system version
    bool movies = true;                     // movie services present
    std::optional<bool> readOnly = false;   // volume lock (nullopt = unreadable)
    std::optional<std::string> exe;         // executable path
    std::optional<std::string> home;        // home folder
    std::map<std::string, std::string> env; // environment
    bool mainThread = true;                 // caller is the main thread
    std::map<uint32_t, uint32_t> gestalt;   // extra selectors
};

// A clock moved by the test.
class ManualClock final : public Clock
{
  public:
    uint64_t Microseconds() override { return now; }
    void SleepUntil(uint64_t us) override
    {
        if (us > now) now = us;
    }
    uint64_t now = 0; // current time
};

// All fakes together, installed while it lives.
struct Kit
{
    Kit();
    ~Kit();
    Events events;
    Display display;
    Dialogs dialogs;
    Cursor cursor;
    Info info;
    ManualClock clock;
};

} // namespace host::fake
