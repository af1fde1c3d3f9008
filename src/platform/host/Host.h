// The host layer: the few services the platform classes need from the machine (window, GL
// context, events, display modes, message boxes, cursor, system facts, clock). The program installs
// the SDL2 + POSIX back end; unit tests install fakes. Nothing here exposes SDL types.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MacTypes.h"

namespace host
{

// One event in the form the application object dispatches (class and kind are four-char codes).
struct Event
{
    uint32_t cls = 0;           // 'mous', 'keyb', 'text', 'cmds', 'appl', 'menu', 'wind', 'Priv'
    uint32_t kind = 0;          // kind within the class
    uint16_t button = 0;        // mouse button, 1 primary, 2 secondary, 3 tertiary
    Point where{0, 0};          // mouse location in global (screen) pixels
    Point delta{0, 0};          // mouse movement
    uint32_t modifiers = 0;     // modifier mask at the time of the event
    uint32_t clicks = 0;        // click count
    int32_t wheelDelta = 0;     // wheel movement, positive away from the user
    uint8_t charCode = 0;       // character the key types (ISO-8859-1), 0 when none
    uint32_t keyCode = 0;       // virtual key code 0..127
    uint32_t newModifiers = 0;  // 'keyb' 4: the modifier mask after the change
    uint8_t controlUsage = 0;   // 'keyb' 5: HID usage of the Control key (224 left, 228 right)
    bool controlDown = false;   // 'keyb' 5: pressed or released
    uint16_t textUnit = 0;      // 'text' 2: first UTF-16 unit of the typed text
    bool hasCommand = false;    // 'cmds': whether a command record is attached
    uint32_t cmdAttributes = 0; // 'cmds': bit 0 = from a menu
    uint32_t cmdId = 0;         // 'cmds': the command id ('quit', 'hide', 'Togl', ...)
    uint32_t p1 = 0, p2 = 0;    // 'Priv': private data
};

// Modifier bits of Event::modifiers.
enum : uint32_t
{
    kCmdKey = 0x0100,     // Command (the GUI key here)
    kShiftKey = 0x0200,   // either Shift
    kOptionKey = 0x0800,  // Alt or AltGr
    kControlKey = 0x1000, // either Control
};

// The source of events: what arrived since the last pass, translated.
class EventQueue
{
  public:
    virtual ~EventQueue() = default;
    // Prepares a new pass (collects what the machine has queued).
    virtual void BeginPass() = 0;
    // Takes the next event of this pass; false when none is left.
    virtual bool ReceiveNext(Event& out) = 0;
    // Drops everything queued.
    virtual void Flush() = 0;
    // Queues an event of the program's own (thread-safe); false when it could not be queued.
    virtual bool Post(const Event& e) = 0;
};

// A display mode: pixel size, colour depth and refresh rate (0 = unknown).
struct DisplayMode
{
    int w = 0, h = 0, bpp = 0, hz = 0;
};

// What a GL pixel format is asked for.
struct PixelRequest
{
    int depth = 32;            // depth-buffer bits
    int stencil = 0;           // stencil bits
    int samples = 0;           // multisample count (0/1 = none)
    bool aux = false;          // auxiliary buffers (never available here)
    bool device = true;        // hardware-accelerated visual only
    bool allRenderers = false; // last resort: RGBA + double buffer, anything goes
};

// The window, display modes and the GL context.
class DisplayBackend
{
  public:
    virtual ~DisplayBackend() = default;
    // Starts the video system; 0 on success.
    virtual OSStatus Init() = 0;
    // Creates the (hidden) game window; 0 on success.
    virtual OSStatus CreateWindow(int w, int h, std::string_view title) = 0;
    // Whether the game window exists.
    virtual bool HasWindow() = 0;
    // Full-screen modes of the main display.
    virtual std::vector<DisplayMode> Modes() = 0;
    // The desktop mode of the main display.
    virtual DisplayMode DesktopMode() = 0;
    // The area of the main display available for windows (global pixels).
    virtual MacRect UsableBounds() = 0;
    // The game window's content frame in global pixels.
    virtual MacRect WindowFrame() = 0;
    // Switches the window to full screen in that mode; false when refused.
    virtual bool EnterFullscreen(const DisplayMode& m) = 0;
    // Back to window mode (the desktop mode is restored).
    virtual void LeaveFullscreen() = 0;
    // Sets the window's content size.
    virtual void SetWindowSize(int w, int h) = 0;
    // Moves the window's content top-left to a global point.
    virtual void MoveWindow(int x, int y) = 0;
    // Shows or hides the window.
    virtual void ShowWindow(bool show) = 0;
    // Whether the window is shown.
    virtual bool IsWindowShown() = 0;
    // Creates and makes current a GL context of that format (may re-create the window).
    virtual bool CreateContext(const PixelRequest& r) = 0;
    // Whether a GL context exists.
    virtual bool HasContext() = 0;
    // Destroys the GL context.
    virtual void DestroyContext() = 0;
    // Makes the context current again.
    virtual void MakeCurrent() = 0;
    // Presents the back buffer; true on success.
    virtual bool Swap() = 0;
    // Sets the swap interval (1 = wait for the retrace); false when refused.
    virtual bool SetSwapInterval(int interval) = 0;
    // Waits until GL has finished drawing.
    virtual void Finish() = 0;
    // Paints the window black.
    virtual void ClearBlack() = 0;
    // Destroys the window (and any context).
    virtual void DestroyWindow() = 0;
    // The last error text of the back end, "" when none.
    virtual std::string LastError() = 0;
    // Whether the game window has the keyboard focus.
    virtual bool HasFocus() = 0;
    // Gives the keyboard focus back to the game window.
    virtual void TakeFocus() = 0;
};

// Icons of a standard alert.
enum class AlertIcon
{
    Stop,
    Note,
    Caution
};

// Standard alerts.
class DialogBackend
{
  public:
    virtual ~DialogBackend() = default;
    // Shows an alert (texts in UTF-8); 1 = OK, 2 = Cancel, nullopt = could not be shown.
    virtual std::optional<int> Show(AlertIcon icon, std::string_view message, const std::string* detail,
                                    bool cancel) = 0;
};

// The OS cursor.
class CursorBackend
{
  public:
    virtual ~CursorBackend() = default;
    // Sets a system cursor: 0 arrow, 1 I-beam, 2 cross, 3 plus, 4 watch; other ids do nothing.
    virtual void SetSystemCursor(int id) = 0;
    // Shows or hides the cursor.
    virtual void Show(bool show) = 0;
    // Moves the pointer to a point of the game window (window pixels).
    virtual void WarpLocal(int x, int y) = 0;
};

// Facts about the machine.
class HostInfo
{
  public:
    virtual ~HostInfo() = default;
    // The system version as a BCD number (0x1049 = a supported system); 0 when the query failed.
    virtual uint16_t SystemVersionBCD() = 0;
    // Whether the movie services are present.
    virtual bool MoviesAvailable() = 0;
    // Whether the volume holding that path is read-only; nullopt when it cannot be told.
    virtual std::optional<bool> VolumeReadOnly(const std::string& path) = 0;
    // The absolute path of the running executable.
    virtual std::optional<std::string> ExecutablePath() = 0;
    // An environment variable.
    virtual std::optional<std::string> Env(const char* name) = 0;
    // The user's home folder.
    virtual std::optional<std::string> HomeDir() = 0;
    // Whether the caller runs on the main thread.
    virtual bool IsMainThread() = 0;
    // A system-query answer by four-char selector; nullopt when unknown.
    virtual std::optional<uint32_t> Gestalt(uint32_t selector) = 0;
};

// The time base of the frame pacing (microseconds from an arbitrary origin).
class Clock
{
  public:
    virtual ~Clock() = default;
    // Microseconds since the clock's origin.
    virtual uint64_t Microseconds() = 0;
    // Sleeps until that moment of the clock.
    virtual void SleepUntil(uint64_t us) = 0;
};

// The services in use.
struct Services
{
    EventQueue* events = nullptr;      // event source
    DisplayBackend* display = nullptr; // window and GL context
    DialogBackend* dialogs = nullptr;  // standard alerts
    CursorBackend* cursor = nullptr;   // OS cursor
    HostInfo* host = nullptr;          // machine facts
    Clock* clock = nullptr;            // time base
};

// The installed services (the POSIX host info and clock by default; the rest null until installed).
Services& Get();
// Installs services (null members keep the defaults for host and clock).
void Install(const Services& s);
// The real POSIX host info and clock.
HostInfo& PosixHostInfo();
Clock& PosixClock();

// Installs the SDL2 back end (events, display, dialogs, cursor) with the POSIX host info and clock.
void InstallSdlServices();
// Shuts the SDL back end down (window, context, video).
void ShutdownSdlServices();

// Marks that one of the program's own alerts is up (its focus change is not a deactivation).
void SetAlertUp(bool up);
// Whether an alert of the program is up.
bool AlertUp();
// Counts the alerts that have closed (a focus change queued while one was up is not a deactivation).
unsigned AlertGeneration();
// The title of alerts that have no detail text (the product name).
void SetAlertTitle(const std::string& title);
// That title.
const std::string& AlertTitle();

// The Mac virtual key code of a USB HID keyboard usage (the keyboard scancode), -1 for none.
int ScancodeToVK(int scancode);
// The character a key types when it produces no text (Return 13, arrows 28..31, ...), 0 for none.
uint8_t FixedKeyChar(int scancode, bool control);
// One ISO-8859-1 byte for the first code point of a UTF-8 text, 0 when it has none or none fits.
uint8_t FirstLatin1(std::string_view utf8);
// Converts ISO-8859-1 text to UTF-8 (for display); valid UTF-8 passes unchanged.
std::string Latin1ToUtf8(std::string_view text);

} // namespace host

