// The application object: start-up checks, the event loop, event dispatch and input codes.
#include "platform/MacGameEngine.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>

#include "platform/MacDisplay.h"
#include "platform/MacFeatures.h"
#include "platform/MacFolders.h"
#include "platform/MacPreferences.h"
#include "platform/MacResources.h"
#include "platform/MacTools.h"
#include "platform/Win32.h"
#include "platform/WinCursor.h"

// ---- the system lock ----

namespace
{
// While this is above zero, HandleEvent drops mouse, key and text events. Locks nest, so input
// resumes only when the count is back at 0.
int32_t sSystemLock = 0;                   // lock counter
InputSink* sInputSink = nullptr;           // where input codes go
WinMainProc sWinMain = nullptr;            // the game's entry point
// Null until InstallEventHandlers runs, and again once that object is destroyed. While it is null
// both event passes do nothing.
CMacGameEngine* sDispatchTarget = nullptr; // the object events are dispatched to
bool sLoopQuit = false;                    // the event loop was asked to end
// ProcessKeyboardEvents appends here and ProcessAllEvents takes the whole list before it reads the
// queue, so older events are still handled first.
std::deque<host::Event> sDeferred;         // events a keyboard-only pass left for the next full pass
} // namespace

namespace MacGlobals
{
void LockSystem()
{
    ++sSystemLock;
}
void UnlockSystem()
{
    // An unlock without a lock is ignored. The "appl" events can bring one, and a count of -1
    // would make the next lock end at 0, which reads as unlocked.
    if (sSystemLock > 0) --sSystemLock;
}
bool IsSystemLocked()
{
    return sSystemLock > 0;
}
int32_t SystemLockCount()
{
    return sSystemLock;
}
void ResetSystemLock()
{
    sSystemLock = 0;
}
} // namespace MacGlobals

// The sink may be null: codes are then dropped at delivery, and the mouse code tests it before
// each direct call.
void SetInputSink(InputSink* sink)
{
    sInputSink = sink;
}
InputSink* GetInputSink()
{
    return sInputSink;
}
// Needed before GameMain runs; without an entry point the run ends there with kExitException.
void SetWinMainProc(WinMainProc proc)
{
    sWinMain = proc;
}

const EventType kEngineEventTypes[20] = {
    {FourCC("mous"), 1},
    {FourCC("mous"), 2},
    {FourCC("mous"), 5},
    {FourCC("mous"), 6},
    {FourCC("mous"), 10},
    {FourCC("keyb"), 1},
    {FourCC("keyb"), 2},
    {FourCC("keyb"), 3},
    {FourCC("keyb"), 4},
    {FourCC("text"), 2},
    {FourCC("cmds"), 1},
    {FourCC("appl"), 1},
    {FourCC("appl"), 2},
    {FourCC("menu"), 1},
    {FourCC("menu"), 2},
    {FourCC("cmds"), 2},
    {FourCC("wind"), 91},
    {FourCC("wind"), 72},
    {FourCC("Priv"), FourCC("Priv")},
    {FourCC("Priv"), FourCC("Thrd")},
};

// ---- held-back input ----

namespace
{
// Codes whose press and release must land in different frames: keys and mouse buttons.
bool IsStateCode(int code)
{
    // Codes 131 to 137 (mouse movement and wheel) and 150 to 152 (150 carries a key's character)
    // are plain values with no release, so they are not held back. The mouse buttons, 128 to 130,
    // lie just below the first range and do count as state codes.
    return !(code >= 131 && code <= 137) && !(code >= 150 && code <= 152);
}
} // namespace

// Starts a new pass by replaying what the last one held back. Example for code 30 with press,
// release, press in one pass: the first press goes out, the release is held because of it, and the
// second press is held behind the release. The next pass sends that release and press before any
// new event.
void InputDelivery::BeginPass(InputSink* sink)
{
    mPressedThisPass.clear();
    mHeldCodes.clear();
    std::deque<std::pair<int, int>> held;
    // The list is emptied before the replay because Send may hold an event again and append to
    // mHeld, which must not happen to the list being walked.
    held.swap(mHeld);
    for (const auto& [code, value] : held)
        Send(sink, code, value);
}

