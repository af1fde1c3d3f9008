// The application object: start-up checks, the event loop, event dispatch and the translation of
// mouse and keyboard events into the engine's input codes.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>

#include "platform/MacTypes.h"
#include "platform/host/Host.h"

// The event record handlers receive.
typedef const host::Event* EventRef;

// The system-lock counter: held while a menu is tracked, an alert is up, the program is in the
// background or the OS cursor is shown by the cursor toggle.
namespace MacGlobals
{
// Adds one lock.
void LockSystem();
// Removes one lock; never goes below 0.
void UnlockSystem();
// True while at least one lock is held.
bool IsSystemLocked();
// The counter (for tests).
int32_t SystemLockCount();
// Back to 0 (for tests).
void ResetSystemLock();
} // namespace MacGlobals

// Where the input handlers deliver input codes: the engine's input state and mouse position.
// The program binds it to the engine (INPUT, VIDEO); tests bind a recorder.
class InputSink
{
  public:
    virtual ~InputSink() = default;
    // Input::SendEvent(code, value).
    virtual void SendEvent(int code, int value) = 0;
    // Input::operator[](code).
    virtual int Get(int code) const = 0;
    // Sets the current and previous mouse position fields (133/135 = x, 134/136 = y) directly.
    virtual void SeedMousePosition(int x, int y) = 0;
    // Converts window pixels (INPUT[133], INPUT[134]) and stores them as the video mouse position.
    virtual void SetVideoMousePosition(int x, int y) = 0;
};

// Installs the sink input codes go to (null = drop them).
void SetInputSink(InputSink* sink);
// The sink in use (may be null).
InputSink* GetInputSink();

// The game's entry point the application object calls once the display is ready.
typedef int (*WinMainProc)(void* instance, void* previous, char* commandLine, int show);
// Sets the entry point (the program passes the game's WinMain; tests pass a stub).
void SetWinMainProc(WinMainProc proc);

// Exit statuses of the program.
enum : int
{
    kExitOk = 0,           // a normal quit
    kExitStartupCheck = 1, // a start-up check failed (an alert said which)
    kExitDisplay = 2,      // the display or the event handlers could not be set up
    kExitException = 3,    // an exception escaped
};

// One entry of the table of event types the application handler is installed for.
struct EventType
{
    uint32_t cls, kind; // class and kind
};
// The 20 event types of the application handler, in order.
extern const EventType kEngineEventTypes[20];

// The porting library's application class.
class CMacGameEngine
{
  public:
    CMacGameEngine();
    virtual ~CMacGameEngine();

    // Stores the arguments and runs the program; returns the preferences' synchronise status, or
    // the failing display status.
    OSStatus Run(int argc, char** argv);
    // The start-up checks; true when the program may run.
    virtual bool Initialize();
    // Runs the event loop with the one-shot timer; returns when the loop has ended.
    virtual void MacMain();
    // The game's own start (calls WinMain).
    virtual void GameMain() = 0;
    // Dispatches one event; true when handled.
    virtual bool HandleEvent(EventRef event);
    // Input handlers (empty here; the game's subclass sends input codes).
    virtual void DoMouseDown(unsigned short button, Point where, unsigned long modifiers,
                             unsigned long clicks);
    virtual void DoMouseUp(unsigned short button, Point where, unsigned long modifiers, unsigned long clicks);
    virtual void DoMouseMoved(Point delta, Point where, unsigned long modifiers);
    virtual void DoMouseWheel(long delta, Point where, unsigned long modifiers);
    virtual void DoKeyDown(unsigned char charCode, unsigned long keyCode);
    virtual void DoKeyUp(unsigned char charCode, unsigned long keyCode);
    virtual void DoTextInput(unsigned short character);
    // Whether a quit may happen now (always true here).
    virtual bool IsQuitAvailable();
    // Sets the quit flag when a quit is available; returns that answer.
    virtual bool DoQuit();

    // Sets the running flag (input reaches the game only while it is set).
    void SetIsRunning(bool running) { mIsRunning = running; }
    // Whether the game runs.
    bool IsRunning() const { return mIsRunning; }
    // Whether a quit was requested.
    bool IsQuitRequested() const { return mQuit; }
    // Clears the quit flag (tests and restarts).
    void ClearQuit() { mQuit = false; }
    // Compares one modifier bit of the last and new masks and sends a pseudo key press or release.
    void PostPseudoKeyEvent(unsigned long newModifiers, unsigned long mask, int keyCode);
    // The exit status the run ended with (kExit...).
    int ExitStatus() const { return mExitStatus; }

