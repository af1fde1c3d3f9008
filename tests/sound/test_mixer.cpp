// Mixer voices and engine on the manual device: loop counts, the four-slot queue, positions,
// levels, gain, silence, underruns, resampling, the 33rd voice and teardown.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "SoundTestEnv.h"
#include "sound/Audio.h"
#include "sound/SoundEngine.h"
#include "sound/SoundObject.h"

using namespace sndtest;

namespace
{

// Fixture for tests that drive the mixer by hand. SetUp puts the manual device in place, a test
// takes and sets up its voices, and Pump(n) then renders n frames and returns them as interleaved
// stereo floats, so frame i sits at 2 * i (left) and 2 * i + 1 (right). Status, position and
// output are checked between pumps, which makes exact frame counts meaningful. Voices that a test
// does not release itself are left to EndMixer in TearDown. The suites further down that do not
// use this fixture choose their own device or need none.
class SoundMixer : public ::testing::Test
{
  protected:
    void SetUp() override { UseManualDevice(); }
    void TearDown() override { EndMixer(); }

    // A free 2D voice prepared as a 44.1 kHz mono 16-bit single buffer.
    CSoundObject* MonoVoice(const std::vector<int16_t>& pcm)
    {
        CSoundObject* v = GetNewSampleSound();
        EXPECT_NE(v, nullptr);
        v->init_sample();
        v->set_sample_type(DIG_F_MONO_16);
        // The length is in bytes, two per sample: Ramp(1000) is handed over as 2000. The voice is
        // given the vector's own pointer, so callers keep the vector alive for as long as they
        // pump.
        v->set_sample_address(pcm.data(), static_cast<uint32_t>(pcm.size() * 2));
        v->set_sample_playback_rate(44100);
        return v;
    }
};

// Saw-tooth test signal: it climbs in steps of 100 from -10000 to 9900 and starts over every 200
// samples, so sample 0 is -10000, sample 100 is 0 and sample 199 is 9900. Neighbouring samples
// always differ, which lets a slip of one frame show up. The values stay well inside the 16-bit
// range.
std::vector<int16_t> Ramp(int n)
{
    std::vector<int16_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = static_cast<int16_t>((i % 200) * 100 - 10000);
    return v;
}

TEST_F(SoundMixer, SingleBufferPlaysItsSamplesOncePerLoopThenIsDone)
{
    struct Case
    {
        int loops;
        int plays;
    };
    // A loop count is the total number of plays, not the number of repeats after the first: 1
    // plays once and 3 plays three times.
    for (Case c : {Case{1, 1}, Case{3, 3}})
    {
        auto pcm = Ramp(1000);
        CSoundObject* v = MonoVoice(pcm);
        v->set_sample_loop_count(c.loops);
        v->resume_sample();
        // The 600 extra frames lie past the last play: with three loops 3600 frames are pumped and
        // the sound covers the first 3000.
        auto out = Pump(1000 * c.plays + 600);
        // Mono plays at full level on both channels, bit-exact at the mixer's own rate.
        for (int i = 0; i < 1000 * c.plays; ++i)
        {
            // Dividing by 32768 maps 16-bit samples into -1 to 1; -10000 becomes about -0.305.
            // Since 32768 is a power of two the quotient is exact in a float.
            float want = pcm[static_cast<size_t>(i % 1000)] / 32768.0f;
            ASSERT_FLOAT_EQ(out[static_cast<size_t>(2 * i)], want) << "loops " << c.loops << " frame " << i;
            ASSERT_FLOAT_EQ(out[static_cast<size_t>(2 * i + 1)], want);
        }
        // PeakOf counts in frames, not floats: it starts at the first frame after the last play
        // and covers the 600 spare ones.
        EXPECT_EQ(PeakOf(out, static_cast<size_t>(1000 * c.plays), 600), 0.0f);
        EXPECT_EQ(v->get_sample_status(), static_cast<uint32_t>(SMP_DONE));
        v->Release();
    }
}

TEST_F(SoundMixer, LoopCountZeroNeverEnds)
{
    auto pcm = Ramp(300);
    CSoundObject* v = MonoVoice(pcm);
    v->set_sample_loop_count(0);
    v->resume_sample();
    // Forty passes through the 300-frame buffer, 12000 frames in all, and the voice must still
    // report playing.
    Pump(300 * 40);
    EXPECT_EQ(v->get_sample_status(), static_cast<uint32_t>(SMP_PLAYING));
}

TEST_F(SoundMixer, QueueSlotsFillFreeAndRunDryWhilePlaying)
{
    // The voice is set up by hand and not with MonoVoice, because MonoVoice would give it a single
    // buffer through set_sample_address; here the data goes in through the queue slots.
    CSoundObject* v = GetNewSampleSound();
    ASSERT_NE(v, nullptr);
    v->init_sample();
    v->set_sample_type(DIG_F_MONO_16);
    v->set_sample_playback_rate(44100);
    // The buffers are declared outside the loop so that they stay valid while the voice plays
    // them. Each holds one constant, 1000 to 4000, so the output level tells which slot is being
    // heard.
    std::vector<int16_t> bufs[4];
    for (int s = 0; s < 4; ++s)
    {
        bufs[s].assign(512, static_cast<int16_t>(1000 * (s + 1)));
        int slot = v->sample_buffer_ready();
        // Slots are offered in the order 0 to 3. Each takes 1024 bytes, which is 512 mono 16-bit
        // frames.
        ASSERT_EQ(slot, s);
        v->load_sample_buffer(slot, bufs[s].data(), 1024);
    }
    // With all four slots loaded and nothing played yet, -1 says that none is free.
    EXPECT_EQ(v->sample_buffer_ready(), -1);
    // A full slot is left as it is, but the voice still resumes.
    v->stop_sample();
    // A recognisable value: had slot 2 been overwritten, 7 / 32768 would be heard in its place
    // later on. The voice was stopped just before, so the playing status seen after the load can
    // only come from the load itself.
    std::vector<int16_t> other(512, 7);
    v->load_sample_buffer(2, other.data(), 1024);
    EXPECT_EQ(v->get_sample_status(), static_cast<uint32_t>(SMP_PLAYING));
    // 522 frames take all of slot 0 and the first 10 of slot 1, so frame 515 already carries slot
    // 1's level.
    auto first = Pump(512 + 10);
    EXPECT_FLOAT_EQ(first[0], 1000 / 32768.0f);
    EXPECT_FLOAT_EQ(first[2 * 515], 2000 / 32768.0f);
    EXPECT_EQ(v->sample_buffer_ready(), 0); // the played slot is free again
    // This pump starts 10 frames into slot 1. Slot 1 has 502 frames left, slot 2 covers frames 502
    // to 1013 and slot 3 ends at 1526. Frame 600 is therefore slot 2, and everything from frame
    // 1536 (3 * 512) on is past the data.
    auto rest = Pump(3 * 512 + 1000);
    EXPECT_FLOAT_EQ(rest[2 * 600], 3000 / 32768.0f); // slot 2 kept its first data
    EXPECT_EQ(PeakOf(rest, 3 * 512, 500), 0.0f);
    EXPECT_EQ(v->get_sample_status(), static_cast<uint32_t>(SMP_PLAYING)); // dry, yet playing
    // The count stops at the four loaded buffers: the starved frames pumped after them add nothing
    // to it.
    EXPECT_EQ(v->get_sample_bytes_consumed(), 4u * 1024u);
}

TEST_F(SoundMixer, PositionsLevelsAndGain)
{
    auto pcm = Ramp(44100);
    CSoundObject* v = MonoVoice(pcm);
    // Positions are in bytes and are rounded down to a whole frame. A mono 16-bit frame is 2
    // bytes, so 1001 becomes 1000.
    v->set_sample_position(1001);
    EXPECT_EQ(v->get_sample_position(), 1000u);
    v->set_sample_volume_levels(0.25f, 0.75f);
    float l = 0, r = 0;
    // The getter halves what the setter doubled: 0.25 is stored as 0.5 and reads back as 0.25,
    // while 0.75 is stored as 1 and reads back as 0.5.
    v->get_sample_volume_levels(&l, &r);
    EXPECT_FLOAT_EQ(l, 0.25f);
    EXPECT_FLOAT_EQ(r, 0.5f); // 0.75 doubled is clamped to 1 for a mono voice
    auto* s = static_cast<CSampleSound*>(v);
    v->set_sample_volume_levels(0.5f, 0.5f); // stored as 1.0 and 1.0
    v->set_sample_volume(0.5f);
    // The volume is held as decibels: 20 * log10(0.5) is about -6.0206.
    EXPECT_NEAR(s->GetGainDB(), -6.0206f, 1e-3f);
    EXPECT_FALSE(s->IsMuted());
    // The position was moved to byte 1000 above; without this step the output would not line up
    // with the start of pcm.
    v->set_sample_position(0);
    v->resume_sample();
    auto out = Pump(100);
    // Index 20 is the left channel of frame 10. pcm[10] is -9000, which at half volume gives about
    // -0.137.
    EXPECT_NEAR(out[20], pcm[10] / 32768.0f * 0.5f, 1e-6f);
    v->set_sample_volume(0.0f);
    EXPECT_TRUE(s->IsMuted());
    // Taken right before the silent pump: its 100 frames of 2 bytes each account for the 200 bytes
    // expected below.
    uint32_t before = v->get_sample_position();
    out = Pump(100);
    EXPECT_EQ(PeakOf(out, 0, 100), 0.0f);
    EXPECT_EQ(v->get_sample_position(), before + 200u); // a muted voice still consumes its data
    // One second of 44.1 kHz mono 16-bit sound is 88200 bytes, so 88200 bytes are 1000 ms and 500
    // ms are 44100 bytes.
    EXPECT_EQ(v->ConvertPositionFromByteToTime(88200), 1000u);
    EXPECT_EQ(v->ConvertPositionFromTimeToByte(500), 44100u);
}

TEST_F(SoundMixer, StoppedVoiceRendersExactZerosAndResumesWhereItWas)
{
    auto pcm = Ramp(4000);
    CSoundObject* v = MonoVoice(pcm);
    v->resume_sample();
    Pump(1000);
    v->stop_sample();
    EXPECT_EQ(v->get_sample_status(), static_cast<uint32_t>(SMP_STOPPED));
    // The voice is in the middle of its data here, so these zeros come from the stop and not from
    // the sound having ended.
    auto out = Pump(1000);
    for (float x : out)
        ASSERT_EQ(x, 0.0f);
    v->resume_sample();
    out = Pump(10);
    EXPECT_FLOAT_EQ(out[0], pcm[1000] / 32768.0f);
}

TEST_F(SoundMixer, ResampledSineKeepsItsFrequency)
{
    // A 22 050 Hz mono voice of a 1 kHz sine plays at 1 kHz on the 44 100 Hz mixer.
    std::vector<int16_t> pcm(22050);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(16000 * std::sin(2 * M_PI * 1000.0 * i / 22050.0));
    CSoundObject* v = GetNewSampleSound();
    v->init_sample();
    v->set_sample_type(DIG_F_MONO_16);
    v->set_sample_address(pcm.data(), static_cast<uint32_t>(pcm.size() * 2));
    v->set_sample_playback_rate(22050);
    v->resume_sample();
    // 22050 source frames at half the mixer's rate stretch to 44100 output frames. The 2000 beyond
    // them show the end of the sound.
    auto out = Pump(44100 + 2000);
    // Measured on the left channel over 40000 frames starting at frame 1000. The sine peaks at
    // 16000 / 32768, about 0.49. The two checks that follow listen where a wrong rate would put
    // the tone: at 2000 Hz if the data were played without conversion, at 500 Hz if it were slowed
    // down twice.
    EXPECT_GT(Goertzel(out, 1000, 40000, 0, 1000.0), 0.4);
    EXPECT_LT(Goertzel(out, 1000, 40000, 0, 2000.0), 0.02);
    EXPECT_LT(Goertzel(out, 1000, 40000, 0, 500.0), 0.02);
    EXPECT_EQ(v->get_sample_status(), static_cast<uint32_t>(SMP_DONE)); // one second, then done
    // Ten frames of margin let the last converted samples fade out before silence is required.
    EXPECT_EQ(PeakOf(out, 44100 + 10, 1000), 0.0f);
}

TEST_F(SoundMixer, ThirtyThirdVoiceIsNoneAndReleasedVoicesComeBack)
{
    std::vector<CSoundObject*> voices;
    for (int i = 0; i < 32; ++i)
    {
        CSoundObject* v = GetNewSampleSound();
        ASSERT_NE(v, nullptr) << i;
        voices.push_back(v);
    }
    // All 32 buses are taken, so a further request gives null and does not add a bus.
    EXPECT_EQ(GetNewSampleSound(), nullptr);
    voices[5]->Release();
    // Voices are reused objects: with only this bus free, the same pointer must come back.
    EXPECT_EQ(GetNewSampleSound(), voices[5]);
    CSoundEngine* e = GetSoundEngineIfBuilt();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->mixer_count(), 32u);
    // A 3D request prefers a bus already of that type.
    voices[9]->Release();
    // Only bus 9 is free, so the 3D request has to take it although it was last used for 2D, and
    // it turns into a 3D bus. Once buses 7 and 9 are both free, the next 3D request picks 9 over
    // the lower-numbered 7, which shows that the type decides and not the order. The 2D request
    // then gets 7.
    CSoundObject* v3 = e->NewSampleSound3D();
    ASSERT_EQ(v3, voices[9]);
    v3->Release();
    voices[7]->Release();
    EXPECT_EQ(e->NewSampleSound3D(), voices[9]);
    EXPECT_EQ(e->NewSampleSound(), voices[7]);
}