// The HID queue the left and right Control keys are read from (same calls and results as the
// keyboard HID utilities): one keyboard with the eight modifier elements of usage page 7.
namespace hidshim
{
// An element of a device: type, usage, usage page, cookie.
struct Element
{
    uint32_t type, usage, usagePage, cookie;
};
// One queued transition: type 2 = button, the element's cookie and its value (1 down, 0 up).
struct HidEvent
{
    uint32_t type, cookie;
    int32_t value;
};
// A device record.
struct Device;
// Builds the device list; false when there is no HID keyboard.
bool HIDBuildDeviceList(uint32_t usagePage, uint32_t usage);
// The first device of the list, null when none.
Device* HIDGetFirstDevice();
// The device after that one, null at the end.
Device* HIDGetNextDevice(Device* d);
// The primary usage of a device (6 = keyboard).
uint32_t HIDPrimaryUsage(Device* d);
// The first element of a device whose type is in the mask, null when none.
Element* HIDGetFirstDeviceElement(Device* d, uint32_t typeMask);
// The element after that one, null at the end.
Element* HIDGetNextDeviceElement(Element* e, uint32_t typeMask);
// Adds an element to its device's queue (depth 50, the oldest dropped); false on failure.
bool HIDQueueElement(Device* d, Element* e);
// Takes the oldest queued event; false when none or the device is null.
bool HIDGetEvent(Device* d, HidEvent* out);
// Frees the queues.
void HIDReleaseAllDeviceQueues();
// Frees the device list.
void HIDReleaseDeviceList();
// The producer: a transition of the modifier key with that usage (224..231).
void Inject(uint32_t usage, bool down);
// Whether the keyboard exists (tests switch it off).
void SetKeyboardPresent(bool present);
} // namespace hidshim
