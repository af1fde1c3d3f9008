// Windows animated cursors (.ani files) shown as the OS cursor: each frame is registered as a named
// colour cursor, and the selected cursor steps through its sequence on a 1/60 s timer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/MacTypes.h"

// The tick clock of the animation: sixtieths of a second since process start.
uint32_t TickCount();

// One frame of an animated cursor, registered with the OS under its own name.
class WinIcon
{
  public:
    // A frame named "icon-%d" from a counter starting at 1.
    WinIcon();
    // Reads one 32x32 icon or cursor image (1, 4 or 8 bits per pixel) of size bytes and registers it;
    // false when the data breaks a layout rule or does not fit, or registration fails.
    bool Load(const unsigned char* data, size_t size);
    // Makes this frame the OS cursor.
    void Set() const;
    // The registered name.
    const std::string& GetName() const { return mName; }
    // The hot spot (0..31).
    int HotX() const { return mHotX; }
    int HotY() const { return mHotY; }
    // The decoded pixels: 1024 of 0xAARRGGBB, top row first (empty before a successful Load).
    const std::vector<uint32_t>& Pixels() const { return mPixels; }

  private:
    std::string mName;             // "icon-%d"
    int mHotX = 0, mHotY = 0;      // hot spot
    std::vector<uint32_t> mPixels; // the image
};

// An animated cursor read from an .ani file.
class WinCursor
{
  public:
    // An empty cursor with the next handle (a counter starting at 1).
    WinCursor();
    // Reads the file at that path (at most 1 MiB) and its frames; true on success.
    bool Load(const char* path);
    // Reads an .ani image of size bytes; true when it holds at least one frame and breaks no rule.
    bool ReadCursor(const unsigned char* data, size_t size);
    // Selects this cursor: step 0, its frame shown, and it becomes the animated cursor.
    void Set();
    // Advances the animation when its step is due.
    void Tick();
    // The name (the cleaned, lower-cased path).
    const std::string& GetName() const { return mName; }
    // Sets the name.
    void SetName(const std::string& name) { mName = name; }
    // The handle.
    uint32_t GetHandle() const { return mHandle; }
    // Frames, display rates (sixtieths of a second) and the frame index shown at each step.
    const std::vector<WinIcon>& Frames() const { return mFrames; }
    const std::vector<uint32_t>& Rates() const { return mRates; }
    const std::vector<uint32_t>& Sequence() const { return mSequence; }
    // The step being shown.
    uint32_t CurrentStep() const { return mStep; }
    // The "anih" header fields.
    uint32_t FrameCount() const { return mFrameCount; }
    uint32_t StepCount() const { return mStepCount; }
    uint32_t Flags() const { return mFlags; }

  private:
    uint32_t mHandle;                // handle from the counter
    std::string mName;               // cleaned lower-case path
    uint32_t mHeaderSize = 0;        // "anih" header size (36)
    uint32_t mFrameCount = 0;        // frames
    uint32_t mStepCount = 0;         // steps
    uint32_t mWidth = 0;             // width
    uint32_t mHeight = 0;            // height
    uint32_t mBitCount = 0;          // bit count
    uint32_t mPlanes = 0;            // planes
    uint32_t mDisplayRate = 0;       // default rate
    uint32_t mFlags = 0;             // attribute flags (bit 0: frames are icons)
    std::vector<WinIcon> mFrames;    // frames
    std::vector<uint32_t> mRates;    // per step
    std::vector<uint32_t> mSequence; // per step
    uint32_t mStep = 0;              // current step
    uint32_t mDueTick = 0;           // when the next step is due
    uint8_t mChanged = 0;            // set when just selected
};

extern "C"
{
    // Loads an .ani cursor (backslashes become "/"; the name is the lower-cased path) or finds the one
    // already loaded under that name; its handle, or 0.
    uint32_t LoadCursorFromFileA(const char* path);
}

// Selects a cursor by handle (0 hides the cursor; an unknown handle shows the arrow); the previous
// handle.
uint32_t SetWinCursor(uint32_t handle);
// Shows the system arrow instead of the current cursor, remembering it.
void SwitchToMacCursor();
// Selects the remembered cursor again.
void SwitchToWinCursor();
// The animation timer's body: ticks the current cursor unless the arrow is in force.
void CursorTimerProc();
// Whether the animation timer has been started (the run loop calls CursorTimerProc while it is).
bool CursorTimerInstalled();
// The cursor being animated, null when none.
const WinCursor* CurrentWinCursor();
// Forgets every cursor and the selection (tests).
void ResetWinCursorsForTests();
