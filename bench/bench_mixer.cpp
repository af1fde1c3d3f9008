// Mixer and stream costs: mixing 8 and 32 live voices for 10 s of audio (the time as a
// fraction of real time), and decoding a 60 s stream through the sound classes against
// plain ov_read.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileSys.h"
#include "sound/Audio.h"
#include "sound/PcmOut.h"
#include "sound/SoundEngine.h"
#include "sound/SoundObject.h"

namespace
{

pcm_out::ManualDevice* g_device = nullptr; // the mixer's device

std::unique_ptr<pcm_out::Device> MakeManual()
{
    auto d = std::make_unique<pcm_out::ManualDevice>();
    g_device = d.get();
    return d;
}

// Mixes `voices` looping voices (half 22 050 Hz mono, half 44 100 Hz stereo) for 10 s.
void BM_MixVoices(benchmark::State& state)
{
    const int voices = static_cast<int>(state.range(0));
    RearmSoundEngine();
    pcm_out::set_device_factory(&MakeManual);
    std::vector<int16_t> mono(22050), stereo(88200);
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
    for (size_t i = 0; i < stereo.size(); ++i)
        stereo[i] = static_cast<int16_t>(8000 * std::sin(i * 0.03));
    for (int v = 0; v < voices; ++v)
    {
        CSoundObject* o = GetNewSampleSound();
        o->init_sample();
        if (v % 2)
        {
            o->set_sample_type(DIG_F_STEREO_16);
            o->set_sample_address(stereo.data(), static_cast<uint32_t>(stereo.size() * 2));
            o->set_sample_playback_rate(44100);
        }
        else
        {
            o->set_sample_type(DIG_F_MONO_16);
            o->set_sample_address(mono.data(), static_cast<uint32_t>(mono.size() * 2));
            o->set_sample_playback_rate(22050);
        }
        o->set_sample_volume(0.3f);
        o->set_sample_loop_count(0);
        o->resume_sample();
    }
    const int frames = 44100 * 10;
    double spent = 0.0;
    for (auto _ : state)
    {
        auto t0 = std::chrono::steady_clock::now();
        g_device->pump(frames);
        benchmark::ClobberMemory();
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // Seconds of computing per second of audio, as a percentage of one core.
    state.counters["core_percent"] = spent / (10.0 * static_cast<double>(state.iterations())) * 100.0;
    ReleaseSoundEngine();
    pcm_out::set_device_factory(nullptr);
}
BENCHMARK(BM_MixVoices)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

// A 60 s stereo Ogg file made once with sox.
const std::string& StreamFile()
{
    static std::string path;
    if (path.empty())
    {
        path = "/tmp/qx-bench-stream-" + std::to_string(getpid()) + ".ogg";
        std::string cmd = "sox -q -n -r 44100 -c 2 " + path + " synth 60 sine 300-900 sine 440 gain -6";
        if (std::system(cmd.c_str()) != 0) path.clear();
    }
    return path;
}

void BM_DecodeOvRead(benchmark::State& state)
{
    if (StreamFile().empty())
    {
        state.SkipWithError("sox could not make the file");
        return;
    }
    std::vector<char> buf(65536);
    for (auto _ : state)
    {
        OggVorbis_File vf;
        if (ov_fopen(StreamFile().c_str(), &vf) != 0) break;
        int bs;
        long n;
        while ((n = ov_read(&vf, buf.data(), static_cast<int>(buf.size()), 0, 2, 1, &bs)) > 0)
            benchmark::DoNotOptimize(n);
        ov_clear(&vf);
    }
}
BENCHMARK(BM_DecodeOvRead)->Unit(benchmark::kMillisecond);

void BM_DecodeStreamSound(benchmark::State& state)
{
    if (StreamFile().empty())
    {
        state.SkipWithError("sox could not make the file");
        return;
    }
    std::string defs = "/tmp/qx-bench-defs-" + std::to_string(getpid()) + ".xml";
    std::ofstream(defs) << "<s><stream name=\"M\" source_file=\"M\"/></s>";
    std::string startup = "<x><group><file label=\"AUDIO\" path=\"" + defs + "\"/><file label=\"M\" path=\"" +
                          StreamFile() + "\"/></group></x>";
    FILESYS.InitFromText(startup.c_str(), "bench");
    RearmSoundEngine();
    pcm_out::set_device_factory(&MakeManual);
    AUDIO.Init(nullptr);
    for (auto _ : state)
    {
        // The voice consumes at the mixer's pace only; here it is drained as fast as possible by
        // pumping one buffer's worth per frame, so the cost is decoding plus queue handling.
        sound* s = AUDIO.PlaySoundA("M", 1.0f, 0);
        while (!AUDIO.GetLiveSounds().empty())
        {
            if (g_device) g_device->pump(88200);
            AUDIO.RefreshBuffers();
        }
        benchmark::DoNotOptimize(s);
    }
    AUDIO.Release();
    ReleaseSoundEngine();
    pcm_out::set_device_factory(nullptr);
    FILESYS.Release();
    std::remove(defs.c_str());
}
BENCHMARK(BM_DecodeStreamSound)->Unit(benchmark::kMillisecond);

} // namespace