TEST_F(SoundMixer, AVoiceWhoseSetUpFailsIsAvailableAgain)
{
    ASSERT_NE(GetNewSampleSound(), nullptr);
    CSoundEngine* e = GetSoundEngineIfBuilt();
    ASSERT_NE(e, nullptr);
    // A movie-stream voice cannot be set up on a bus: every attempt fails and gives the bus back.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(e->GetAvailableSampleBus(2), nullptr);
    // Bus 0 belongs to the voice taken at the start, so the check begins at 1.
    for (uint32_t i = 1; i < e->mixer_count(); ++i)
        EXPECT_TRUE(e->GetBus(i)->IsAvailable()) << i;
    int got = 0;
    // Takes voices until null comes back. Of 32 buses one was in use from the start, so 31 are
    // left if the failed attempts kept none.
    while (GetNewSampleSound())
        ++got;
    EXPECT_EQ(got, 31);
}

TEST_F(SoundMixer, VoiceOfAFormatWithoutConverterRendersZerosYetEndsOnTime)
{
    // 8-bit voices have no converter here: silence, but the data is consumed at the voice's rate.
    std::vector<uint8_t> pcm(1000, 200);
    CSoundObject* v = GetNewSampleSound();
    ASSERT_NE(v, nullptr);
    v->init_sample();
    v->set_sample_type(DIG_F_MONO_8);
    // One byte per sample, so the byte length equals the sample count. The value 200 is away from
    // 128, the silent level of unsigned 8-bit sound, so converted data would be audible.
    v->set_sample_address(pcm.data(), static_cast<uint32_t>(pcm.size()));
    v->set_sample_playback_rate(44100);
    v->resume_sample();
    auto out = Pump(900);
    for (float x : out)
        ASSERT_EQ(x, 0.0f);
    EXPECT_EQ(v->get_sample_status(), static_cast<uint32_t>(SMP_PLAYING));
    // The first pump left 100 of the 1000 frames, so this one runs past the end and the status
    // changes to done.
    out = Pump(300);
    for (float x : out)
        ASSERT_EQ(x, 0.0f);
    EXPECT_EQ(v->get_sample_status(), static_cast<uint32_t>(SMP_DONE));
}

