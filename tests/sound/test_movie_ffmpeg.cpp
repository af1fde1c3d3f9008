// Movie sound through the FFmpeg libraries: movies made at test time in several containers and codecs
// play their first sound track through the mixer; broken movies give a clear reason and no sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "MovieMaker.h"
#include "SoundTestEnv.h"
#include "sound/Audio.h"
#include "sound/MovieSound.h"
#include "sound/SoundEngine.h"
#include "sound/SoundObject.h"

using namespace sndtest;

namespace
{

// Goertzel power of hz in one channel of interleaved 16-bit frames, normalised like the mixer's.
double Power(const std::vector<int16_t>& pcm, int channels, int ch, double hz, int rate)
{
    const size_t frames = pcm.size() / static_cast<size_t>(channels);
    // Goertzel's recurrence needs just this one coefficient per frequency: each sample is fed into
    // a two-value state, and the power of the single frequency is read from that state at the end,
    // without a full transform.
    const double k = 2.0 * std::cos(2.0 * M_PI * hz / rate);
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < frames; ++i)
    {
        const double x = pcm[i * static_cast<size_t>(channels) + static_cast<size_t>(ch)] / 32768.0;
        const double s0 = x + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double p = s1 * s1 + s2 * s2 - k * s1 * s2;
    // Dividing by a quarter of the squared frame count makes the result independent of length. A
    // sine of peak A gives about A * A, so a peak of 0.5 reads as 0.25. Without any frames the
    // result is 0 / 0, not a number, which fails a greater-than and a less-than check alike.
    return p / (static_cast<double>(frames) * static_cast<double>(frames) / 4.0);
}

// One movie to make and what reading its sound must give. The expected values describe the track
// after conversion, so they can differ from the rate and channels given in spec.
struct PlayableCase
{
    const char* what;
    // Written in braces as container, whether there is a picture, and the sound tracks, each with
    // codec, rate, channels and samples.
    MovieSpec spec;
    int rate;      // expected native rate
    int channels;  // expected channels after conversion
    int frames;    // expected frames (within slack)
    int slack;     // frames a lossy codec may add or drop
    double hz;     // the first track's tone
    bool lossless; // the frames come back exactly
};

// Every movie below: half a second of a tone; the first sound track is the one to hear.
std::vector<PlayableCase> Playable()
{
    // Half a second at 44100 Hz and at 48000 Hz.
    const int f44 = 22050, f48 = 24000;
    std::vector<PlayableCase> cases;
    // The second track differs from the first in rate, channel count and tone, so taking the wrong
    // one fails several checks.
    cases.push_back(
        {"matroska: picture, FLAC stereo, then a second sound track",
         {"matroska",
          true,
          {{"flac", 44100, 2, Sine(440, f44, 2, 44100)}, {"flac", 22050, 1, Sine(1000, 11025, 1, 22050)}}},
         44100,
         2,
         f44,
         0,
         440,
         true});
    // AAC works in blocks and may pad or trim the ends, hence the slack of 2048 frames and no
    // sample-by-sample comparison.
    cases.push_back({"mp4: picture, AAC stereo",
                     {"mp4", true, {{"aac", 48000, 2, Sine(440, f48, 2, 48000)}}},
                     48000,
                     2,
                     f48,
                     2048,
                     440,
                     false});
    cases.push_back({"ogg: Vorbis mono, no picture",
                     {"ogg", false, {{"libvorbis", 22050, 1, Sine(660, 11025, 1, 22050)}}},
                     22050,
                     1,
                     11025,
                     2048,
                     660,
                     false});
    cases.push_back({"webm: picture-less Opus stereo",
                     {"webm", false, {{"libopus", 48000, 2, Sine(440, f48, 2, 48000)}}},
                     48000,
                     2,
                     f48,
                     2048,
                     440,
                     false});
    // The frame count must be exact, but the samples have gone through 8 bits and cannot equal the
    // 16-bit originals, so the case is not lossless.
    cases.push_back({"wav: 8-bit PCM",
                     {"wav", false, {{"pcm_u8", 11025, 1, Sine(440, 5512, 1, 11025)}}},
                     11025,
                     1,
                     5512,
                     0,
                     440,
                     false});
    cases.push_back({"wav: 16-bit PCM stereo",
                     {"wav", false, {{"pcm_s16le", 22050, 2, Sine(440, 11025, 2, 22050)}}},
                     22050,
                     2,
                     11025,
                     0,
                     440,
                     true});
    // Mixing down merges channels but keeps every frame: the count is exact while the samples
    // differ.
    cases.push_back({"matroska: six channels mixed down to two",
                     {"matroska", true, {{"flac", 44100, 6, Sine(440, f44, 6, 44100, 0.2)}}},
                     44100,
                     2,
                     f44,
                     0,
                     440,
                     false});
    // 48000 frames at 96 kHz last half a second, which is 24000 frames at 48 kHz. The slack of 64
    // allows for the rate converter's ends.
    cases.push_back({"matroska: 96 kHz converted to 48 kHz",
                     {"matroska", false, {{"flac", 96000, 2, Sine(440, 48000, 2, 96000)}}},
                     48000,
                     2,
                     f48,
                     64,
                     440,
                     false});
    return cases;
}

// Builds the mixer on the manual device and keeps every stream that NewStream hands out. Tests
// only borrow these pointers: TearDown releases them, so a test must not do so itself.
class MovieFfmpeg : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        UseManualDevice();
        ASSERT_NE(GetNewSampleSound(), nullptr); // builds the mixer
        // Gives back the voice that was needed only to build the engine, so all buses are free for
        // the streams.
        GetSoundEngineIfBuilt()->GetBus(0)->Release();
        engine_ = GetSoundEngineIfBuilt();
    }
    void TearDown() override
    {
        // The streams go first, then the count must have dropped to 0, and only then does the
        // mixer end. The count is static, so an open stream left behind would also disturb later
        // tests.
        for (CSoundObject* s : streams_)
            s->Release();
        EXPECT_EQ(CStreamSound::StreamCount(), 0u);
        EndMixer();
    }
    CStreamSound* NewStream()
    {
        auto* s = static_cast<CStreamSound*>(engine_->NewStreamSound());
        streams_.push_back(s);
        return s;
    }
    CSoundEngine* engine_ = nullptr;
    TempDir dir_;
    std::vector<CSoundObject*> streams_;
};

