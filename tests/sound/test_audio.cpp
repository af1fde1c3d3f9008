// The sound manager: definitions, cached sounds, handles, global stop/resume/terminate and
// volume, voice exhaustion, and broken Ogg files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "SoundTestEnv.h"
#include "engine/FileSys.h"
#include "engine/GuiLog.h"
#include "sound/Audio.h"
#include "sound/SoundEngine.h"
#include "sound/SoundObject.h"

using namespace sndtest;

namespace
{

// Plays generated Ogg files through the sound manager on a hand-pumped device and checks states,
// voices, samples and open descriptors. The fixture writes the files, maps labels to them, and
// loads these definitions; a test then starts sounds by name, pumps audio, and lets RefreshBuffers
// move each sound on. A sound that ends is marked finished by one refresh and released by the
// next, which is why many tests refresh twice. Tests refer to the entries by position, so a new
// one belongs at the end.
const char* kDefs = "<sounds>\n"
                    "  <sound name=\"TONE\" source_file=\"OGG_TONE\"/>\n"
                    "  <sound name=\"TONE\" source_file=\"OGG_OTHER\"/>\n"
                    "  <stream name=\"MUSIC\" source_file=\"OGG_LONG\"/>\n"
                    "  <effect name=\"ODD\" source_file=\"OGG_TONE\"/>\n"
                    "  <sound name=\"BROKEN\" source_file=\"OGG_BROKEN\"/>\n"
                    "  <stream name=\"BROKEN_STREAM\" source_file=\"OGG_BROKEN\"/>\n"
                    "  <sound name=\"TRUNCATED\" source_file=\"OGG_TRUNC\"/>\n"
                    "  <sound name=\"NOFILE\" source_file=\"OGG_MISSING\"/>\n"
                    "  <sound name=\"NOLABEL\" source_file=\"NO_SUCH_LABEL\"/>\n"
                    "  <sound source_file=\"OGG_TONE\"/>\n"
                    "</sounds>\n";

class SoundManager : public ::testing::Test
{
  protected:
    // The order matters: the device factory is set before any sound can build the mixer, and the
    // files and their labels exist before Init reads the definitions.
    void SetUp() override
    {
        UseManualDevice();
        // 4410 frames at 44100 are 0.1 s, the length that the pump sizes in the tests are chosen
        // around.
        ASSERT_TRUE(WriteTone(dir.file("tone.ogg"), 440, 4410, 1, 44100));
        ASSERT_TRUE(WriteTone(dir.file("other.ogg"), 880, 4410, 1, 44100));
        ASSERT_TRUE(WriteTone(dir.file("long.ogg"), 330, 44100 * 3, 2, 44100));
        ASSERT_TRUE(WriteBytes(dir.file("broken.ogg"), "OggS this is not a vorbis stream at all"));
        // Noise makes a file of many pages; half of it is a file cut off in the middle of one.
        std::vector<float> noise(44100 * 4 * 2);
        uint32_t x = 1;
        // The unsigned product wraps on overflow, and the fixed seed gives the same noise in each
        // run. Dropping 8 bits leaves 24, so the value lies from -0.5 up to but not including 0.5.
        // The first x, 1015568748, gives about -0.264.
        for (float& v : noise)
            v = static_cast<float>((x = x * 1664525u + 1013904223u) >> 8) / 16777216.0f - 0.5f;
        ASSERT_TRUE(WriteOgg(dir.file("noise.ogg"), noise, 2, 44100));
        std::string whole = ReadBytes(dir.file("noise.ogg"));
        ASSERT_TRUE(WriteBytes(dir.file("trunc.ogg"), whole.substr(0, whole.size() / 2 + 77)));
        ASSERT_TRUE(WriteBytes(dir.file("sounds.xml"), kDefs));
        // OGG_MISSING has a label but its file is never written, while NO_SUCH_LABEL from the
        // definitions is not listed at all. That gives two different ways for a file to be absent.
        ASSERT_TRUE(InitFiles({{"AUDIO", dir.file("sounds.xml")},
                               {"OGG_TONE", dir.file("tone.ogg")},
                               {"OGG_OTHER", dir.file("other.ogg")},
                               {"OGG_LONG", dir.file("long.ogg")},
                               {"OGG_BROKEN", dir.file("broken.ogg")},
                               {"OGG_TRUNC", dir.file("trunc.ogg")},
                               {"OGG_MISSING", dir.file("missing.ogg")}}));
        ASSERT_TRUE(AUDIO.Init(nullptr)) << AUDIO.GetError();
        // One frame of 1/60 s matches the default of Frame below: 44100 / 60 = 735.
        AUDIO.SetFixedFrameTime(1.0f / 60.0f);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of use: the manager's sounds hold voices of the mixer,
        // so they go before it. The folder goes last, with the fixture object.
        AUDIO.Release();
        EndMixer();
        FILESYS.Release();
    }
    // Runs frames of audio and one manager refresh.
    void Frame(int frames = 735)
    {
        Pump(frames);
        AUDIO.RefreshBuffers();
    }
    TempDir dir;
};

TEST_F(SoundManager, DefinitionsKeepKindsAndOrderAndTheFirstNameWins)
{
    const auto& defs = AUDIO.GetDefinitions();
    // All ten entries are kept, including the repeated name, the unknown tag and the one without a
    // name, so positions match the text above.
    ASSERT_EQ(defs.size(), 10u);
    EXPECT_EQ(defs[0].kind, SOUND_KIND_SOUND);
    EXPECT_EQ(defs[2].kind, SOUND_KIND_STREAM);
    EXPECT_EQ(defs[3].kind, SOUND_KIND_NONE);
    EXPECT_EQ(defs[9].name, nullptr);
    // Comparing addresses shows that the lookup finds the first TONE, not the second one with the
    // other file.
    EXPECT_EQ(AUDIO.FindSourceSound("TONE"), &defs[0]);
    EXPECT_STREQ(AUDIO.FindSourceSound("TONE")->source_file, "OGG_TONE");
    EXPECT_EQ(AUDIO.GetLiveSounds().size(), 0u); // nothing opened or decoded at start-up
    EXPECT_EQ(defs[0].pcm, nullptr);
}

TEST_F(SoundManager, UnknownNamesAndKindZeroPlayNothing)
{
    // Names are case-sensitive: TONE exists, tone does not.
    EXPECT_EQ(AUDIO.PlaySoundA("tone", 1.0f, 0), nullptr);
    EXPECT_STREQ(AUDIO.GetError(), "Source Sound <tone> not found");
    // ODD is found, but its tag is neither sound nor stream, so there is no way to play it.
    EXPECT_EQ(AUDIO.PlaySoundA("ODD", 1.0f, 0), nullptr);
    // The cast gives the null the type of a name, so it is the call by name that is tested.
    EXPECT_EQ(AUDIO.PlaySoundA(static_cast<const char*>(nullptr), 1.0f, 0), nullptr);
    EXPECT_EQ(AUDIO.FindSourceSound(nullptr), nullptr);
    EXPECT_TRUE(AUDIO.GetLiveSounds().empty());
}

TEST_F(SoundManager, CachedSoundPlaysItsSamplesFinishesAndItsHandleDies)
{
    sound* s = AUDIO.PlaySoundA("TONE", 1.0f, 0);
    ASSERT_NE(s, nullptr);
    const source_sound* def = AUDIO.FindSourceSound("TONE");
    ASSERT_NE(def->pcm, nullptr);
    // The size is in bytes: 4410 mono samples of 2 bytes each, 8820.
    EXPECT_EQ(def->pcm_size, 4410u * 2);
    EXPECT_EQ(def->format, 1);
    EXPECT_EQ(def->rate, 44100);
    // 500 frames more than the sound has, so that the silence after its end can be checked too.
    auto out = Pump(4410 + 500);
    // The decoded samples come out as they are, at full level on both channels.
    for (int i = 0; i < 4410; i += 97)
    {
        // The file is mono, so the same sample is expected left and right. A sample of 16384 must
        // come out as 0.5.
        ASSERT_FLOAT_EQ(out[static_cast<size_t>(2 * i)], def->pcm[i] / 32768.0f) << i;
        ASSERT_FLOAT_EQ(out[static_cast<size_t>(2 * i + 1)], def->pcm[i] / 32768.0f) << i;
    }
    // The tone was written at amplitude 0.5; the margin down to 0.4 allows for the losses of
    // Vorbis.
    EXPECT_GT(Goertzel(out, 0, 4410, 0, 440.0), 0.4);
    EXPECT_EQ(PeakOf(out, 4410, 500), 0.0f);
    // ValidateSound clears the pointer it is given once the sound is dead, so it gets this copy
    // and s keeps the old address for the checks below.
    sound* h = s;
    AUDIO.RefreshBuffers(); // runs it: finished
    EXPECT_EQ(s->state, static_cast<unsigned>(SOUND_STATE_FINISHED));
    EXPECT_TRUE(AUDIO.ValidateSound(h));
    AUDIO.RefreshBuffers(); // releases it
    EXPECT_FALSE(AUDIO.ValidateSound(h));
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(s->voice, nullptr);
    // A second play decodes nothing again and shares the PCM; the old address is never reused.
    const short* pcm = def->pcm;
    sound* again = AUDIO.PlaySoundA("TONE", 1.0f, 0);
    EXPECT_EQ(def->pcm, pcm);
    // Were the address used again, an old handle to the finished sound would seem valid and
    // control the new one.
    EXPECT_NE(again, s);
}

TEST_F(SoundManager, LoopingCachedSoundRunsUntilTerminated)
{
    sound* s = AUDIO.PlaySoundA("TONE", 1.0f, 1);
    // Twenty times the length of the tone, so a sound that did not loop would have finished long
    // before.
    for (int i = 0; i < 20; ++i)
        Frame(4410);
    EXPECT_EQ(s->state, static_cast<unsigned>(SOUND_STATE_LOOP));
    AUDIO.TerminateExistingSounds();
    // Pumped before any refresh, so the silence must come from the terminate call itself.
    auto out = Pump(1000);
    EXPECT_EQ(PeakOf(out, 0, 1000), 0.0f); // silent at once
    AUDIO.RefreshBuffers();
    EXPECT_TRUE(AUDIO.GetLiveSounds().empty());
}

TEST_F(SoundManager, StopsNestAndResumesUnwind)
{
    sound* s = AUDIO.PlaySoundA("TONE", 1.0f, 1);
    Frame();
    AUDIO.StopExistingSounds();
    AUDIO.StopExistingSounds();
    // Two stops leave the count at 3. One resume is not enough to start the voice again; the
    // second is.
    EXPECT_EQ(s->pause, 3u);
    AUDIO.ResumeExistingSounds();
    EXPECT_EQ(s->voice->get_sample_status(), static_cast<uint32_t>(SMP_STOPPED));
    EXPECT_EQ(PeakOf(Pump(1000), 0, 1000), 0.0f);
    // Refreshes while the voice is stopped, to show that the manager does not take a paused voice
    // for one that has run out.
    Frame();
    EXPECT_EQ(s->state, static_cast<unsigned>(SOUND_STATE_LOOP)); // a paused sound is not finished
    AUDIO.ResumeExistingSounds();
    EXPECT_EQ(s->voice->get_sample_status(), static_cast<uint32_t>(SMP_PLAYING));
    EXPECT_GT(PeakOf(Pump(1000), 0, 1000), 0.1f);
}

TEST_F(SoundManager, VolumeClampsAndVolumeToAllButOne)
{
    sound* a = AUDIO.PlaySoundA("TONE", 0.0f, 1);
    sound* b = AUDIO.PlaySoundA("TONE", 2.0f, 1);
    // The lower limit is a tiny positive volume, not 0, and the upper limit is 1.
    EXPECT_FLOAT_EQ(a->volume, 0.00001f);
    EXPECT_FLOAT_EQ(b->volume, 1.0f);
    // The second argument is the sound to leave alone.
    AUDIO.SetVolumeToExistingSounds(0.5f, b);
    EXPECT_FLOAT_EQ(a->volume, 0.5f);
    EXPECT_FLOAT_EQ(b->volume, 1.0f);
    // The new volume must reach the voice as well as the sound's own field.
    EXPECT_FLOAT_EQ(a->voice->get_sample_volume(), 0.5f);
}

TEST_F(SoundManager, ThirtyThirdSoundGetsNoVoiceAndFinishesAtOnce)
{
    // All of them loop, so none ends early and gives its voice back. The mixer has 32 voices;
    // sound 33 is still returned, but with a null voice.
    std::vector<sound*> all;
    for (int i = 0; i < 33; ++i)
        all.push_back(AUDIO.PlaySoundA("TONE", 1.0f, 1));
    for (int i = 0; i < 32; ++i)
        EXPECT_NE(all[static_cast<size_t>(i)]->voice, nullptr) << i;
    EXPECT_EQ(all[32]->voice, nullptr);
    Frame();
    EXPECT_EQ(all[32]->state, static_cast<unsigned>(SOUND_STATE_FINISHED));
    // The first frame marked the voiceless sound finished, this one releases it, and the 32 with
    // voices stay.
    Frame();
    EXPECT_EQ(AUDIO.GetLiveSounds().size(), 32u);
}

// A device that opens but whose render never starts.
class DeadDevice : public pcm_out::ManualDevice
{
  public:
    // Refuses the start and drops the callback, so no audio is ever requested through it.
    bool start(pcm_out::RenderFn, void*) override { return false; }
};

// Global because the log sink below is a lambda without captures, which could not reach a local
// list.
std::vector<std::string> g_mixer_log; // engine log lines of the test below

TEST_F(SoundManager, ADeviceThatDoesNotStartGivesNoMixerAndSoundsFinishAtOnce)
{
    // Makes the next sound build a new mixer, which then asks the factory set below for its
    // device.
    RearmSoundEngine();
    pcm_out::set_device_factory([]() -> std::unique_ptr<pcm_out::Device>
                                { return std::make_unique<DeadDevice>(); });
    g_mixer_log.clear();
    SetEngineLogSink([](const char* m) { g_mixer_log.push_back(m); });
    sound* s = nullptr;
    EXPECT_NO_THROW(s = AUDIO.PlaySoundA("TONE", 1.0f, 0));
    // Removed before the checks, so that a failed ASSERT, which leaves the test at once, cannot
    // leave the sink installed for later tests.
    SetEngineLogSink(nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->voice, nullptr);
    EXPECT_EQ(GetSoundEngineIfBuilt(), nullptr);
    ASSERT_EQ(g_mixer_log.size(), 1u);
    // rfind from position 0 tests for a prefix, so the reason after the colon may vary.
    EXPECT_EQ(g_mixer_log[0].rfind("Sound mixer not available: ", 0), 0u) << g_mixer_log[0];
    // No audio is pumped here: a sound without a voice finishes on refreshes alone.
    AUDIO.RefreshBuffers();
    EXPECT_EQ(s->state, static_cast<unsigned>(SOUND_STATE_FINISHED));
    AUDIO.RefreshBuffers();
    EXPECT_TRUE(AUDIO.GetLiveSounds().empty());
    // The next request builds the mixer again, here on a device that works.
    UseManualDevice();
    sound* t = AUDIO.PlaySoundA("TONE", 1.0f, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->voice, nullptr);
}

TEST_F(SoundManager, UnpairedStopsFollowedByTerminateKeepLiveListAndVoicesBounded)
{
    // The game's pattern at result popups: every sound is stopped, then terminated.
    for (int round = 0; round < 200; ++round)
    {
        // Every third round plays the stream and odd rounds loop, so six rounds cover both kinds
        // with and without looping.
        sound* s = AUDIO.PlaySoundA(round % 3 ? "TONE" : "MUSIC", 1.0f, round % 2);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->voice, nullptr) << "round " << round;
        Frame();
        AUDIO.StopExistingSounds();
        AUDIO.TerminateExistingSounds();
        Frame();
        // One sound may still be waiting for its release, but the list must not grow from round to
        // round.
        ASSERT_LE(AUDIO.GetLiveSounds().size(), 1u);
    }
    EXPECT_TRUE(AUDIO.GetLiveSounds().empty());
}

