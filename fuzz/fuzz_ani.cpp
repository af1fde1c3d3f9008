// Feeds arbitrary bytes to the animated-cursor reader: it must accept or refuse, never crash.
#include <cstddef>
#include <cstdint>

#include "platform/WinCursor.h"
#include "platform/host/ColorCursor.h"

namespace
{
// Accepts every frame without keeping it.
class NullCursors final : public host::ColorCursorBackend
{
  public:
    bool Register(const std::string&, const uint32_t*, int hx, int hy) override
    {
        return hx >= 0 && hx < 32 && hy >= 0 && hy < 32;
    }
    bool SetNamed(const std::string&) override { return true; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NullCursors cursors;
    host::InstallColorCursors(&cursors);
    WinCursor cursor;
    if (cursor.ReadCursor(data, size))
    {
        cursor.Set();
        for (int i = 0; i < 4; ++i)
            cursor.Tick();
        ResetWinCursorsForTests();
    }
    return 0;
}
