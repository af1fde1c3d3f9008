// Fuzzes Ogg Vorbis reading: the input is a sound file, played once as a stream, once looped
// as a stream and once as a cached sound, on the manual device until each ends (bounded).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/FileSys.h"
#include "sound/Audio.h"
#include "sound/PcmOut.h"
#include "sound/SoundEngine.h"

namespace
{
pcm_out::ManualDevice* g_device = nullptr; // the mixer's device

std::unique_ptr<pcm_out::Device> MakeManual()
{
    auto d = std::make_unique<pcm_out::ManualDevice>();
    g_device = d.get();
    return d;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string dir = "/tmp/qx-fuzz-ogg-" + std::to_string(getpid());
    static bool ready = false;
    if (!ready)
    {
        pcm_out::set_device_factory(&MakeManual);
        std::string cmd = "mkdir -p " + dir;
        if (std::system(cmd.c_str()) != 0) return 0;
        if (FILE* f = std::fopen((dir + "/defs.xml").c_str(), "wb"))
        {
            std::fputs("<s><stream name=\"S\" source_file=\"F\"/><sound name=\"C\" source_file=\"F\"/></s>",
                       f);
            std::fclose(f);
        }
        std::string startup = "<x><group><file label=\"AUDIO\" path=\"" + dir +
                              "/defs.xml\"/><file label=\"F\" path=\"" + dir + "/in.ogg\"/></group></x>";
        FILESYS.InitFromText(startup.c_str(), "fuzz");
        // The scratch folder goes away with the process.
        std::atexit(
            []
            {
                std::remove((dir + "/in.ogg").c_str());
                std::remove((dir + "/defs.xml").c_str());
                std::remove(dir.c_str());
            });
        ready = true;
    }
    if (FILE* f = std::fopen((dir + "/in.ogg").c_str(), "wb"))
    {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    audio a;
    if (!a.Init(nullptr)) return 0;
    a.SetFixedFrameTime(1.0f / 30.0f);
    const char* names[] = {"S", "S", "C"};
    for (int k = 0; k < 3; ++k)
    {
        sound* s = a.PlaySoundA(names[k], 1.0f, k == 1 ? 1 : 0);
        // At most about 20 s of audio; a loop is ended after a few frames.
        for (int frame = 0; frame < 200 && !a.GetLiveSounds().empty(); ++frame)
        {
            if (g_device) g_device->pump(4410);
            a.RefreshBuffers();
            if (k == 1 && frame == 20 && s) s->Terminate();
        }
        a.TerminateExistingSounds();
        a.RefreshBuffers();
    }
    a.Release();
    return 0;
}
