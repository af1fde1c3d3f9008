// Movie sound streams on the manual device: opening, feeding the voice's queue, loop counts,
// positions, speed, volume and balance, stop and end, and release.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "SoundTestEnv.h"
#include "sound/Audio.h"
#include "sound/MovieSound.h"
#include "sound/SoundEngine.h"
#include "sound/SoundObject.h"

using namespace sndtest;

namespace
{

// A RIFF WAVE file of 16-bit PCM.
std::string Wave(const std::vector<int16_t>& pcm, int channels, int rate)
{
    // Appends the low n bytes of v, least significant first, which is the byte order RIFF needs
    // whatever the host's own order is. For example le(s, 16, 4) adds 10 00 00 00 in hex.
    auto le = [](std::string& s, uint32_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string s = "RIFF";
    const uint32_t data = static_cast<uint32_t>(pcm.size() * 2);
    // The RIFF size counts what follows its own field: 4 bytes of "WAVE", 24 of format chunk and 8
    // of data header, 36 in all, plus the samples. A hundred mono samples give 236 in a file of
    // 244 bytes.
    le(s, 36 + data, 4);
    s += "WAVEfmt ";
    le(s, 16, 4);
    le(s, 1, 2);
    le(s, static_cast<uint32_t>(channels), 2);
    le(s, static_cast<uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: stereo at 22050 Hz gives 88200 and 4.
    le(s, static_cast<uint32_t>(rate * channels * 2), 4);
    le(s, static_cast<uint32_t>(channels * 2), 2);
    le(s, 16, 2);
    s += "data";
    le(s, data, 4);
    // The cast keeps the two's complement bits, so -15000 becomes 0xC568 and is stored as 68 C5.
    for (int16_t v : pcm)
        le(s, static_cast<uint16_t>(v), 2);
    return s;
}

// A sawtooth from -15000 to 14900 in steps of 100 that starts again every 300 samples.
// Neighbouring samples always differ, so a lost or repeated one shows up when output is compared
// sample by sample.
std::vector<int16_t> Ramp(int n)
{
    std::vector<int16_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = static_cast<int16_t>((i % 300) * 100 - 15000);
    return v;
}

// Gives each test a mixer of its own. Streams made through Open belong to streams_, which releases
// them in TearDown, so a test that releases one itself must also take it out of the list.
class MovieStream : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Has to come before the next call, so that the mixer is built on the manual device.
        UseManualDevice();
        ASSERT_NE(GetNewSampleSound(), nullptr); // builds the mixer
        GetSoundEngineIfBuilt()->GetBus(0)->Release();
        engine_ = GetSoundEngineIfBuilt();
    }
    void TearDown() override
    {
        for (CSoundObject* s : streams_)
            s->Release();
        // Checked before EndMixer, because ending the mixer empties the stream list by itself and
        // would hide an entry that Release left behind.
        EXPECT_EQ(CStreamSound::StreamCount(), 0u);
        EndMixer();
    }
    // A stream opened on a movie of these frames.
    CStreamSound* Open(const std::vector<int16_t>& pcm, int channels = 1, int rate = 44100)
    {
        // The number is the count of streams before this one is added, so the first movie is
        // movie0.wav and the second movie1.wav. Tests reopen files by these names.
        const std::string path = dir_.file("movie" + std::to_string(streams_.size()) + ".wav");
        EXPECT_TRUE(WriteBytes(path, Wave(pcm, channels, rate)));
        auto* s = static_cast<CStreamSound*>(engine_->NewStreamSound());
        // Listed before the open is checked, so the stream is released in TearDown even when
        // opening fails.
        streams_.push_back(s);
        EXPECT_EQ(s->open_movie_file(path), 1);
        return s;
    }
    // Pumps frames in slices of 1024, giving the streams time before each slice.
    std::vector<float> Play(int frames)
    {
        std::vector<float> out;
        for (int done = 0; done < frames; done += 1024)
        {
            engine_->UpdateAllSounds();
            // The last slice takes what is left: 4410 frames are four slices of 1024 and one of
            // 314. The result is interleaved stereo, so frame i is at 2 * i and 2 * i + 1.
            auto part = Pump(std::min(1024, frames - done));
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    CSoundEngine* engine_ = nullptr;
    TempDir dir_;
    std::vector<CSoundObject*> streams_;
};

TEST_F(MovieStream, OpenFailsWithoutAPlayableMovieAndListsNothing)
{
    // Made directly, since Open expects success. The same object goes through every failing case,
    // so each failure must also leave it fit for the next attempt.
    auto* s = static_cast<CStreamSound*>(engine_->NewStreamSound());
    streams_.push_back(s);
    EXPECT_EQ(s->GetSoundType(), 2u);
    EXPECT_EQ(s->open_stream("no such movie.mov"), 0);
    EXPECT_EQ(s->open_stream(nullptr), 0);
    std::string wave = Wave(Ramp(100), 1, 22050);
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // The whole wave is 244 bytes. Without its last 10, the data chunk still claims 200 bytes but
    // only 190 follow; the first 36 bytes stop just before the "data" tag.
    const Case cases[] = {
        {"empty", ""},
        {"not a movie", "MThd this is something else entirely"},
        {"cut short", wave.substr(0, wave.size() - 10)},
        {"no data chunk", wave.substr(0, 36)},
    };
    for (const Case& c : cases)
    {
        const std::string path = dir_.file("bad.wav");
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        EXPECT_EQ(s->open_movie_file(path), 0) << c.what;
        EXPECT_EQ(CStreamSound::StreamCount(), 0u) << c.what;
        EXPECT_EQ(s->GetVoice(), nullptr) << c.what;
    }
}

TEST_F(MovieStream, OpenSetsTheVoiceUpFromTheSoundDescription)
{
    CStreamSound* s = Open(Ramp(22050), 2, 22050);
    EXPECT_EQ(CStreamSound::StreamCount(), 1u);
    EXPECT_EQ(s->get_sample_status(), static_cast<uint32_t>(SMP_DONE));
    EXPECT_EQ(s->GetNativeRate(), 22050u);
    EXPECT_EQ(s->get_sample_playback_rate(), 22050);
    int32_t a = -1, b = -1, c = -1, d = -1;
    s->get_stream_info(&a, &b, &c, &d);
    EXPECT_EQ(b, DIG_F_STEREO_16);
    float vol = 0, pan = 0;
    s->get_sample_volume_pan(&vol, &pan);
    EXPECT_EQ(vol, 1.0f);
    EXPECT_EQ(pan, 0.5f);
    // A new stream plays once; a count of 0 would mean looping without end.
    EXPECT_EQ(s->get_sample_loop_count(), 1);
    int32_t total = 0, current = -1;
    s->get_sample_ms_position(&total, &current);
    EXPECT_EQ(total, 500); // 11025 stereo frames at 22050 Hz
    EXPECT_EQ(current, 0);
    // Streams are listed in the order they were opened; reopening keeps one entry.
    CStreamSound* s2 = Open(Ramp(100));
    EXPECT_EQ(CStreamSound::StreamCount(), 2u);
    // This is the second stream's own file, opened again without a close in between.
    EXPECT_EQ(s2->open_movie_file(dir_.file("movie1.wav")), 1);
    EXPECT_EQ(CStreamSound::StreamCount(), 2u);
    s2->close_stream();
    EXPECT_EQ(CStreamSound::StreamCount(), 1u);
}

TEST_F(MovieStream, PlaysTheWholeTrackThroughTheQueueThenIsDone)
{
    auto pcm = Ramp(30000); // more than the four queue slots hold at once
    CStreamSound* s = Open(pcm);
    s->resume_sample();
    EXPECT_EQ(s->get_sample_status(), static_cast<uint32_t>(SMP_PLAYING));
    auto out = Play(30000);
    // Compared sample by sample, so a gap, repeat or swap where one queue slot follows another
    // fails at its exact frame. A mono sample reaches both sides at full level: -15000 comes out
    // as about -0.4578.
    for (size_t i = 0; i < pcm.size(); ++i)
    {
        const float want = pcm[i] / 32768.0f;
        ASSERT_FLOAT_EQ(out[2 * i], want) << "frame " << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], want) << "frame " << i;
    }
    auto tail = Play(4096);
    EXPECT_EQ(PeakOf(tail, 0, 4096), 0.0f);
    EXPECT_EQ(s->get_sample_status(), static_cast<uint32_t>(SMP_DONE));
}

TEST_F(MovieStream, LoopCountPlaysTheMovieThatManyTimes)
{
    struct Case
    {
        int loops;
        int plays;
    };
    // For loop count 0, which never ends, the 6 is only a minimum number of plays.
    for (Case c : {Case{1, 1}, Case{3, 3}, Case{0, 6}})
    {
        CStreamSound* s = Open(Ramp(5000));
        s->set_sample_loop_count(c.loops);
        s->resume_sample();
        // A pass ends when movie time goes back to the beginning.
        int passes = 0;
        int32_t last = 0;
        // One pass of 5000 frames takes just under five slices, so 60 slices have room for about
        // twelve passes. That covers the three-pass case, and the limit of 7 ends the endless one
        // early.
        for (int slice = 0; slice < 60 && passes < 7; ++slice)
        {
            engine_->UpdateAllSounds();
            Pump(1024);
            int32_t cur = 0;
            s->get_sample_ms_position(nullptr, &cur);
            // Only a step backwards counts, so three plays show two rewinds, hence the passes + 1
            // below. It comes before the status check so that a rewind in the last slice is not
            // missed.
            if (cur < last) ++passes;
            last = cur;
            if (s->get_sample_status() == SMP_DONE) break;
        }
        if (c.loops == 0)
        {
            EXPECT_EQ(s->get_sample_status(), static_cast<uint32_t>(SMP_PLAYING)) << "loops " << c.loops;
            EXPECT_GE(passes + 1, c.plays);
        }
        else
        {
            EXPECT_EQ(s->get_sample_status(), static_cast<uint32_t>(SMP_DONE)) << "loops " << c.loops;
            EXPECT_EQ(passes + 1, c.plays) << "loops " << c.loops;
        }
        // The stream stays in streams_ until TearDown, so it must be silenced before the next case
        // starts its own.
        s->end_sample();
    }
}

TEST_F(MovieStream, PositionsFollowMovieTime)
{
    CStreamSound* s = Open(Ramp(44100));
    s->resume_sample();
    // 4410 frames at 44100 Hz are 100 ms of movie time.
    Play(4410);
    int32_t total = 0, cur = 0;
    s->get_sample_ms_position(&total, &cur);
    EXPECT_EQ(total, 1000);
    EXPECT_NEAR(cur, 100, 2);
    // The new position must be reported at once, before any more audio is pumped.
    s->set_sample_ms_position(500);
    s->get_sample_ms_position(&total, &cur);
    EXPECT_EQ(cur, 500);
    auto out = Play(1024);
    // Playback goes on from frame 22050 of the track.
    auto pcm = Ramp(44100);
    EXPECT_FLOAT_EQ(out[0], pcm[22050] / 32768.0f);
    // Half the rate: movie time advances at half speed.
    s->set_sample_playback_rate(22050);
    int32_t before = 0;
    s->get_sample_ms_position(nullptr, &before);
    // 8820 output frames last 200 ms, which at half rate move the movie on by 100 ms.
    Play(8820);
    s->get_sample_ms_position(nullptr, &cur);
    EXPECT_NEAR(cur - before, 100, 3);
    // Past the end holds at the duration.
    s->set_sample_ms_position(5000);
    s->get_sample_ms_position(nullptr, &cur);
    EXPECT_EQ(cur, 1000);
}

TEST_F(MovieStream, VolumeAndLevelsGiveTrackVolumeAndBalance)
{
    struct Case
    {
        float vol, left, right;
        int track, balance;
        float pan;
    };
    // Levels of a mono track are doubled first (then clamped to 1).
    const Case cases[] = {
        {1.0f, 0.5f, 0.5f, 256, 0, 0.5f},    {0.5f, 0.5f, 0.5f, 128, 0, 0.5f},
        {1.0f, 0.25f, 0.5f, 256, 64, 0.75f}, {1.0f, 0.5f, 0.0f, 256, -128, 0.0f},
        {0.0f, 0.5f, 0.5f, 0, 0, 0.5f},
    };
    // A constant 16384 is 0.5 of full scale, so any output frame shows the gain directly.
    auto pcm = std::vector<int16_t>(44100, 16384);
    // Levels 0.25 and 0.5 double to 0.5 and 1: the louder side gives track volume 256, and balance
    // 64 halves the left. Pan in the table is 0.5 + balance / 256, here 0.75, and the output
    // should be 0.25 left and 0.5 right.
    for (const Case& c : cases)
    {
        CStreamSound* s = Open(pcm);
        s->set_sample_volume_levels(c.left, c.right);
        s->set_sample_volume(c.vol);
        s->ChangedVolume();
        EXPECT_EQ(s->GetTrackVolume(), c.track) << c.vol << " " << c.left << " " << c.right;
        EXPECT_EQ(s->GetSoundBalance(), c.balance);
        float vol = 0, pan = 0;
        s->get_sample_volume_pan(&vol, &pan);
        EXPECT_FLOAT_EQ(pan, c.pan);
        s->resume_sample();
        auto out = Play(1024);
        const float full = 0.5f * c.track / 256.0f;
        const float l = c.balance > 0 ? full * (1.0f - c.balance / 128.0f) : full;
        const float r = c.balance < 0 ? full * (1.0f + c.balance / 128.0f) : full;
        // Indexes 200 and 201 are the left and right samples of frame 100.
        EXPECT_NEAR(out[200], l, 1e-4);
        EXPECT_NEAR(out[201], r, 1e-4);
        s->end_sample();
        s->close_stream();
    }
}

TEST_F(MovieStream, StopHoldsTheMovieAndEndRewindsIt)
{
    CStreamSound* s = Open(Ramp(44100));
    s->resume_sample();
    Play(4096);
    s->stop_sample();
    EXPECT_EQ(s->get_sample_status(), static_cast<uint32_t>(SMP_STOPPED));
    int32_t held = 0, cur = 0;
    s->get_sample_ms_position(nullptr, &held);
    // Play keeps calling UpdateAllSounds while the stream is stopped, so an unchanged position
    // shows that updates do not move a stopped movie.
    auto quiet = Play(4096);
    EXPECT_EQ(PeakOf(quiet, 0, 4096), 0.0f);
    s->get_sample_ms_position(nullptr, &cur);
    EXPECT_EQ(cur, held);
    s->resume_sample();
    auto again = Play(1024);
    EXPECT_GT(PeakOf(again, 0, 1024), 0.0f);
    s->end_sample();
    EXPECT_EQ(s->get_sample_status(), static_cast<uint32_t>(SMP_DONE));
    s->get_sample_ms_position(nullptr, &cur);
    EXPECT_EQ(cur, 0);
    EXPECT_EQ(PeakOf(Play(2048), 0, 2048), 0.0f);
    // Released streams give their voice back to the mixer.
    CSoundObject* voice = s->GetVoice();
    ASSERT_NE(voice, nullptr);
    EXPECT_FALSE(voice->IsAvailable());
    s->Release();
    // Keeps TearDown from releasing the stream a second time; it is the only one opened, so it is
    // the first entry.
    streams_.erase(streams_.begin());
    EXPECT_TRUE(voice->IsAvailable());
    EXPECT_EQ(CStreamSound::StreamCount(), 0u);
}

TEST_F(MovieStream, AnEmptyTrackEndsEvenWhenLoopingForever)
{
    // The file has a data chunk of zero length, so unlike one with no data chunk it opens. Looping
    // over no frames would never produce any audio, so the stream has to end despite the count of
    // 0.
    CStreamSound* s = Open({});
    s->set_sample_loop_count(0);
    s->resume_sample();
    Play(2048);
    EXPECT_EQ(s->get_sample_status(), static_cast<uint32_t>(SMP_DONE));
}

} // namespace

namespace
{

TEST_F(MovieStream, AStreamThatOutlivesTheMixerIsClosedAndOpensNothing)
{
    CStreamSound* s = Open(Ramp(44100));
    s->resume_sample();
    Play(1024);
    // The stream is still held here, so TearDown later releases it with no mixer and then calls
    // EndMixer again; both must work.
    EndMixer();
    EXPECT_EQ(CStreamSound::StreamCount(), 0u);
    EXPECT_EQ(s->GetVoice(), nullptr);
    EXPECT_EQ(s->get_sample_status(), static_cast<uint32_t>(SMP_DONE));
    // The file is still there and opened before, so the failure comes from the missing mixer.
    EXPECT_EQ(s->open_movie_file(dir_.file("movie0.wav")), 0);
    // Has no result to check; it only has to return with no mixer and no streams.
    CStreamSound::UpdateAllStreams();
}

} // namespace
