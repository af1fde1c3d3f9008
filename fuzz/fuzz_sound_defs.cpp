// Fuzzes the sound-definition loader: the input is the "AUDIO" file; every definition it
// yields is looked up and played (their files do not exist, so all play silently).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/FileSys.h"
#include "sound/Audio.h"
#include "sound/PcmOut.h"
#include "sound/SoundEngine.h"

namespace
{
std::unique_ptr<pcm_out::Device> MakeManual()
{
    return std::make_unique<pcm_out::ManualDevice>();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/qx-fuzz-sound-defs-" + std::to_string(getpid()) + ".xml";
    static bool ready = false;
    if (!ready)
    {
        pcm_out::set_device_factory(&MakeManual);
        std::string startup = "<x><group><file label=\"AUDIO\" path=\"" + path + "\"/></group></x>";
        FILESYS.InitFromText(startup.c_str(), "fuzz");
        ready = true;
    }
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    audio a;
    if (a.Init(nullptr))
    {
        for (const source_sound& d : a.GetDefinitions())
        {
            a.FindSourceSound(d.name);
            a.PlaySoundA(d.name, 0.5f, 0);
        }
        a.RefreshBuffers();
        a.RefreshBuffers();
    }
    a.Release();
    std::remove(path.c_str());
    return 0;
}
