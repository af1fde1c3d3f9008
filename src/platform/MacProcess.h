// Process, event and geometry utilities of the platform layer (MacTools, besides the alerts and
// the cursor), and the Apple-event descriptor classes reduced to what this host can carry.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/MacTypes.h"

// A process: the pair the layer names processes by; here the low word is the POSIX process id.
struct ProcessSerialNumber
{
    uint32_t highLongOfPSN; // 0
    uint32_t lowLongOfPSN;  // process id
};

// A version in BCD form: major revision, minor and bug-fix digits, stage, pre-release revision.
struct NumVersion
{
    uint8_t majorRev;       // major revision
    uint8_t minorAndBugRev; // minor digit (high nibble) and bug-fix digit (low nibble)
    uint8_t stage;          // development stage
    uint8_t nonRelRev;      // pre-release revision
};

// A dictionary value: an integer, a real number or a text.
using DictionaryValue = std::variant<long, double, std::string>;
// A dictionary of values by key.
using Dictionary = std::map<std::string, DictionaryValue>;

namespace MacTools
{
// Moves r, keeping its size, so that it is centred in bounds (halves truncated toward zero).
void CenterRect(MacRect& r, const MacRect& bounds);
// Blocks the thread for ms milliseconds.
void Sleep(unsigned long ms);
// Runs a compiled script resource: there are none on this host, so nothing runs.
void ExecuteAppleScript(short id);
// Asks that process to quit (a termination signal to its process id); failures are swallowed.
void SendQuitAppleEvent(const ProcessSerialNumber& psn);
// True when v's major revision is above major, or equal with the minor/bug-fix byte at least
// minor * 16 + bugFix.
bool IsValidVersion(const NumVersion& v, uint8_t major, uint8_t minor, uint8_t bugFix);
// Finds a running application by creator code: this host has no creator codes, so false.
bool FindApplicationPSN(uint32_t creator, ProcessSerialNumber& psn);
// Finds an application by creator code: this host has no creator codes, so false.
bool FindApplication(uint32_t creator, FSRef& ref);
// The number under the key as a long (a real number rounded to nearest); -1 when missing or no number.
long GetDictionaryValue(const Dictionary& dictionary, const std::string& key);
// Reads a device-registry property: this host has no such registry, so false.
bool GetIORegistryValue(const void* entry, const char* key, char* text);
// The same for a 32-bit value.
bool GetIORegistryValue(const void* entry, const char* key, unsigned long& value);
// Drops pending mouse-moved and mouse-dragged events.
void FlushMouseMoveEvents();
// Posts the private event of that kind to the main queue; true on success.
bool PostPrivateEvent(uint32_t kind);
// The same with its two parameters.
bool PostPrivateEvent(uint32_t kind, uint32_t p1, uint32_t p2);
// The same aimed at a window (the game has one window, so the target is the main queue).
bool PostPrivateEventToWindow(void* window, uint32_t kind, uint32_t p1, uint32_t p2);
// Posts a Windows message as the private event of that kind; application activation, key and mouse
// messages (28, 256, 257, 512, 513, 514, 516, 517, 522) are dropped and give false.
bool PostWindowsEvent(uint32_t message, uint32_t wParam, uint32_t lParam);
} // namespace MacTools

// Searches a folder for an application by creator code: this host has no creator codes, so false.
bool SearchForApplication(const FSRef& folder, uint32_t creator, FSRef& ref);
