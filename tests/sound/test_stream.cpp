// Ogg Vorbis streams: buffer sizes, the four-slot refill across a long file, the exact end,
// looping inside a buffer, fading, pausing, empty and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "SoundTestEnv.h"
#include "engine/FileSys.h"
#include "sound/Audio.h"
#include "sound/SoundObject.h"

using namespace sndtest;

namespace
{

constexpr unsigned kMonoBuf = 88200; // two seconds of 16-bit mono at 22 050 Hz

class SoundStream : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        UseManualDevice();
        // 5 buffers and 1000 bytes of mono 22 050 Hz; 1.5 buffers; 2 s of stereo 44.1 kHz.
        ASSERT_TRUE(WriteTone(dir.file("long.ogg"), 500, 5 * 44100 + 500, 1, 22050));
        ASSERT_TRUE(WriteTone(dir.file("short.ogg"), 700, 44100 + 22050, 1, 22050));
        ASSERT_TRUE(WriteTone(dir.file("stereo.ogg"), 440, 88200, 2, 44100));
        ASSERT_TRUE(WriteOgg(dir.file("empty.ogg"), {}, 1, 22050));
        std::string bytes = ReadBytes(dir.file("long.ogg"));
        for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 3000 && i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 7);
        ASSERT_TRUE(WriteBytes(dir.file("damaged.ogg"), bytes));
        ASSERT_TRUE(WriteBytes(
            dir.file("sounds.xml"),
            "<s><stream name=\"LONG\" source_file=\"L\"/><stream name=\"SHORT\" source_file=\"S\"/>"
            "<sound name=\"SHORT_PCM\" source_file=\"S\"/><stream name=\"STEREO\" source_file=\"ST\"/>"
            "<stream name=\"EMPTY\" source_file=\"E\"/><stream name=\"DAMAGED\" source_file=\"D\"/>"
            "<stream name=\"GONE\" source_file=\"G\"/></s>"));
        ASSERT_TRUE(InitFiles({{"AUDIO", dir.file("sounds.xml")},
                               {"L", dir.file("long.ogg")},
                               {"S", dir.file("short.ogg")},
                               {"ST", dir.file("stereo.ogg")},
                               {"E", dir.file("empty.ogg")},
                               {"D", dir.file("damaged.ogg")},
                               {"G", dir.file("gone.ogg")}}));
        ASSERT_TRUE(AUDIO.Init(nullptr)) << AUDIO.GetError();
        AUDIO.SetFixedFrameTime(1.0f / 60.0f);
    }
    void TearDown() override
    {
        AUDIO.Release();
        EndMixer();
        FILESYS.Release();
    }
    stream_sound* Play(const char* name, unsigned mode)
    {
        return static_cast<stream_sound*>(AUDIO.PlaySoundA(name, 1.0f, mode));
    }
    TempDir dir;
};

TEST_F(SoundStream, BufferSizesAreTwoSecondsOfTheFile)
{
    EXPECT_EQ(Play("LONG", 0)->buffer_size, kMonoBuf);
    EXPECT_EQ(Play("STEREO", 0)->buffer_size, 352800u);
}

TEST_F(SoundStream, RefillsFourSlotsAcrossALongFileAndEndsAtTheRightByte)
{
    int fds = CountOpenFds();
    stream_sound* s = Play("LONG", 0);
    ASSERT_NE(s->voice, nullptr);
    EXPECT_EQ(s->delivered, kMonoBuf); // Play queues one buffer
    AUDIO.RefreshBuffers();
    EXPECT_EQ(s->delivered, 4ull * kMonoBuf); // the next frame fills the other three
    EXPECT_EQ(s->voice->sample_buffer_ready(), -1);
    const unsigned long long end = 5ull * kMonoBuf + 1000;
    std::vector<float> all;
    int runs = 0;
    while (s->state != SOUND_STATE_FINISHED && runs < 2000)
    {
        auto out = Pump(735); // one frame at 60 Hz
        all.insert(all.end(), out.begin(), out.end());
        unsigned long long before = s->voice->get_sample_bytes_consumed();
        AUDIO.RefreshBuffers();
        ++runs;
        if (s->state == SOUND_STATE_FINISHED)
        {
            EXPECT_GE(before, end);
        }
        else
        {
            ASSERT_LT(before, end);
        }
        if (s->end_known)
        {
            EXPECT_EQ(s->end, end);
        }
    }
    ASSERT_EQ(s->state, static_cast<unsigned>(SOUND_STATE_FINISHED));
    EXPECT_TRUE(s->end_known);
    // 22 050 Hz mono doubles on the mixer: the tone runs for `end` output frames, unbroken.
    for (size_t at : {size_t{1000}, size_t{kMonoBuf - 2000}, size_t{kMonoBuf + 100},
                      size_t{3 * kMonoBuf + 5000}, size_t{end - 3000}})
        EXPECT_GT(Goertzel(all, at, 2000, 0, 500.0), 0.35) << at;
    EXPECT_LT(PeakOf(all, end + 200, 500), 0.001f);
    AUDIO.RefreshBuffers();
    EXPECT_TRUE(AUDIO.GetLiveSounds().empty());
    EXPECT_EQ(CountOpenFds(), fds);    // the decoder's file is closed
    EXPECT_EQ(s->buffers[0], nullptr); // and the buffers are freed
}

