// GL fixtures of the tests that draw in a real window: the game's own window with its GL context, a
// bare window of the host's display back end, the fixed-function state the game draws with, and the
// frame read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The game window (MacDisplay) with the video module's GL context, for the length of one test:
// width x height pixels over the game's 2.67 x 2 virtual screen, without vertical sync.
class GameGlWindow
{
  public:
    explicit GameGlWindow(unsigned width = 1024, unsigned height = 768);
    ~GameGlWindow();
    GameGlWindow(const GameGlWindow&) = delete;
    GameGlWindow& operator=(const GameGlWindow&) = delete;
    // Whether the window and its context came up (VIDEO.error says why not).
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

// A window of the SDL display back end with a GL context made current; false when either fails. It
// stays until the process ends: unloading the GL driver early hides where its own allocations came
// from, and the leak checker would blame them on the test.
bool OpenBareGlWindow(int width, int height, const char* title);
// The game's fixed-function drawing state over a width x height viewport: an orthographic view of
// 150 pixels per unit (y from -1 to 1) centred on the origin, textures, blending, alpha test, back
// faces culled, no depth test, white.
void UseGameGlState(int width, int height);
// Clears the colour buffer to transparent black.
void ClearToBlack();
// The back buffer read back as RGBA, top row first.
std::vector<uint8_t> ReadBackFrame(unsigned width, unsigned height);
// The pixel (column, row from the top) of a point of the game's virtual screen (x from -1.33 at the
// left to 1.33, y from -1 at the bottom to 1) in a width x height picture.
void VirtualToPixel(float x, float y, unsigned width, unsigned height, int& px, int& py);
// The colour (0xRRGGBB) at a point of the virtual screen in an RGBA picture, top row first.
uint32_t ColourAt(const std::vector<uint8_t>& rgba, unsigned width, unsigned height, float x, float y);
// An image of rows of `bytes_per_row` bytes upside down (bottom row first becomes top row first).
std::vector<uint8_t> FlipRows(const std::vector<uint8_t>& image, unsigned height, size_t bytes_per_row);
