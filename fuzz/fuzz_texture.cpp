// Fuzz target: the texture loader (PNG, then JPEG; and PNGs decoded ahead on a worker) over arbitrary
// bytes as the file of one label, through the file system as the game reads it; a texture it gives
// must be whole and padded.
#include <cstdint>
#include <cstdlib>

#include "FuzzScratch.h"
#include "engine/FileSys.h"
#include "engine/GuiLog.h"
#include "engine/Res.h"

namespace
{
// The loader's log lines are not wanted on the fuzzer's output.
void Quiet(const char*) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = []
    {
        SetEngineLogFile(nullptr);
        SetEngineLogSink(Quiet);
        return true;
    }();
    (void)once;
    const std::string path = fuzzkit::WriteInput("texture", data, size);
    if (path.empty()) return 0;
    if (FILESYS.InitFromText(fuzzkit::OneFileStartup("TEX", path).c_str(), "fuzz.xml") && RES.Init())
    {
        // Decoded without the GL upload, so the pixels can be checked.
        for (int kind = 0; kind < 2; ++kind)
        {
            tex2D* t = kind == 0 ? RES.ReadPNG("TEX") : RES.ReadJPG("TEX");
            if (!t) continue;
            const bool pow2 =
                t->width && t->height && !(t->width & (t->width - 1)) && !(t->height & (t->height - 1));
            if (!pow2 || t->width > RES_MAX_TEXTURE_SIDE || t->height > RES_MAX_TEXTURE_SIDE) std::abort();
            if (t->image_width > t->width || t->image_height > t->height || !t->pixels) std::abort();
            if (t->bpp != 3 && t->bpp != 4) std::abort();
            // Every byte of the padded buffer was written (the address checker sees a read of one that was
            // not).
            unsigned sum = 0;
            for (size_t i = 0; i < (size_t)t->width * t->height * t->bpp; ++i)
                sum += t->pixels[i];
            if (sum == 0xFFFFFFFFu) std::abort();
            RES.Delete(t);
        }
        // The cache path as the game uses it (no GL context here: the upload does nothing), the
        // ordinary way and decoded ahead on a worker.
        if (resnode* r = RES.Load("TEX", RES_TEXTURE)) RES.Free(r);
        RES.DecodeTexturesAhead({"TEX"});
        if (resnode* r = RES.Load("TEX", RES_TEXTURE)) RES.Free(r);
        RES.DecodeTexturesAhead({"TEX"}); // left decoded: the release frees it
        RES.Release();
    }
    FILESYS.Release();
    return 0;
}