TEST_F(MovieFfmpeg, EachContainerAndCodecGivesItsFirstSoundTrack)
{
    int n = 0;
    for (const PlayableCase& c : Playable())
    {
        // The name carries no extension, so the container has to be recognised from the file's
        // contents.
        const std::string path = dir_.file("movie" + std::to_string(n++));
        std::string why;
        ASSERT_TRUE(MakeMovie(path, c.spec, &why)) << c.what << ": " << why;
        MovieSoundTrack track;
        ASSERT_TRUE(ReadMovieSoundTrack(path, &track, &why)) << c.what << ": " << why;
        // The rate is 16.16 fixed point: 44100 << 16 is 2890137600, which fits an unsigned 32-bit
        // value but not a signed one, so the cast must come before the shift. Rates above 65535 do
        // not fit at all; the 96 kHz movie comes back at 48000.
        EXPECT_EQ(track.rate_fixed, static_cast<uint32_t>(c.rate) << 16) << c.what;
        EXPECT_EQ(track.bits, 16) << c.what;
        EXPECT_EQ(track.channels, c.channels) << c.what;
        // A slack of 0 demands the exact frame count.
        EXPECT_NEAR(static_cast<double>(track.frames()), c.frames, c.slack) << c.what;
        if (c.lossless)
        {
            EXPECT_EQ(track.pcm, c.spec.tracks[0].pcm) << c.what;
        }
        // The first track's tone is there in every channel; the second track's is not.
        for (int ch = 0; ch < track.channels; ++ch)
        {
            EXPECT_GT(Power(track.pcm, track.channels, ch, c.hz, c.rate), 0.005) << c.what << " ch " << ch;
            EXPECT_LT(Power(track.pcm, track.channels, ch, 1000, c.rate), 0.001) << c.what << " ch " << ch;
        }
    }
}