TEST_F(SoundMixer, TeardownStopsTheDeviceJoinsTheWorkerAndRefusesNewVoices)
{
    // The engine is built by the first request for a voice; GetSoundEngineIfBuilt only returns one
    // that already exists.
    ASSERT_NE(GetNewSampleSound(), nullptr);
    CSoundEngine* e = GetSoundEngineIfBuilt();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->IsRunning());
    EXPECT_TRUE(Device()->running());
    ReleaseSoundEngine();
    EXPECT_EQ(GetSoundEngineIfBuilt(), nullptr);
    // After the release a request for a voice gives null and must not build a new engine either,
    // which the second look at GetSoundEngineIfBuilt confirms.
    EXPECT_EQ(GetNewSampleSound(), nullptr);
    EXPECT_EQ(GetSoundEngineIfBuilt(), nullptr);
}

// Works without the fixture because rendering has to happen on another thread. It rearms first,
// since a released engine refuses voices until RearmSoundEngine is called.
TEST(SoundMixerTeardown, EndsCleanlyWhileTheDeviceThreadIsRendering)
{
    // The null device renders on its own thread: tear the mixer down while every voice plays.
    RearmSoundEngine();
    pcm_out::set_device_factory([]() -> std::unique_ptr<pcm_out::Device>
                                { return pcm_out::open_null(pcm_out::Format()); });
    // Lives outside the rounds so that its pointer stays valid for as long as the device thread
    // renders from it.
    std::vector<int16_t> pcm(44100, 1000);
    for (int round = 0; round < 5; ++round)
    {
        for (int i = 0; i < 32; ++i)
        {
            CSoundObject* v = GetNewSampleSound();
            ASSERT_NE(v, nullptr);
            v->init_sample();
            v->set_sample_type(DIG_F_MONO_16);
            v->set_sample_address(pcm.data(), static_cast<uint32_t>(pcm.size() * 2));
            v->set_sample_playback_rate(22050);
            // Endless loops make sure that no voice runs out before the teardown.
            v->set_sample_loop_count(0);
            v->resume_sample();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Proves that the device thread had really consumed data of the first voice before the
        // engine is released; otherwise the round would only test an idle mixer.
        ASSERT_GT(GetSoundEngineIfBuilt()->GetBus(0)->get_sample_bytes_consumed(), 0u);
        ReleaseSoundEngine();
        EXPECT_EQ(GetNewSampleSound(), nullptr);
        RearmSoundEngine();
    }
    ReleaseSoundEngine();
    // Done after the engine is gone, and it keeps this test's null device from carrying over to
    // later tests.
    pcm_out::set_device_factory(nullptr);
}

TEST(SoundMixerRules, ChannelCountAndLayouts)
{
    struct Case
    {
        int in;
        bool readable;
        int out;
    };
    // One and three channels become two, four stays four, and five or more become five. When the
    // layout cannot be read the answer is two, even for six channels.
    for (Case c : {Case{2, true, 2}, Case{1, true, 2}, Case{3, true, 2}, Case{4, true, 4}, Case{5, true, 5},
                   Case{6, true, 5}, Case{8, true, 5}, Case{6, false, 2}})
        EXPECT_EQ(PreferredChannelCount(c.in, c.readable), c.out) << c.in;
    // The low 16 bits of a layout tag hold the channel count, as in 0x6C0004 for four. Six
    // channels have no tag here and give a negative code.
    EXPECT_EQ(ChannelLayoutTag(2), 0x650002);
    EXPECT_EQ(ChannelLayoutTag(4), 0x6C0004);
    EXPECT_EQ(ChannelLayoutTag(5), 0x760005);
    EXPECT_EQ(ChannelLayoutTag(6), -205);
    // Arguments are bits and channels. In the result, bit 0 marks 16-bit samples and bit 1 marks
    // stereo: 16-bit stereo is 1 + 2 = 3 and 8-bit mono is 0.
    EXPECT_EQ(GetMSSFormat(16, 2), 3);
    EXPECT_EQ(GetMSSFormat(8, 1), 0);
}

TEST(SoundMixerRules, FormatDescriptionsAndTheirComparison)
{
    using D = AudioStreamDescription;
    struct Row
    {
        int32_t format;
        uint32_t flags, bytes, bits, channels;
    };
    const uint32_t packed = kStreamFlagIsPacked, sint = kStreamFlagIsSignedInteger,
                   nonint = kStreamFlagIsNonInterleaved;
    // Mono formats 0 and 1 are described as two non-interleaved channels, so their frame size
    // counts one channel only: 2 bytes for 16 bits, against 4 for interleaved stereo. The unknown
    // format 7 still gets its rate, format id and frames per packet, with all the rest 0.
    for (Row r : {Row{0, packed | nonint, 1, 8, 2}, Row{1, sint | packed | nonint, 2, 16, 2},
                  Row{2, packed, 2, 8, 2}, Row{3, sint | packed, 4, 16, 2}, Row{7, 0, 0, 0, 0}})
    {
        D d;
        CSoundObject::FormatToDescription(22050, r.format, &d);
        EXPECT_EQ(d.format_id, kStreamFormatLinearPCM) << r.format;
        EXPECT_EQ(d.sample_rate, 22050.0) << r.format;
        EXPECT_EQ(d.frames_per_packet, 1u) << r.format;
        EXPECT_EQ(d.format_flags, r.flags) << r.format;
        EXPECT_EQ(d.bytes_per_frame, r.bytes) << r.format;
        EXPECT_EQ(d.bytes_per_packet, r.bytes) << r.format;
        EXPECT_EQ(d.bits_per_channel, r.bits) << r.format;
        EXPECT_EQ(d.channels_per_frame, r.channels) << r.format;
    }
    D mono, stereo, other_rate;
    CSoundObject::FormatToDescription(44100, DIG_F_MONO_16, &mono);
    CSoundObject::FormatToDescription(44100, DIG_F_STEREO_16, &stereo);
    CSoundObject::FormatToDescription(22050, DIG_F_MONO_16, &other_rate);
    EXPECT_TRUE(CSoundObject::IsEqualDescriptions(mono, mono));
    EXPECT_FALSE(CSoundObject::IsEqualDescriptions(mono, stereo));
    EXPECT_FALSE(CSoundObject::IsEqualDescriptions(mono, other_rate));
    // Fields left 0 in either description take no part.
    D partial;
    // Mono descriptions also say two channels, so this one matches mono as well as stereo although
    // those two differ from each other. Equality here does not carry over from one pair to the
    // next.
    partial.sample_rate = 44100;
    partial.channels_per_frame = 2;
    EXPECT_TRUE(CSoundObject::IsEqualDescriptions(mono, partial));
    EXPECT_TRUE(CSoundObject::IsEqualDescriptions(partial, stereo));
    // Linear-PCM flags are normalised: the all-clear bit, aligned-high when both are packed,
    // signed when both are float, and big-endian for packed 8-bit samples mean nothing.
    D x = stereo, y = stereo;
    y.format_flags |= kStreamFlagsAreAllClear | kStreamFlagIsAlignedHigh;
    EXPECT_TRUE(CSoundObject::IsEqualDescriptions(x, y));
    x.format_flags = kStreamFlagIsFloat | kStreamFlagIsPacked;
    y.format_flags = kStreamFlagIsFloat | kStreamFlagIsPacked | kStreamFlagIsSignedInteger;
    EXPECT_TRUE(CSoundObject::IsEqualDescriptions(x, y));
    D e8a, e8b;
    CSoundObject::FormatToDescription(44100, DIG_F_STEREO_8, &e8a);
    e8b = e8a;
    e8b.format_flags |= kStreamFlagIsBigEndian;
    EXPECT_TRUE(CSoundObject::IsEqualDescriptions(e8a, e8b));
    // Starts again from stereo because y still holds the float flags set above.
    y = stereo;
    y.format_flags |= kStreamFlagIsBigEndian;
    EXPECT_FALSE(CSoundObject::IsEqualDescriptions(stereo, y)); // 16-bit byte order matters
}

TEST(SoundDevice, NullDeviceConsumesInRealTime)
{
    // No output can be opened on the test machines when SDL is sent to a missing driver:
    // the null device still advances sounds at real-time pace.
    auto dev = pcm_out::open_null(pcm_out::Format());
    struct Counter
    {
        int frames = 0;
    } c;
    // A lambda without captures can serve as the plain callback, so the counter travels through
    // ctx. The count is an ordinary int written while the device runs, which is why it is read
    // only after stop().
    dev->start([](void* ctx, float*, int frames) { static_cast<Counter*>(ctx)->frames += frames; }, &c);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    dev->stop();
    int after = c.frames;
    // 200 ms at 44100 Hz is 8820 frames. The limits, 4410 and 22050, leave room for a busy machine
    // that wakes its threads late.
    EXPECT_GT(after, 44100 / 10);
    EXPECT_LT(after, 44100 / 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(c.frames, after); // nothing runs after stop
}

} // namespace