void InputDelivery::Send(InputSink* sink, int code, int value)
{
    if (IsStateCode(code))
    {
        // Two reasons to hold an event: an earlier one for the same code is already waiting, and
        // overtaking it would reverse their order; or this is not a press (value 1) and the press
        // went out in this same pass, so a sink read once per pass would miss the key.
        if (mHeldCodes.count(code) || (value != 1 && mPressedThisPass.count(code)))
        {
            mHeldCodes.insert(code);
            mHeld.emplace_back(code, value);
            return;
        }
        if (value == 1) mPressedThisPass.insert(code);
    }
    if (sink) sink->SendEvent(code, value);
}

// Waiting events are discarded here, not sent.
void InputDelivery::Reset()
{
    mPressedThisPass.clear();
    mHeldCodes.clear();
    mHeld.clear();
}

InputDelivery& GetInputDelivery()
{
    static InputDelivery d;
    return d;
}

namespace
{
// The Do... input handlers send their codes through here, so that one shared InputDelivery sees
// them all and can keep each code in order.
void Send(int code, int value)
{
    GetInputDelivery().Send(sInputSink, code, value);
}
} // namespace

// ---- key tables ----

namespace
{
// Mac virtual key code -> DirectInput key code (US layout).
const uint16_t sANSI_DIK_Map[128] = {
    0x1E, 0x1F, 0x20, 0x21, 0x23, 0x22, 0x2C, 0x2D, 0x2E, 0x2F, 0x00, 0x30, 0x10, 0x11, 0x12, 0x13,
    0x15, 0x14, 0x02, 0x03, 0x04, 0x05, 0x07, 0x06, 0x0D, 0x0A, 0x08, 0x0C, 0x09, 0x0B, 0x1B, 0x18,
    0x16, 0x1A, 0x17, 0x19, 0x1C, 0x26, 0x24, 0x28, 0x25, 0x27, 0x2B, 0x33, 0x35, 0x31, 0x32, 0x34,
    0x0F, 0x39, 0x29, 0x0E, 0x1C, 0x01, 0x00, 0xC5, 0x2A, 0x3A, 0x38, 0x1D, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x53, 0x00, 0x37, 0x00, 0x4E, 0x00, 0x45, 0x00, 0x00, 0x00, 0xB5, 0x9C, 0x00, 0x4A, 0x00,
    0x00, 0x8D, 0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x00, 0x48, 0x49, 0x00, 0x00, 0x00,
    0x3F, 0x40, 0x41, 0x3D, 0x42, 0x43, 0x00, 0x57, 0x00, 0x64, 0x00, 0x65, 0x00, 0x44, 0x00, 0x58,
    0x00, 0x66, 0xD2, 0xC7, 0xC9, 0xD3, 0x3E, 0xCF, 0x3C, 0xD1, 0x3B, 0xCB, 0xCD, 0xD0, 0xC8, 0x00,
};

// A table from the US one with some cells changed.
struct DerivedMap
{
    uint16_t map[128];
    // Copies the US table first and then overwrites the listed cells, so each index must be 0 to
    // 127. The US table is constant data, ready before these objects are constructed. For German,
    // cell 6 changes from 0x2C to 0x15 and cell 16 from 0x15 to 0x2C.
    DerivedMap(std::initializer_list<std::pair<int, uint16_t>> changes)
    {
        std::memcpy(map, sANSI_DIK_Map, sizeof map);
        for (const auto& [vk, dik] : changes)
            map[vk] = dik;
    }
};
// German ISO: Y and Z swapped.
const DerivedMap sGerman_ISO_DIK_Map{{6, 0x15}, {16, 0x2C}};
// French ISO (AZERTY).
const DerivedMap sFrench_ISO_DIK_Map{{0, 0x10},  {6, 0x11},  {12, 0x1E}, {13, 0x2C},
                                     {41, 0x32}, {43, 0x27}, {46, 0x33}};

// A later change of language has no effect on TranslateKeyCodeToDIK until ResetDIKMap clears this.
const uint16_t* sCachedDIKMap = nullptr; // the table chosen on the first translation

// Language 1 is French and 2 is German; any other code gets the US table, so the result is never
// null.
const uint16_t* MapFor(int languageCode)
{
    if (languageCode == 1) return sFrench_ISO_DIK_Map.map;
    if (languageCode == 2) return sGerman_ISO_DIK_Map.map;
    return sANSI_DIK_Map;
}
} // namespace