TEST_F(MovieFfmpeg, AMovieWithAPictureAndTwoSoundTracksPlaysTheFirstThroughTheMixer)
{
    const std::string path = dir_.file("show.mkv");
    std::string why;
    // Both tracks share codec, rate and channel count, so only the tone, 440 against 1000 Hz,
    // tells which one is heard.
    ASSERT_TRUE(MakeMovie(
        path,
        {"matroska",
         true,
         {{"flac", 44100, 2, Sine(440, 22050, 2, 44100)}, {"flac", 44100, 2, Sine(1000, 22050, 2, 44100)}}},
        &why))
        << why;
    CStreamSound* s = NewStream();
    // open_movie_file returns 1 on success and 0 on failure. StreamCount counts opened streams,
    // not stream objects: it is 1 here, while a stream whose open failed leaves it at 0.
    ASSERT_EQ(s->open_movie_file(path), 1) << s->GetError();
    EXPECT_TRUE(s->GetError().empty());
    EXPECT_EQ(CStreamSound::StreamCount(), 1u);
    EXPECT_EQ(s->GetNativeRate(), 44100u);
    int32_t a = -1, format = -1, c = -1, d = -1;
    s->get_stream_info(&a, &format, &c, &d);
    EXPECT_EQ(format, DIG_F_STEREO_16);
    int32_t total = 0, current = -1;
    // 22050 frames at 44100 Hz make 500 ms.
    s->get_sample_ms_position(&total, &current);
    EXPECT_EQ(total, 500);
    s->resume_sample();
    std::vector<float> out;
    // The step of 1024 gives 22 turns and 22528 frames, enough to cover the 22050 of the movie.
    // Every turn updates the engine before it pumps.
    for (int done = 0; done < 22050; done += 1024)
    {
        engine_->UpdateAllSounds();
        auto part = Pump(1024);
        out.insert(out.end(), part.begin(), part.end());
    }
    EXPECT_GT(Goertzel(out, 0, 22050, 0, 440), 0.01);
    EXPECT_GT(Goertzel(out, 0, 22050, 1, 440), 0.01);
    EXPECT_LT(Goertzel(out, 0, 22050, 0, 1000), 0.001);
    // The data has been played by now; a few more turns of update and pump let the stream notice
    // its end and report done.
    for (int i = 0; i < 4; ++i)
    {
        engine_->UpdateAllSounds();
        Pump(1024);
    }
    EXPECT_EQ(s->get_sample_status(), static_cast<uint32_t>(SMP_DONE));
}

