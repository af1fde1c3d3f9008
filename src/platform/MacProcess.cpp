// Process, event and geometry utilities.
#include "platform/MacProcess.h"

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cmath>

#include "platform/Win32.h"
#include "platform/host/Host.h"
#include "platform/host/InputState.h"

namespace MacTools
{

// Collects independent helpers for rectangles, sleeping, process signals, version checks,
// dictionary lookups and event posting. The posting functions all end in the three-argument
// PostPrivateEvent, which fills one event record and hands it to the host's queue. Lookups that
// have no counterpart on this host return false and leave their output arguments untouched.
void CenterRect(MacRect& r, const MacRect& bounds)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    // A width of 100 in bounds from 0 to 640 gives a left edge of 270. A width of 700 gives -30,
    // so an oversized rectangle sticks out equally on both sides.
    const int left = bounds.left + (bounds.right - bounds.left - w) / 2;
    const int top = bounds.top + (bounds.bottom - bounds.top - h) / 2;
    r.left = int16_t(left);
    r.top = int16_t(top);
    r.right = int16_t(left + w);
    r.bottom = int16_t(top + h);
}

void Sleep(unsigned long ms)
{
    // WinSleep receives an int, so longer waits are capped at its largest value instead of turning
    // negative.
    WinSleep(int(ms > 0x7FFFFFFFul ? 0x7FFFFFFFul : ms));
}

void ExecuteAppleScript(short) {}

void SendQuitAppleEvent(const ProcessSerialNumber& psn)
{
    // Only a real process id is signalled (0 and negative values would reach process groups).
    const pid_t pid = pid_t(psn.lowLongOfPSN);
    if (psn.highLongOfPSN == 0 && pid > 0) (void)::kill(pid, SIGTERM);
}

bool IsValidVersion(const NumVersion& v, uint8_t major, uint8_t minor, uint8_t bugFix)
{
    if (v.majorRev != major) return v.majorRev > major;
    // Minor 3 and bug fix 9 need a byte of at least 57, so a stored 0x40 (minor 4, bug fix 0)
    // passes with 64.
    return v.minorAndBugRev >= minor * 16 + bugFix;
}

bool FindApplicationPSN(uint32_t, ProcessSerialNumber&)
{
    return false;
}

bool FindApplication(uint32_t, FSRef&)
{
    return false;
}

long GetDictionaryValue(const Dictionary& dictionary, const std::string& key)
{
    auto it = dictionary.find(key);
    if (it == dictionary.end()) return -1;
    if (auto* l = std::get_if<long>(&it->second)) return *l;
    if (auto* d = std::get_if<double>(&it->second))
    {
        // The limits sit just inside the range of a 64-bit long, because lround has no defined
        // result for NaN, infinity or larger values.
        if (!std::isfinite(*d) || *d >= 9.2e18 || *d <= -9.2e18) return -1;
        return std::lround(*d);
    }
    // Text is not parsed, so a stored "12" also gives -1.
    return -1;
}

bool GetIORegistryValue(const void*, const char*, char*)
{
    return false;
}

bool GetIORegistryValue(const void*, const char*, unsigned long&)
{
    return false;
}

void FlushMouseMoveEvents()
{
    host::InputState().FlushMouseMoves();
}

bool PostPrivateEvent(uint32_t kind)
{
    return PostPrivateEvent(kind, 0, 0);
}

bool PostPrivateEvent(uint32_t kind, uint32_t p1, uint32_t p2)
{
    host::EventQueue* q = host::Get().events;
    // Without an event queue nothing can be posted, and the caller learns that from the false
    // result.
    if (!q) return false;
    host::Event e;
    e.cls = FourCC("Priv");
    e.kind = kind;
    e.p1 = p1;
    e.p2 = p2;
    return q->Post(e);
}

bool PostPrivateEventToWindow(void*, uint32_t kind, uint32_t p1, uint32_t p2)
{
    return PostPrivateEvent(kind, p1, p2);
}

bool PostWindowsEvent(uint32_t message, uint32_t wParam, uint32_t lParam)
{
    switch (message)
    {
    case 28:  // application activation
    case 256: // key down
    case 257: // key up
    case 512: // mouse move
    case 513: // left button down
    case 514: // left button up
    case 516: // right button down
    case 517: // right button up
    case 522: // wheel
        return false;
    default:
        // The message number becomes the event kind, with wParam as p1 and lParam as p2.
        return PostPrivateEvent(message, wParam, lParam);
    }
}

} // namespace MacTools

bool SearchForApplication(const FSRef&, uint32_t, FSRef&)
{
    return false;
}