// Looks the language up afresh and leaves the cached table alone. The result 0 means "no key",
// both for codes past the table's 128 cells and for empty cells.
int TranslateKeyCodeToDIKFor(int languageCode, unsigned long keyCode)
{
    if (keyCode > 127) return 0;
    return MapFor(languageCode)[keyCode];
}

int TranslateKeyCodeToDIK(unsigned long keyCode)
{
    if (!sCachedDIKMap) sCachedDIKMap = MapFor(MacResources::GetLanguageCode());
    if (keyCode > 127) return 0;
    return sCachedDIKMap[keyCode];
}

void ResetDIKMap()
{
    sCachedDIKMap = nullptr;
}

// ---- the application object ----

CMacGameEngine::CMacGameEngine() = default;

CMacGameEngine::~CMacGameEngine()
{
    // Quit and the event passes use this pointer, so it must not outlive the object. The test
    // keeps the destruction of another engine from cutting off the current target.
    if (sDispatchTarget == this) sDispatchTarget = nullptr;
    mAppHandler = nullptr;
    mMenuHandler = nullptr;
}

void CMacGameEngine::DoMouseDown(unsigned short, Point, unsigned long, unsigned long) {}
void CMacGameEngine::DoMouseUp(unsigned short, Point, unsigned long, unsigned long) {}
void CMacGameEngine::DoMouseMoved(Point, Point, unsigned long) {}
void CMacGameEngine::DoMouseWheel(long, Point, unsigned long) {}
void CMacGameEngine::DoKeyDown(unsigned char, unsigned long) {}
void CMacGameEngine::DoKeyUp(unsigned char, unsigned long) {}
void CMacGameEngine::DoTextInput(unsigned short) {}
bool CMacGameEngine::IsQuitAvailable()
{
    return true;
}

// Only records the request: the flag reaches the caller as the result of ProcessAllEvents, and
// ending the game is up to that caller. A refusal leaves mQuit as it was.
bool CMacGameEngine::DoQuit()
{
    const bool ok = IsQuitAvailable();
    if (ok) mQuit = true;
    return ok;
}

// Acts on the dispatch target and, unlike DoQuit, does not ask IsQuitAvailable. It does nothing
// before the game is running.
void CMacGameEngine::Quit()
{
    if (sDispatchTarget && sDispatchTarget->mIsRunning) sDispatchTarget->mQuit = true;
}

OSStatus CMacGameEngine::Run(int argc, char** argv)
{
    mArgc = argc;
    mArgv = argv;
    if (!Initialize())
    {
        // The failed check shows in mExitStatus only; the value returned is the status of the
        // preferences write, which may well be noErr.
        mExitStatus = kExitStartupCheck;
        return MacPreferences::Synchronize();
    }
    if (const OSStatus s = MacDisplay::Initialize(); s != noErr)
    {
        std::fprintf(stderr, "quandrix: the display could not be initialised (status %d)\n", int(s));
        mExitStatus = kExitDisplay;
        return s;
    }
    MacPreferences::Synchronize();
    if (host::EventQueue* q = host::Get().events) q->Flush();
    MacMain();
    return MacPreferences::Synchronize();
}

// Works out the new soft limit. With a soft limit of 8 MiB and no hard limit the result is 24 MiB;
// with a hard limit of 16 MiB it is 16 MiB. An unlimited soft limit is returned unchanged.
uint64_t TripledStackLimit(uint64_t soft, uint64_t hard, uint64_t infinity)
{
    if (soft == infinity) return soft;
    // The comparison with a third of the maximum comes before the multiplication, since soft * 3
    // could wrap round to a small limit.
    uint64_t t =
        soft > (std::numeric_limits<uint64_t>::max() / 3) ? std::numeric_limits<uint64_t>::max() : soft * 3;
    if (hard != infinity && t > hard) t = hard;
    return t;
}