TEST_F(MovieFfmpeg, BrokenMoviesGiveAReasonAndNoSound)
{
    std::string why;
    const std::string good = dir_.file("good.mkv");
    ASSERT_TRUE(MakeMovie(good, {"matroska", true, {{"flac", 44100, 2, Sine(440, 44100, 2, 44100)}}}, &why))
        << why;
    const std::string mp4 = dir_.file("good.mp4");
    ASSERT_TRUE(MakeMovie(mp4, {"mp4", true, {{"aac", 44100, 2, Sine(440, 44100, 2, 44100)}}}, &why)) << why;
    // An empty track list makes a movie with a picture only.
    const std::string silent = dir_.file("silent.mkv");
    ASSERT_TRUE(MakeMovie(silent, {"matroska", true, {}}, &why)) << why;
    // Both files are read whole so that the cases below can cut pieces from them.
    const std::string mkv = ReadBytes(good), m4 = ReadBytes(mp4);
    // A WAVE claiming almost two billion frames a second (found by fuzzing: the converter would
    // ask for gigabytes of filter).
    const std::string wav = dir_.file("w.wav");
    ASSERT_TRUE(MakeMovie(wav, {"wav", false, {{"pcm_u8", 8000, 1, Sine(440, 400, 1, 8000)}}}, &why)) << why;
    std::string fast = ReadBytes(wav);
    // A plain WAVE header is 44 bytes long and keeps the sample rate in bytes 24 to 27, lowest
    // byte first. The four bytes written here make 0x72736940, or 1920166208 frames a second.
    ASSERT_GT(fast.size(), 44u);
    fast[24] = 0x40;
    fast[25] = 0x69;
    fast[26] = 0x73;
    fast[27] = 0x72;
    // Noise from a multiplication instead of a random generator: the bytes are the same in every
    // run, so a failure can be repeated.
    std::string noise(4096, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* reason; // part of the reason given
    };
    // The half Matroska file still begins with valid headers and some sound. It must be refused as
    // cut short, not played up to the cut.
    const Case cases[] = {
        {"empty file", "", "not a movie"},
        {"noise", noise, ""},
        {"text", "this is not a movie at all, only words", "not a movie"},
        {"a picture and no sound track", ReadBytes(silent), "no sound track"},
        {"matroska cut in half", mkv.substr(0, mkv.size() / 2), "cut short"},
        {"mp4 cut in half", m4.substr(0, m4.size() / 2), ""},
        {"matroska header only", mkv.substr(0, 64), ""},
        {"a rate no sound has", fast, "more than any sound has"},
    };
    // One stream goes through all the bad files, so a failed open must leave it fit for the next
    // one, up to the good movie at the end.
    CStreamSound* s = NewStream();
    for (const Case& c : cases)
    {
        const std::string path = dir_.file("bad");
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        EXPECT_EQ(s->open_movie_file(path), 0) << c.what;
        EXPECT_FALSE(s->GetError().empty()) << c.what;
        EXPECT_NE(s->GetError().find(c.reason), std::string::npos) << c.what << ": " << s->GetError();
        EXPECT_EQ(CStreamSound::StreamCount(), 0u) << c.what;
        // A failed open must not hold a mixer voice either.
        EXPECT_EQ(s->GetVoice(), nullptr) << c.what;
        // The same bytes in memory give the same answer.
        MovieSoundTrack track;
        EXPECT_FALSE(ReadMovieSoundTrackFromMemory(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                                   c.bytes.size(), &track, &why))
            << c.what;
    }
    // A folder named as a movie is not read.
    EXPECT_EQ(s->open_movie_file(dir_.path), 0);
    // After all that, a good movie still opens.
    EXPECT_EQ(s->open_movie_file(good), 1) << s->GetError();
}

TEST_F(MovieFfmpeg, AMovieInMemoryReadsLikeTheSameFile)
{
    const std::string path = dir_.file("m.mkv");
    std::string why;
    // 8000 frames at 32 kHz are a quarter of a second, in mono.
    ASSERT_TRUE(MakeMovie(path, {"matroska", true, {{"flac", 32000, 1, Sine(500, 8000, 1, 32000)}}}, &why))
        << why;
    const std::string bytes = ReadBytes(path);
    MovieSoundTrack from_file, from_memory;
    ASSERT_TRUE(ReadMovieSoundTrack(path, &from_file, &why)) << why;
    ASSERT_TRUE(ReadMovieSoundTrackFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              bytes.size(), &from_memory, &why))
        << why;
    // The two readers are separate entry points, so every sample and the rate are compared between
    // them. The channel count is checked against the 1 that was written.
    EXPECT_EQ(from_file.pcm, from_memory.pcm);
    EXPECT_EQ(from_file.rate_fixed, from_memory.rate_fixed);
    EXPECT_EQ(from_file.channels, 1);
}

} // namespace
