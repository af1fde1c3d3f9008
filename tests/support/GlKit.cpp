// GL fixtures of the tests that draw in a real window.
#include "GlKit.h"

#include <GL/gl.h>

#include <algorithm>

#include "engine/Types.h"
#include "engine/Video.h"
#include "platform/MacDisplay.h"
#include "platform/host/Host.h"

// Brings up a GL window, sets the drawing state and reads frames back for comparison by point. A
// window has to be open first, because the gl calls act on the thread's current context.
// ReadBackFrame turns GL's bottom-up rows over with FlipRows, and ColourAt finds a point in such a
// picture through VirtualToPixel.
GameGlWindow::GameGlWindow(unsigned width, unsigned height)
{
    host::InstallSdlServices();
    // The chain stops at the first step that fails, so the GL context is only tried on a window
    // whose mode was set. SetMode counts as successful on 1, the two calls before it on 0.
    ok_ = MacDisplay::Initialize() == 0 && MacDisplay::SetupDisplay(int(width), int(height)) == 0 &&
          MacDisplay::SetMode(false, int(width), int(height), 32, 0) == 1 &&
          VIDEO.CreateGlWindow(MacDisplay::GetMainWindow(), vertex(2.6666665f, 2.0f, 100.0f));
    if (ok_)
    {
        VIDEO.ResizeWindow(width, height);
        VIDEO.SetVSync(false);
    }
}

GameGlWindow::~GameGlWindow()
{
    VIDEO.Release();
    MacDisplay::ReleaseDisplay();
    // SDL stays up until the process ends, so the GL driver it loaded is not unloaded under the leak
    // checker.
    MacDisplay::ResetForTests();
}

bool OpenBareGlWindow(int width, int height, const char* title)
{
    host::InstallSdlServices();
    host::DisplayBackend* d = host::Get().display;
    return d && d->Init() == 0 && d->CreateWindow(width, height, title) == 0 &&
           d->CreateContext(host::PixelRequest{});
}

void UseGameGlState(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A width of 600 gives x from -2 to 2, while y spans -1 to 1 at any height. Near and far count
    // along negative z, so -100 and 0 keep z from 0 to 100 in view.
    glOrtho(-width / 300.0, width / 300.0, -1, 1, -100, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_NOTEQUAL, 0);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
}

void ClearToBlack()
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<uint8_t> ReadBackFrame(unsigned width, unsigned height)
{
    std::vector<uint8_t> bottom_up(size_t(width) * height * 4);
    // Read the frame before the buffers are swapped: a swap leaves the back buffer's content
    // undefined.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    return FlipRows(bottom_up, height, size_t(width) * 4);
}

std::vector<uint8_t> FlipRows(const std::vector<uint8_t>& image, unsigned height, size_t bytes_per_row)
{
    // An image too short for its rows comes back unflipped, which keeps the copies below in
    // bounds.
    if (image.size() < size_t(height) * bytes_per_row) return image;
    std::vector<uint8_t> out(image.size());
    for (unsigned y = 0; y < height; ++y)
        std::copy_n(&image[size_t(height - 1 - y) * bytes_per_row], bytes_per_row,
                    &out[size_t(y) * bytes_per_row]);
    return out;
}

void VirtualToPixel(float x, float y, unsigned width, unsigned height, int& px, int& py)
{
    // In a 1024 x 768 picture the point (0, 0.5) gives column 0.5 * 1024 = 512 and row (0.5 -
    // 0.25) * 768 = 192.
    px = static_cast<int>((x / 2.6666665f + 0.5f) * float(width));
    py = static_cast<int>((0.5f - y / 2.0f) * float(height));
}

uint32_t ColourAt(const std::vector<uint8_t>& rgba, unsigned width, unsigned height, float x, float y)
{
    int px, py;
    VirtualToPixel(x, y, width, height, px, py);
    const uint8_t* p = &rgba[(size_t(unsigned(py)) * width + unsigned(px)) * 4];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}