// Runs the checks in order and stops at the first failure, after showing its message. Run then
// neither sets up the display nor enters MacMain.
bool CMacGameEngine::Initialize()
{
    // 1. A supported system.
    if (int16_t(MacFeatures::GetSystemVersion()) <= 0x1038)
    {
        MacTools::MessageAlert(MacResources::GetNeedsNewerOSError(), true);
        return false;
    }
    // 2. Three times the stack limit, within the hard limit.
    struct rlimit rl;
    // Best effort: if the limit cannot be read or set, start-up goes on with the old one. Only the
    // soft limit changes, which needs no privilege as long as it stays within the hard limit.
    if (::getrlimit(RLIMIT_STACK, &rl) == 0)
    {
        rl.rlim_cur = rlim_t(TripledStackLimit(rl.rlim_cur, rl.rlim_max, RLIM_INFINITY));
        ::setrlimit(RLIMIT_STACK, &rl);
    }
    // 3. The movie services.
    if (!host::Get().host->MoviesAvailable())
    {
        MacTools::MessageAlert(MacResources::GetNoQuickTimeError(), true);
        return false;
    }
    // 4. A writable volume (unreadable flags pass).
    {
        FSRef folder;
        // When the program's folder is unknown the volume check is skipped, just as when the
        // volume gives no answer.
        if (MacFolders::GetApplicationFolderRef(folder) == noErr)
        {
            std::optional<bool> ro = host::Get().host->VolumeReadOnly(folder.path);
            if (ro && *ro)
            {
                MacTools::MessageAlert(MacResources::GetCantRunFromDiscError(), true);
                return false;
            }
        }
    }
    // 5. The data folder.
    if (MacFolders::GetDataFolderID() == 0)
    {
        MacTools::MessageAlert(MacResources::GetMissingDataFolderError(), true);
        return false;
    }
    // 6. Warm-ups have no counterpart here; the watch cursor again.
    MacTools::SetCursorID(4);
    return true;
}

// The whole game runs inside the one-shot call: OneShotTimer calls GameMain, which returns when
// the game's entry point does, and OneShotTimerProc then sets sLoopQuit. Events during play are
// therefore dispatched when the game itself calls one of the event passes.
void CMacGameEngine::MacMain()
{
    sLoopQuit = false;
    bool timerPending = true;
    while (!sLoopQuit)
    {
        if (timerPending)
        {
            timerPending = false;
            OneShotTimerProc(this);
            continue;
        }
        ProcessAllEvents();
    }
    // Also reached after an exception, because OneShotTimerProc lets none through.
    MacDisplay::ReleaseDisplay();
}

void CMacGameEngine::OneShotTimerProc(void* object)
{
    auto* self = static_cast<CMacGameEngine*>(object);
    try
    {
        self->OneShotTimer();
    }
    catch (int32_t status)
    {
        // mInGame is set just before GameMain, so it separates a status thrown while the display
        // is being set up (kExitDisplay) from one thrown by the running game (kExitException).
        if (self->mInGame)
        {
            std::fprintf(stderr, "quandrix: uncaught error status %d\n", int(status));
            self->mExitStatus = kExitException;
        }
        else
        {
            std::fprintf(stderr, "quandrix: start-up failed with status %d\n", int(status));
            self->mExitStatus = kExitDisplay;
        }
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "quandrix: uncaught exception: %s\n", e.what());
        self->mExitStatus = kExitException;
    }
    catch (...)
    {
        std::fprintf(stderr, "quandrix: uncaught exception\n");
        self->mExitStatus = kExitException;
    }
    // Every catch clause falls through to this line; without it MacMain would keep looping after a
    // failed or finished game.
    sLoopQuit = true;
}

