// Writing pictures as PNG files: the frames that the game and its tests keep for a person to look at.
#pragma once

#include <cstdint>

// Writes w x h pixels of `channels` bytes each (3: RGB, 4: RGBA) to path as an 8-bit PNG. Rows run
// from the top, or from the bottom when bottom_up (as OpenGL reads a frame back). False when the
// size or channel count is unusable or the file cannot be written.
bool WritePng(const char* path, unsigned w, unsigned h, unsigned channels, const uint8_t* pixels,
              bool bottom_up = false);