    // Drains every pending event through the handler; returns the quit flag. Called once per frame.
    static bool ProcessAllEvents();
    // The same restricted to the raw keyboard kinds 1..4; returns the status that ended it.
    static OSStatus ProcessKeyboardEvents();
    // Sets the quit flag when the game runs.
    static void Quit();
    // Does nothing (kept for callers of the library).
    static void DrawSplashScreen(const char*) {}
    // Shows the animated cursor while the point (global pixels) is in the game window, else the arrow.
    static void UpdateOSCursor(Point where);
    // The handler procedure: 0 when handled, -9874 when not handled or it threw.
    static OSStatus HandleEventProc(EventRef event, void* object);
    // The quit request of the system: -1708 for a null object, -128 when no quit is available, else 0.
    static OSStatus HandleAppleEvent(void* object);
    // The one-shot timer body: data folder, display, handlers, GameMain; exceptions are reported.
    static void OneShotTimerProc(void* object);
    // The working-folder change, display set-up, handler installation and GameMain.
    void OneShotTimer();
    // Installs the handlers (here: makes this object the dispatch target).
    void InstallEventHandlers();

  protected:
    int mArgc = 0;                // process argument count
    char** mArgv = nullptr;       // process arguments
    void* mAppHandler = nullptr;  // the installed application handler (this object), null when none
    void* mMenuHandler = nullptr; // the menu handler (no menus here: always null)
    bool mCommandClick = false;   // a left press went out as a right press (Command held)
    uint32_t mLastModifiers = 0;  // modifier mask of the last modifier change
    bool mQuit = false;           // quit requested
    bool mIsRunning = false;      // WinMain runs
    bool mWheelSeen = false;      // a wheel event was used in this pass
    bool mToggleLock = false;     // the cursor toggle holds a system lock
    int mExitStatus = kExitOk;    // how the run ended
    bool mInGame = false;         // GameMain has been entered (a status thrown now is no set-up failure)
};

// The game's subclass: input codes and the HID-read Control keys.
class CCustomGameEngine : public CMacGameEngine
{
  public:
    CCustomGameEngine() = default;
    ~CCustomGameEngine() override;
    bool Initialize() override;
    void MacMain() override;
    void GameMain() override;
    void DoMouseDown(unsigned short button, Point where, unsigned long modifiers,
                     unsigned long clicks) override;
    void DoMouseUp(unsigned short button, Point where, unsigned long modifiers,
                   unsigned long clicks) override;
    void DoMouseMoved(Point delta, Point where, unsigned long modifiers) override;
    void DoMouseWheel(long delta, Point where, unsigned long modifiers) override;
    void DoKeyDown(unsigned char charCode, unsigned long keyCode) override;
    void DoKeyUp(unsigned char charCode, unsigned long keyCode) override;
    void DoTextInput(unsigned short character) override;
    // 29 for the left Control key, 285 for the right one, 0 when undecided.
    int CheckModifiers(bool pressed);
    // The first button-type element of the keyboard with that usage page and usage; null when none.
    hidshim::Element* FindElement(int usagePage, int usage);
    // Opens the HID keyboard and queues the two Control elements.
    void OpenHIDKeyboard();
    // The command line handed to WinMain: each argument followed by one blank.
    static std::string BuildCommandLine(int argc, char** argv);
    // Forgets the first movement (tests).
    void ResetFirstMove() { mFirstMove = true; }

  private:
    bool mHIDListBuilt = false;                // the HID device list was built
    hidshim::Device* mKeyboard = nullptr;      // the HID keyboard, null when none
    hidshim::Element* mLeftControl = nullptr;  // its Left Control element
    hidshim::Element* mRightControl = nullptr; // its Right Control element
    bool mFirstMove = true;                    // no movement seen yet
};

// The process's one application object.
CCustomGameEngine* GetMacGameEngine();

// The stack soft limit tripled: infinity stays, the product saturates and is capped at the hard limit.
uint64_t TripledStackLimit(uint64_t soft, uint64_t hard, uint64_t infinity);

// The DirectInput key code of a Mac virtual key code (table chosen once by the language code).
int TranslateKeyCodeToDIK(unsigned long keyCode);
// The same with an explicit language code (1 French, 2 German, else ANSI), for tests.
int TranslateKeyCodeToDIKFor(int languageCode, unsigned long keyCode);
// Forgets the chosen table (tests).
void ResetDIKMap();

// Keeps a press and its release from landing in the same frame: a release (and every later event)
// of a code pressed in the current pass waits for the next pass, in order.
class InputDelivery
{
  public:
    // Starts a pass: sends what was held back last time.
    void BeginPass(InputSink* sink);
    // Sends one code now or holds it back.
    void Send(InputSink* sink, int code, int value);
    // Drops everything held (tests).
    void Reset();
    // Number of held events (tests).
    size_t Held() const { return mHeld.size(); }

  private:
    std::set<int> mPressedThisPass;        // codes pressed in this pass
    std::set<int> mHeldCodes;              // codes with held events
    std::deque<std::pair<int, int>> mHeld; // held (code, value), oldest first
};
// The delivery filter the input handlers use.
InputDelivery& GetInputDelivery();