void CMacGameEngine::OneShotTimer()
{
    // Initialize has already found the data folder and its path is cached, so this normally just
    // copies it. The longest path that fits is 1023 bytes plus the terminator; a longer one is
    // reported as a missing folder.
    char path[1024];
    if (MacFolders::GetDataFolderPath(path, sizeof path) != noErr || ::chdir(path) != 0)
    {
        // Never run in the wrong folder: the game would write its log and saves there.
        MacTools::MessageAlert(MacResources::GetMissingDataFolderError(), true);
        mExitStatus = kExitStartupCheck;
        return;
    }
    Win32SetDataFolder(path);
    if (const OSStatus s = MacDisplay::SetupDisplay(640, 480); s != noErr) ThrowError_(s);
    // Must come before GameMain, since the event passes need a dispatch target.
    InstallEventHandlers();
    mInGame = true;
    GameMain();
}

void CMacGameEngine::InstallEventHandlers()
{
    sDispatchTarget = this;
    mAppHandler = this;
}

// Keeps exceptions from leaving the event pass: one that throws is logged and counted as not
// handled, and the next event follows. A result of eventNotHandledErr does not mean that nothing
// happened, because HandleEvent returns false for mouse, key and text events it has acted on.
OSStatus CMacGameEngine::HandleEventProc(EventRef event, void* object)
{
    auto* self = static_cast<CMacGameEngine*>(object);
    if (!self || !event) return eventNotHandledErr;
    try
    {
        return self->HandleEvent(event) ? noErr : eventNotHandledErr;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "quandrix: event handler threw: %s\n", e.what());
    }
    catch (...)
    {
        std::fprintf(stderr, "quandrix: event handler threw\n");
    }
    return eventNotHandledErr;
}

// Asks first so that a refusal can be answered with userCanceledErr; DoQuit then asks again before
// it sets the flag.
OSStatus CMacGameEngine::HandleAppleEvent(void* object)
{
    auto* self = static_cast<CMacGameEngine*>(object);
    if (!self) return errAEEventNotHandled;
    if (!self->IsQuitAvailable()) return userCanceledErr;
    self->DoQuit();
    return noErr;
}

// Turns a change of one modifier bit into a key press or release. If Shift was down and Control is
// now added, the Shift call finds no change and the Control call gives DoKeyDown(0, 59). It
// compares with mLastModifiers, so the caller may update that only after the last mask is done.
void CMacGameEngine::PostPseudoKeyEvent(unsigned long newModifiers, unsigned long mask, int keyCode)
{
    const bool was = (mLastModifiers & mask) != 0, now = (newModifiers & mask) != 0;
    if (!was && now) DoKeyDown(0, keyCode);
    if (was && !now) DoKeyUp(0, keyCode);
}

