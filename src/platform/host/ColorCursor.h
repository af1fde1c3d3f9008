// Named colour cursors: 32 by 32 images registered under a name, then made the OS cursor by name.
// The program uses the SDL back end; unit tests install a recording fake.
#pragma once

#include <cstdint>
#include <string>

namespace host
{

// Registers and selects named colour cursors.
class ColorCursorBackend
{
  public:
    virtual ~ColorCursorBackend() = default;
    // Registers a 32x32 image of 0xAARRGGBB pixels (top row first) with its hot spot; false on failure.
    virtual bool Register(const std::string& name, const uint32_t* argb1024, int hotX, int hotY) = 0;
    // Makes the cursor of that name the OS cursor; false when it is unknown or cannot be shown.
    virtual bool SetNamed(const std::string& name) = 0;
};

// The installed back end (the SDL one unless a test installed another).
ColorCursorBackend& ColorCursors();
// Installs a back end; null restores the SDL one.
void InstallColorCursors(ColorCursorBackend* backend);
// The SDL back end: keeps the images and builds the SDL cursor when one is first shown.
ColorCursorBackend& SdlColorCursors();

} // namespace host