TEST_F(SoundStream, LongStallBetweenFramesLosesNoBuffer)
{
    stream_sound* s = Play("LONG", 0);
    AUDIO.RefreshBuffers();
    // Five seconds of audio (two and a half buffers) pass before the next frame.
    Pump(5 * 44100);
    AUDIO.RefreshBuffers();
    EXPECT_NEAR(static_cast<double>(s->played), 5.0 * 22050 * 2, 4.0); // the resampler reads one frame ahead
    EXPECT_NE(s->state, static_cast<unsigned>(SOUND_STATE_FINISHED));
    int frames = 0;
    while (s->state != SOUND_STATE_FINISHED && frames < 1000)
    {
        Pump(735);
        AUDIO.RefreshBuffers();
        ++frames;
    }
    // It ends after the rest of its 10.02 s, not a buffer early or late.
    EXPECT_NEAR(5.0 + frames * 735.0 / 44100.0, (5.0 * kMonoBuf + 1000) / 44100.0, 0.05);
}

TEST_F(SoundStream, LoopRewindsInsideABufferWithTheFileStartRightAfterItsEnd)
{
    AUDIO.PlaySoundA("SHORT_PCM", 1.0f, 0);
    const source_sound* def = AUDIO.FindSourceSound("SHORT_PCM");
    ASSERT_NE(def->pcm, nullptr);
    ASSERT_EQ(def->pcm_size, 132300u);
    const char* pcm = reinterpret_cast<const char*>(def->pcm);
    stream_sound* s = Play("SHORT", 1);
    AUDIO.RefreshBuffers();
    // Slot 0: the first two seconds; slot 1: the last second, then the first one again.
    EXPECT_EQ(std::memcmp(s->buffers[0], pcm, kMonoBuf), 0);
    EXPECT_EQ(std::memcmp(s->buffers[1], pcm + kMonoBuf, 44100), 0);
    EXPECT_EQ(std::memcmp(s->buffers[1] + 44100, pcm, 44100), 0);
    EXPECT_FALSE(s->end_known);
    for (int i = 0; i < 600; ++i)
    {
        Pump(735);
        AUDIO.RefreshBuffers();
    }
    EXPECT_EQ(s->state, static_cast<unsigned>(SOUND_STATE_LOOP));
}

TEST_F(SoundStream, FadeLosesOneReferenceFrameOfVolumePerFrameAndFinishes)
{
    stream_sound* s = Play("LONG", 1);
    AUDIO.SetFixedFrameTime(0.1f);
    s->FadeOut();
    AUDIO.RefreshBuffers();
    EXPECT_FLOAT_EQ(s->volume, 1.0f - 1.0f / 35.0f);
    int frames = 1;
    while (s->state != SOUND_STATE_FINISHED && frames < 100)
    {
        AUDIO.RefreshBuffers();
        ++frames;
    }
    EXPECT_NEAR(frames, 35, 1); // 35 steps of 1/35, give or take the float rounding
    EXPECT_EQ(s->voice->get_sample_status(), static_cast<uint32_t>(SMP_STOPPED));
}

TEST_F(SoundStream, PausedStreamNeitherRefillsNorEnds)
{
    stream_sound* s = Play("SHORT", 0);
    s->Stop();
    unsigned long long delivered = s->delivered;
    for (int i = 0; i < 10; ++i)
    {
        Pump(735);
        AUDIO.RefreshBuffers();
    }
    EXPECT_EQ(s->delivered, delivered);
    EXPECT_EQ(s->voice->get_sample_bytes_consumed(), 0u);
    s->Resume();
    Pump(735);
    EXPECT_GT(s->voice->get_sample_bytes_consumed(), 0u);
}

TEST_F(SoundStream, EmptyDamagedAndMissingFilesFinishWithoutHanging)
{
    int fds = CountOpenFds();
    struct Case
    {
        const char* name;
        unsigned mode;
        bool finishes;
    };
    // A damaged loop skips the damage and goes on looping; everything else comes to an end.
    for (Case c : {Case{"EMPTY", 0, true}, Case{"EMPTY", 1, true}, Case{"GONE", 0, true},
                   Case{"GONE", 1, true}, Case{"DAMAGED", 0, true}, Case{"DAMAGED", 1, false}})
    {
        stream_sound* s = Play(c.name, c.mode);
        ASSERT_NE(s, nullptr);
        int frames = 0;
        while (s->state != SOUND_STATE_FINISHED && frames < 400)
        {
            Pump(4410);
            AUDIO.RefreshBuffers();
            ++frames;
        }
        EXPECT_EQ(s->state == SOUND_STATE_FINISHED, c.finishes) << c.name << " mode " << c.mode;
        if (std::strcmp(c.name, "DAMAGED") == 0 && c.mode == 0)
        {
            EXPECT_GT(frames, 20); // plays what it can
        }
        s->Terminate();
        AUDIO.RefreshBuffers();
    }
    EXPECT_TRUE(AUDIO.GetLiveSounds().empty());
    EXPECT_EQ(CountOpenFds(), fds);
}

} // namespace

namespace
{

TEST(SoundStreamDecodeError, ErrorFillsSilenceCountsTheBufferAndEndsTheData)
{
    // A decoder that reports an error (here one that never opened) instead of samples: the
    // buffer's old contents must not play again, and the stream's data ends where it stood.
    stream_sound s;
    s.delivered = 1000;
    std::vector<char> buffer(4000, 0x55);
    EXPECT_EQ(s.ReadToBuffer(buffer.data(), 4000), 0);
    for (char c : buffer)
        ASSERT_EQ(c, 0);
    EXPECT_EQ(s.delivered, 5000u);
    EXPECT_TRUE(s.end_known);
    EXPECT_EQ(s.end, 1000u);
    // Once the end is known nothing more is read: later buffers are silence too.
    std::fill(buffer.begin(), buffer.end(), 0x55);
    EXPECT_EQ(s.ReadToBuffer(buffer.data(), 4000), 1);
    for (char c : buffer)
        ASSERT_EQ(c, 0);
    EXPECT_EQ(s.end, 1000u);
}

} // namespace