bool CMacGameEngine::HandleEvent(EventRef e)
{
    // Applies to mouse, key and text input only. Application, menu, command and window events are
    // looked at even under a lock; otherwise the event that should release the lock would be
    // ignored too.
    const bool blocked = !mIsRunning || MacGlobals::IsSystemLocked();
    switch (e->cls)
    {
    case FourCC("appl"):
        if (mIsRunning)
        {
            if (e->kind == 1) MacGlobals::UnlockSystem();
            if (e->kind == 2) MacGlobals::LockSystem();
        }
        return false;
    case FourCC("menu"):
        if (mIsRunning)
        {
            if (e->kind == 1) MacGlobals::LockSystem();
            if (e->kind == 2) MacGlobals::UnlockSystem();
        }
        return false;
    case FourCC("cmds"):
        if (!e->hasCommand) return false;
        if (e->kind == 1)
        {
            switch (e->cmdId)
            {
            case FourCC("hide"):
                // Claims the command in fullscreen, and leaves it unhandled in window mode.
                return MacDisplay::IsFullscreen();
            case FourCC("quit"):
                // Reported as handled even when DoQuit refuses.
                DoQuit();
                return true;
            case FourCC("Togl"):
                if (!MacTools::IsCursorVisible())
                {
                    MacTools::ShowCursor(false, nullptr);
                    // mToggleLock records that this command holds a lock. It thus adds at most
                    // one, and hiding a cursor that something else had shown does not release a
                    // lock taken elsewhere.
                    if (!mToggleLock) MacGlobals::LockSystem();
                    mToggleLock = true;
                }
                else
                {
                    MacTools::HideCursor(false);
                    if (mToggleLock) MacGlobals::UnlockSystem();
                    mToggleLock = false;
                }
                return true;
            default:
                return false;
            }
        }
        if (e->kind == 2 && (e->cmdAttributes & 1u) && e->cmdId == FourCC("quit"))
        {
            // There is no menu bar here, so a refused quit has no item to disable.
            (void)IsQuitAvailable();
            return true;
        }
        return false;
    case FourCC("mous"):
    {
        if (blocked) return false;
        // A copy is converted to local coordinates, so the event keeps its global point.
        Point where = e->where;
        MacDisplay::GlobalToLocal(where);
        switch (e->kind)
        {
        case 1:
        {
            unsigned short button = e->button;
            const bool cmd = button == 1 && (e->modifiers & host::kCmdKey);
            if (cmd) button = 2;
            // This test must come before mCommandClick is set: a Command-click outside the window
            // would otherwise leave the flag on, and the next release of button 1 would be
            // reported as button 2.
            if (MacDisplay::InWindowMode() && !MacDisplay::PointInWindow(where)) return false;
            if (cmd) mCommandClick = true;
            DoMouseDown(button, where, e->modifiers, e->clicks);
            return false;
        }
        case 2:
        {
            unsigned short button = e->button;
            // The release goes by the remembered flag, not by the modifiers, because Command may
            // be let go before the button. Press and release thus carry the same button number.
            if (button == 1 && mCommandClick)
            {
                button = 2;
                mCommandClick = false;
            }
            DoMouseUp(button, where, e->modifiers, e->clicks);
            return false;
        }
        case 5:
        case 6:
            DoMouseMoved(e->delta, where, e->modifiers);
            return false;
        case 10:
            // Only the first wheel event of a full pass counts; ProcessAllEvents clears the flag
            // at the start of the next one.
            if (mWheelSeen) return false;
            mWheelSeen = true;
            DoMouseWheel(e->wheelDelta, where, e->modifiers);
            return false;
        default:
            return false;
        }
    }
    case FourCC("keyb"):
        if (blocked) return false;
        // Kind 2, the key repeat, falls to the default case, so holding a key down does not
        // produce further presses.
        switch (e->kind)
        {
        case 1:
            DoKeyDown(e->charCode, e->keyCode);
            break;
        case 3:
            DoKeyUp(e->charCode, e->keyCode);
            break;
        case 4:
            PostPseudoKeyEvent(e->newModifiers, host::kShiftKey, 56);
            // In the game's subclass key code 59 is resolved by CheckModifiers, so this sends
            // nothing when no matching Control transition is queued.
            PostPseudoKeyEvent(e->newModifiers, host::kControlKey, 59);
            PostPseudoKeyEvent(e->newModifiers, host::kOptionKey, 58);
            mLastModifiers = e->newModifiers;
            break;
        case 5:
            // Left or right Control: queue the transition, then let CheckModifiers read it.
            hidshim::Inject(e->controlUsage, e->controlDown);
            if (e->controlDown)
                DoKeyDown(0, 59);
            else
                DoKeyUp(0, 59);
            break;
        default:
            break;
        }
        return false;
    case FourCC("text"):
        if (blocked) return false;
        // The Enter character (3) is passed on as Return (13).
        if (e->kind == 2) DoTextInput(e->textUnit == 3 ? 13 : e->textUnit);
        return false;
    case FourCC("wind"):
        if (!mIsRunning) return false;
        if (e->kind == 72)
        {
            DoQuit();
            return true;
        }
        if (e->kind == 91) MacDisplay::UpdateScreenContext();
        return false;
    default:
        return false;
    }
}

