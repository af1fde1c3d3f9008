// The real output path through SDL: with SDL's disk driver the mixed output lands in a raw
// file, where a played 440 Hz sound must be found, followed by silence after its end.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "SoundTestEnv.h"
#include "engine/FileSys.h"
#include "engine/GuiLog.h"
#include "sound/Audio.h"
#include "sound/SoundEngine.h"

using namespace sndtest;

TEST(SoundSdlDisk, PlayedToneIsInTheOutputThenSilence)
{
    TempDir dir;
    const std::string raw = dir.file("out.raw");
    // Both variables must be set before the device opens, since SDL reads them when it starts its
    // audio driver.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    // 22050 frames at 44100 Hz: half a second at amplitude 0.5.
    ASSERT_TRUE(WriteTone(dir.file("a.ogg"), 440, 22050, 1, 44100, 0.5f));
    ASSERT_TRUE(WriteBytes(dir.file("sounds.xml"), "<s><sound name=\"A\" source_file=\"A\"/></s>"));
    ASSERT_TRUE(InitFiles({{"AUDIO", dir.file("sounds.xml")}, {"A", dir.file("a.ogg")}}));
    ASSERT_TRUE(AUDIO.Init(nullptr));
    RearmSoundEngine();
    pcm_out::set_device_factory(nullptr);

    sound* s = AUDIO.PlaySoundA("A", 1.0f, 0);
    ASSERT_NE(s, nullptr);
    CSoundEngine* e = GetSoundEngineIfBuilt();
    ASSERT_NE(e, nullptr);
    // The driver can only be checked now, because playing the sound is what builds the engine.
    if (std::string(e->device_name()) != "disk")
    {
        AUDIO.Release();
        ReleaseSoundEngine();
        GTEST_SKIP() << "SDL's disk driver is not available: " << e->device_name();
    }
    auto t0 = std::chrono::steady_clock::now();
    // The five-second limit turns a sound that never ends into a failure instead of a hang.
    while (!AUDIO.GetLiveSounds().empty() && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(5))
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        AUDIO.RefreshBuffers();
    }
    EXPECT_TRUE(AUDIO.GetLiveSounds().empty()); // it finished in real time
    // Lets the device write some silence after the tone, which the last check needs.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    AUDIO.Release();
    ReleaseSoundEngine(); // closes the device and its file
    FILESYS.Release();

    std::string bytes = ReadBytes(raw);
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    size_t frames = out.size() / 2;
    size_t first = 0;
    // Skips the silence written before the tone, so the checks below count from its first audible
    // frame.
    while (first < frames && std::fabs(out[first * 2]) < 0.01f)
        ++first;
    ASSERT_LT(first + 22050, frames) << "no sound in " << frames << " frames";
    // The window covers frames 1000 to 21000 of the tone's 22050, clear of both ends. The 660 Hz
    // check shows that the energy is at the right pitch and not just anywhere.
    EXPECT_GT(Goertzel(out, first + 1000, 20000, 0, 440.0), 0.4);
    EXPECT_GT(Goertzel(out, first + 1000, 20000, 1, 440.0), 0.4);
    EXPECT_LT(Goertzel(out, first + 1000, 20000, 0, 660.0), 0.05);
    EXPECT_LT(PeakOf(out, first + 22050 + 100, std::min<size_t>(4000, frames - first - 22150)), 0.001f);
}

namespace
{
// At namespace scope so that the log sink's lambda can reach it without a capture.
std::vector<std::string> g_log; // messages seen by the engine log
} // namespace

TEST(SoundSdlDisk, NoDeviceMeansTheNullDeviceAndOneLogLine)
{
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    SetEngineLogSink([](const char* m) { g_log.push_back(m); });
    pcm_out::set_device_factory(nullptr);
    // Opened twice to show that the second failure is not logged again.
    auto a = pcm_out::open_default();
    auto b = pcm_out::open_default();
    SetEngineLogSink(nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_STREQ(a->name(), "Null Audio");
    int lines = 0;
    for (const auto& m : g_log)
        lines += m.rfind("Audio device not available: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(lines, 1);
    // Sounds still advance on it: a voice plays through in real time.
    struct Count
    {
        int frames = 0;
    } c;
    // The device keeps a pointer to c, so it is stopped before the count is read.
    a->start([](void* ctx, float*, int n) { static_cast<Count*>(ctx)->frames += n; }, &c);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    a->stop();
    // 100 ms at 44100 Hz would be 4410 frames; asking for 2000 leaves room for a slow start.
    EXPECT_GT(c.frames, 2000);
}
