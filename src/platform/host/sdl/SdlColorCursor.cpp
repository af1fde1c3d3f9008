// Named colour cursors over SDL: the image is kept at registration; the SDL cursor is made the first
// time it is shown (SDL needs its video system for that) and kept for later selections.
#include <SDL2/SDL.h>

#include <map>
#include <vector>

#include "platform/host/ColorCursor.h"

namespace host
{
namespace
{

// One registered cursor: its pixels, hot spot and, once shown, the SDL cursor.
struct NamedCursor
{
    std::vector<uint32_t> pixels; // 1024 ARGB pixels, top row first
    int hotX = 0, hotY = 0;       // hot spot
    SDL_Cursor* cursor = nullptr; // made on first use
};

// The SDL implementation of the named cursors.
class SdlColorCursorBackend final : public ColorCursorBackend
{
  public:
    bool Register(const std::string& name, const uint32_t* argb, int hotX, int hotY) override
    {
        if (!argb || hotX < 0 || hotX >= 32 || hotY < 0 || hotY >= 32) return false;
        NamedCursor& c = mCursors[name];
        if (c.cursor) SDL_FreeCursor(c.cursor);
        c.pixels.assign(argb, argb + 1024);
        c.hotX = hotX;
        c.hotY = hotY;
        c.cursor = nullptr;
        return true;
    }

    bool SetNamed(const std::string& name) override
    {
        auto it = mCursors.find(name);
        if (it == mCursors.end() || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
        NamedCursor& c = it->second;
        if (!c.cursor)
        {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(c.pixels.data(), 32, 32, 32, 32 * 4,
                                                                SDL_PIXELFORMAT_ARGB8888);
            if (!s) return false;
            c.cursor = SDL_CreateColorCursor(s, c.hotX, c.hotY);
            SDL_FreeSurface(s);
            if (!c.cursor) return false;
        }
        SDL_SetCursor(c.cursor);
        return true;
    }

  private:
    std::map<std::string, NamedCursor> mCursors; // by name
};

ColorCursorBackend* gInstalled = nullptr; // a test's back end, null for SDL

} // namespace

ColorCursorBackend& SdlColorCursors()
{
    static SdlColorCursorBackend backend;
    return backend;
}

ColorCursorBackend& ColorCursors()
{
    return gInstalled ? *gInstalled : SdlColorCursors();
}

void InstallColorCursors(ColorCursorBackend* backend)
{
    gInstalled = backend;
}

} // namespace host