// One full pass: input held back last time, then deferred events, then the queue, then the cursor
// timer. That order keeps older input ahead of newer. The result is the quit flag, which is not
// cleared here.
bool CMacGameEngine::ProcessAllEvents()
{
    CMacGameEngine* self = sDispatchTarget;
    if (!self) return false;
    self->mWheelSeen = false;
    GetInputDelivery().BeginPass(sInputSink);
    auto dispatch = [self](const host::Event& e)
    {
        if (e.cls == FourCC("aevt") && e.kind == FourCC("quit"))
            HandleAppleEvent(self);
        else
            HandleEventProc(&e, self);
    };
    std::deque<host::Event> deferred;
    // Taken out by swap because a handler may run a keyboard-only pass, which appends to sDeferred
    // while this loop is walking the events.
    deferred.swap(sDeferred);
    for (const host::Event& e : deferred)
        dispatch(e);
    host::EventQueue* q = host::Get().events;
    if (q)
    {
        q->BeginPass();
        host::Event e;
        while (q->ReceiveNext(e))
            dispatch(e);
    }
    // The animated cursor's timer: each frame is shown until its own due time.
    if (CursorTimerInstalled()) CursorTimerProc();
    return self->mQuit;
}

// Handles waiting keyboard events without starting a new InputDelivery pass, so a release held
// back here goes out at the next ProcessAllEvents. The status is that of the last keyboard event
// handled, or noErr when there was none.
OSStatus CMacGameEngine::ProcessKeyboardEvents()
{
    CMacGameEngine* self = sDispatchTarget;
    host::EventQueue* q = host::Get().events;
    if (!self || !q) return noErr;
    q->BeginPass();
    host::Event e;
    OSStatus status = noErr;
    while (q->ReceiveNext(e))
    {
        // Other events stay queued, in order, for the next full pass (a quit request is never lost).
        if (e.cls != FourCC("keyb") || e.kind < 1 || e.kind > 4)
        {
            // A "keyb" event of kind 5, the left or right Control transition, is outside the range
            // 1 to 4 and waits here as well.
            sDeferred.push_back(e);
            continue;
        }
        status = HandleEventProc(&e, self);
    }
    return status;
}

// ---- the game's subclass ----

CCustomGameEngine::~CCustomGameEngine()
{
    // The queues go first, as mKeyboard is one of the devices in the list released next.
    if (mKeyboard) hidshim::HIDReleaseAllDeviceQueues();
    if (mHIDListBuilt) hidshim::HIDReleaseDeviceList();
}

bool CCustomGameEngine::Initialize()
{
    if (!CMacGameEngine::Initialize()) return false;
    OpenHIDKeyboard();
    return true;
}

// A keyboard is optional: when none is found the function simply returns and start-up still
// succeeds.
void CCustomGameEngine::OpenHIDKeyboard()
{
    mHIDListBuilt = hidshim::HIDBuildDeviceList(1, 0);
    if (!mHIDListBuilt) return;
    for (hidshim::Device* d = hidshim::HIDGetFirstDevice(); d; d = hidshim::HIDGetNextDevice(d))
    {
        // HID usage 6 on the generic desktop page is a keyboard; the first one listed is used.
        if (hidshim::HIDPrimaryUsage(d) == 6)
        {
            mKeyboard = d;
            break;
        }
    }
    if (!mKeyboard) return;
    // On HID usage page 7, the keyboard page, 224 is left Control and 228 is right Control. Only
    // these two are queued, because the Mac key code 59 does not tell them apart.
    mLeftControl = FindElement(7, 224);
    mRightControl = FindElement(7, 228);
    if (mLeftControl) hidshim::HIDQueueElement(mKeyboard, mLeftControl);
    if (mRightControl) hidshim::HIDQueueElement(mKeyboard, mRightControl);
}

void CCustomGameEngine::MacMain()
{
    CMacGameEngine::MacMain();
}

std::string CCustomGameEngine::BuildCommandLine(int argc, char** argv)
{
    // Each argument is followed by a space, the last one included: "game" and "-w" give "game -w
    // ". A null argument adds just its space.
    std::string line;
    for (int i = 0; i < argc && argv; ++i)
    {
        if (argv[i]) line += argv[i];
        line += ' ';
    }
    return line;
}