TEST_F(SoundManager, StopsThatNoResumeFollowsHoldTheirVoicesUntilNoneIsLeft)
{
    // Why the game terminates after its unpaired stops: a stopped sound never finishes.
    for (int i = 0; i < 32; ++i)
    {
        ASSERT_NE(AUDIO.PlaySoundA("TONE", 1.0f, 0)->voice, nullptr);
        AUDIO.StopExistingSounds();
        // 8000 frames are more than the 4410 of the tone, so the sound would have finished had it
        // not been stopped.
        Frame(8000);
    }
    EXPECT_EQ(AUDIO.GetLiveSounds().size(), 32u);
    EXPECT_EQ(AUDIO.PlaySoundA("TONE", 1.0f, 0)->voice, nullptr); // every new sound is silent
    AUDIO.TerminateExistingSounds();
    // The last sound was stopped just once, so this single resume would start it again if it had
    // not been terminated.
    AUDIO.ResumeExistingSounds(); // a terminated sound does not start again
    EXPECT_EQ(PeakOf(Pump(1000), 0, 1000), 0.0f);
    AUDIO.RefreshBuffers();
    EXPECT_TRUE(AUDIO.GetLiveSounds().empty());
    // A voice is free again, so the terminated sounds have given theirs back.
    EXPECT_NE(AUDIO.PlaySoundA("TONE", 1.0f, 0)->voice, nullptr);
}

