// Loading of the FFmpeg libraries by their sonames, once, on first use.
#include "sound/FfmpegLibs.h"

#include <dlfcn.h>

#include <mutex>

namespace
{

// The soname of a library of the build's major version, e.g. "libavformat.so.59".
std::string Soname(const char* lib, int major)
{
    return std::string(lib) + ".so." + std::to_string(major);
}

} // namespace

// The work happens in the first call; later calls, from whichever thread, get the same pointer or
// the same failure text. A caller that passes null for why gives up only the reason.
const FfmpegApi* LoadFfmpeg(std::string* why)
{
    static std::once_flag once;
    static FfmpegApi api;
    // Set as the last step, so a table with some pointers still null is never handed out.
    static const FfmpegApi* loaded = nullptr;
    static std::string failure;
    std::call_once(once,
                   []
                   {
                       // Kept open for good: the libraries hold state across movies, and code that
                       // stays mapped keeps the leak checker's stacks readable.
                       const std::string libs[] = {Soname("libavutil", LIBAVUTIL_VERSION_MAJOR),
                                                   Soname("libswresample", LIBSWRESAMPLE_VERSION_MAJOR),
                                                   Soname("libavcodec", LIBAVCODEC_VERSION_MAJOR),
                                                   Soname("libavformat", LIBAVFORMAT_VERSION_MAJOR)};
                       void* handles[4] = {};
                       // Dependencies come before the libraries that need them, so a missing
                       // libavutil is reported under its own name and not as a failed load of
                       // libavcodec.
                       for (int i = 0; i < 4; ++i)
                       {
                           // RTLD_NOW resolves the library's functions here, so an unresolvable
                           // one fails the load instead of a later call. RTLD_LOCAL keeps its
                           // symbols out of the global lookup.
                           handles[i] = dlopen(libs[i].c_str(), RTLD_NOW | RTLD_LOCAL);
                           if (!handles[i])
                           {
                               // dlerror clears its message when read, so it is called once and
                               // the result kept.
                               const char* e = dlerror();
                               failure = "the FFmpeg library " + libs[i] + " cannot be loaded (" +
                                         (e ? e : "not found") + ")";
                               // A normal return completes the once_flag, so a failed load is not
                               // tried again.
                               return;
                           }
                       }
                       // Each function from whichever library exports it.
                       auto find = [&handles](const char* name) -> void*
                       {
                           for (void* h : handles)
                               if (void* f = dlsym(h, name)) return f;
                           return nullptr;
                       };
// The return leaves the enclosing lambda: the first missing function ends the load with loaded
// still null.
#define QX_FFMPEG_FIND(name)                                                                                 \
    api.name = reinterpret_cast<decltype(api.name)>(find(#name));                                            \
    if (!api.name)                                                                                           \
    {                                                                                                        \
        failure = "the FFmpeg libraries lack " #name;                                                        \
        return;                                                                                              \
    }
                       QX_FFMPEG_FUNCTIONS(QX_FFMPEG_FIND)
#undef QX_FFMPEG_FIND
                       loaded = &api;
                   });
    if (!loaded && why) *why = failure;
    return loaded;
}