void CCustomGameEngine::GameMain()
{
    std::string line = BuildCommandLine(mArgc, mArgv);
    SetIsRunning(true);
    if (!sWinMain)
    {
        std::fprintf(stderr, "quandrix: no game entry point\n");
        mExitStatus = kExitException;
        return;
    }
    // As on Windows, what WinMain returns is the program's exit status.
    if (const int r = sWinMain(reinterpret_cast<void*>(intptr_t(-1)), nullptr, line.data(), 0); r != 0)
        mExitStatus = r;
}

// Returns the first element that matches, or null. The page is compared too, since usage numbers
// repeat from page to page. mKeyboard must be set before the call.
hidshim::Element* CCustomGameEngine::FindElement(int usagePage, int usage)
{
    for (hidshim::Element* e = hidshim::HIDGetFirstDeviceElement(mKeyboard, 14); e;
         e = hidshim::HIDGetNextDeviceElement(e, 14))
    {
        if (e->usagePage == uint32_t(usagePage) && e->usage == uint32_t(usage)) return e;
    }
    return nullptr;
}

// Reads queued transitions until one matches the wanted direction, and gives 29 for left Control
// or 285 (256 + 29) for right. Transitions read before the match are used up. The result 0 means
// none matched, and the callers then send nothing.
int CCustomGameEngine::CheckModifiers(bool pressed)
{
    hidshim::HidEvent ev;
    while (hidshim::HIDGetEvent(mKeyboard, &ev))
    {
        if (ev.type != 2) continue;
        const bool state = ev.value != 0;
        if (mLeftControl && ev.cookie == mLeftControl->cookie && state == pressed) return 29;
        if (mRightControl && ev.cookie == mRightControl->cookie && state == pressed) return 285;
    }
    return 0;
}

void CCustomGameEngine::DoMouseDown(unsigned short button, Point, unsigned long, unsigned long)
{
    // Buttons 1 to 3 become codes 128 to 130, so button 2 is sent as 129; other buttons are
    // ignored. The value 1 means pressed and 3 released.
    if (button >= 1 && button <= 3) Send(127 + button, 1);
}

void CCustomGameEngine::DoMouseUp(unsigned short button, Point, unsigned long, unsigned long)
{
    if (button >= 1 && button <= 3) Send(127 + button, 3);
}

void CCustomGameEngine::DoMouseMoved(Point delta, Point where, unsigned long)
{
    // The first move gives the sink a starting position before any movement reaches it.
    if (mFirstMove)
    {
        if (sInputSink) sInputSink->SeedMousePosition(where.h, where.v);
        mFirstMove = false;
    }
    Send(131, delta.h);
    Send(132, delta.v);
    Send(133, where.h);
    Send(134, where.v);
    // Reads back the position the sink holds after the sends above. This relies on codes 133 and
    // 134 never being held back by InputDelivery.
    if (sInputSink) sInputSink->SetVideoMousePosition(sInputSink->Get(133), sInputSink->Get(134));
}

void CCustomGameEngine::DoMouseWheel(long delta, Point, unsigned long)
{
    Send(137, int(delta));
}

void CCustomGameEngine::DoKeyDown(unsigned char charCode, unsigned long keyCode)
{
    const int code = keyCode == 59 ? CheckModifiers(true) : TranslateKeyCodeToDIK(keyCode);
    if (code == 0) return;
    Send(code, 1);
    // The character follows its key code, but 150 is not a state code, so it goes out at once even
    // if the press itself was held for the next pass.
    Send(150, charCode);
}

void CCustomGameEngine::DoKeyUp(unsigned char, unsigned long keyCode)
{
    const int code = keyCode == 59 ? CheckModifiers(false) : TranslateKeyCodeToDIK(keyCode);
    if (code == 0) return;
    Send(code, 3);
}

void CCustomGameEngine::DoTextInput(unsigned short) {}

CCustomGameEngine* GetMacGameEngine()
{
    static CCustomGameEngine theGameEngine;
    return &theGameEngine;
}