TEST_F(SoundManager, BrokenFilesAreSilentFinishAndLeakNoDescriptor)
{
    int fds = CountOpenFds();
    for (int i = 0; i < 2000; ++i)
    {
        // Four kinds of failure in turn: bad data as a cached sound, bad data as a stream, a label
        // without a file, and an unknown label. The second and fourth also ask for looping, which
        // must not keep them alive.
        const char* name = i % 4 == 0   ? "BROKEN"
                           : i % 4 == 1 ? "BROKEN_STREAM"
                           : i % 4 == 2 ? "NOFILE"
                                        : "NOLABEL";
        sound* s = AUDIO.PlaySoundA(name, 1.0f, i % 2);
        ASSERT_NE(s, nullptr);
        // Two short frames: the first finishes the sound, the second releases it.
        Frame(64);
        Frame(64);
        ASSERT_TRUE(AUDIO.GetLiveSounds().empty()) << name;
    }
    // After 2000 plays, even one of the four kinds leaking a descriptor each time would add 500.
    EXPECT_EQ(CountOpenFds(), fds);
    EXPECT_TRUE(AUDIO.FindSourceSound("BROKEN")->load_failed);
}

TEST_F(SoundManager, TruncatedFileDecodesWhatIsThereAndFinishes)
{
    int fds = CountOpenFds();
    sound* s = AUDIO.PlaySoundA("TRUNCATED", 1.0f, 0);
    ASSERT_NE(s, nullptr);
    const source_sound* def = AUDIO.FindSourceSound("TRUNCATED");
    // About half of four seconds of stereo.
    EXPECT_GT(def->pcm_size, 44100u * 4 * 4 / 4);
    EXPECT_LT(def->pcm_size, 44100u * 4 * 4);
    // Each turn plays 0.1 s, so the limit is 20 s of sound. A sound that never ends fails the
    // check below instead of hanging the test.
    for (int i = 0; i < 200 && !AUDIO.GetLiveSounds().empty(); ++i)
        Frame(4410);
    EXPECT_TRUE(AUDIO.GetLiveSounds().empty());
    EXPECT_EQ(CountOpenFds(), fds);
}

TEST(SoundManagerFiles, OversizedAndManyChannelFilesAreRefusedWithoutLeaks)
{
    // There is no fixture here, so the test sets up the device itself and releases everything at
    // its end.
    UseManualDevice();
    TempDir dir;
    // Ten minutes and a second of 8 kHz sound: too long to decode whole at the file's own rate.
    ASSERT_TRUE(WriteOgg(dir.file("long.ogg"), std::vector<float>(601 * 8000, 0.0f), 1, 8000));
    // And 0.1 s of three- and six-channel sound, which the mixer cannot play (sox writes them: our
    // encoder makes mono and stereo only).
    for (const char* f : {"three", "six"})
    {
        std::string cmd = std::string("sox -n -r 44100 -c ") + (f[0] == 't' ? "3 " : "6 ") + dir.file(f) +
                          ".ogg synth 0.1 sine 440 2>/dev/null";
        // Needs sox on the machine; without it the command returns an error and the test stops
        // here.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    // THREE is a cached sound and SIX a stream, so the channel limit is tested on both ways of
    // playing.
    ASSERT_TRUE(WriteBytes(
        dir.file("sounds.xml"),
        "<s><sound name=\"LONG\" source_file=\"LONG\"/>"
        "<sound name=\"THREE\" source_file=\"THREE\"/><stream name=\"SIX\" source_file=\"SIX\"/></s>"));
    ASSERT_TRUE(InitFiles({{"AUDIO", dir.file("sounds.xml")},
                           {"LONG", dir.file("long.ogg")},
                           {"THREE", dir.file("three.ogg")},
                           {"SIX", dir.file("six.ogg")}}));
    ASSERT_TRUE(AUDIO.Init(nullptr)) << AUDIO.GetError();
    int fds = CountOpenFds();
    for (const char* name : {"LONG", "THREE", "SIX"})
    {
        sound* s = AUDIO.PlaySoundA(name, 1.0f, 0);
        ASSERT_NE(s, nullptr) << name;
        const source_sound* def = AUDIO.FindSourceSound(name);
        EXPECT_EQ(def->pcm, nullptr) << name;
        // Silent, and finished at its first frame.
        EXPECT_EQ(PeakOf(Pump(2000), 0, 2000), 0.0f) << name;
        AUDIO.RefreshBuffers();
        AUDIO.RefreshBuffers();
        EXPECT_TRUE(AUDIO.GetLiveSounds().empty()) << name;
        EXPECT_EQ(CountOpenFds(), fds) << name;
    }
    EXPECT_TRUE(AUDIO.FindSourceSound("LONG")->load_failed);
    EXPECT_TRUE(AUDIO.FindSourceSound("THREE")->load_failed);
    AUDIO.Release();
    EndMixer();
    FILESYS.Release();
}

TEST(SoundManagerInit, MissingLabelAndParseErrors)
{
    TempDir dir;
    ASSERT_TRUE(InitFiles({{"OTHER", dir.file("x.xml")}}));
    // An object of its own, apart from AUDIO, used for three failed loads in a row; each must
    // replace the error text of the one before.
    audio a;
    EXPECT_FALSE(a.Init(nullptr));
    EXPECT_STREQ(a.GetError(), "File <AUDIO> not found");
    ASSERT_TRUE(WriteBytes(dir.file("bad.xml"), "<sounds>\n  <sound name=\"A\">\n</sounds>\n"));
    ASSERT_TRUE(InitFiles({{"AUDIO", dir.file("bad.xml")}}));
    EXPECT_FALSE(a.Init(nullptr));
    // The row and the column are those the parser reports, counted from 1.
    EXPECT_EQ(std::strncmp(a.GetError(), "AUDIO: (3,", 10), 0) << a.GetError();
    // This time the label exists but its file does not, unlike the first case, where the label
    // itself was absent.
    ASSERT_TRUE(InitFiles({{"AUDIO", dir.file("none.xml")}}));
    EXPECT_FALSE(a.Init(nullptr));
    EXPECT_NE(std::strstr(a.GetError(), "not found"), nullptr) << a.GetError();
    FILESYS.Release();
}

} // namespace
