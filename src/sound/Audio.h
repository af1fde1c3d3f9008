// The sound manager and its sounds: named definitions read from the "AUDIO" file, played as
// whole decoded samples or as Ogg Vorbis streams on the mixer's voices.
#pragma once

#include <vector>
#include <deque>
#include <memory>

#include <vorbis/vorbisfile.h>

#include "platform/Win32.h"

class CSoundObject;
struct FileHandle;

// Definition kinds, in the order of SoundTypesStr (+1).
enum
{
    SOUND_KIND_NONE = 0,   // neither: never plays
    SOUND_KIND_STREAM = 1, // decoded while playing
    SOUND_KIND_SOUND = 2,  // decoded whole at its first play
};

// Sound states.
enum
{
    SOUND_STATE_ONCE = 0,     // playing once
    SOUND_STATE_LOOP = 1,     // looping
    SOUND_STATE_FADING = 2,   // fading out
    SOUND_STATE_FINISHED = 3, // finished
};

// Definition element names: "stream" (kind 1), "sound" (kind 2).
extern const char* SoundTypesStr[2];

// libvorbisfile's file callbacks over the engine's file system (data source: FileHandle*).
extern ov_callbacks ov_callbacks_funcs;

// One sound definition: name, source file label and, once decoded, its PCM.
class source_sound
{
  public:
    source_sound() = default;
    ~source_sound();
    source_sound(const source_sound&) = delete;
    source_sound& operator=(const source_sound&) = delete;

    // Decodes the source file whole into 16-bit PCM; 0 on success, negative on failure.
    // A definition that failed once is not decoded again.
    int Load();

    int kind = SOUND_KIND_NONE;  // 1 stream, 2 sound, 0 neither
    char* name = nullptr;        // play name (owned)
    char* source_file = nullptr; // file label of the start-up file (owned)
    short* pcm = nullptr;        // decoded samples, interleaved for stereo (owned)
    unsigned pcm_size = 0;       // bytes of pcm
    int format = 0;              // 1 mono 16-bit, 3 stereo 16-bit
    int rate = 0;                // frames per second
    bool load_failed = false;    // decoding failed: stays silent until released
};

// One playing instance of a definition; owns one mixer voice.
class sound
{
  public:
    sound();
    virtual ~sound();
    sound(const sound&) = delete;
    sound& operator=(const sound&) = delete;

    // Gets a voice and prepares it (and, for streams, opens the decoder).
    virtual int Load() { return 0; }
    // Gives the voice back and frees the payload.
    virtual void Release() {}
    // Once per frame while not finished.
    virtual void Run() {}
    // Starts playback: mode 0 once, 1 loop; 1 when it started.
    virtual int Play(unsigned mode)
    {
        (void)mode;
        return 0;
    }
    // Pauses (nests).
    virtual void Stop() {}
    // Undoes one Stop; the outermost one restarts the voice.
    virtual void Resume() {}
    // Ends the sound: silent at once, released at the next refresh.
    virtual void Terminate();
    // Starts a one-second fade-out (streams).
    virtual void FadeOut();
    // Clamps the volume to 0.00001..1 and passes it to the voice.
    void SetVolume(float v);

    source_sound* definition = nullptr; // not owned
    OggVorbis_File decoder;             // streams only
    bool decoder_open = false;          // decoder holds an open file
    CSoundObject* voice = nullptr;      // null when none could be had
    unsigned state = SOUND_STATE_ONCE;  // 0..3
    float volume = 1.0f;                // 0.00001..1
    unsigned pause = 0;                 // nested pause bits (0, 1, 3, 7, ...)

  protected:
    // Shared Stop/Resume.
    void StopCommon();
    void ResumeCommon();
};

// A sound that plays its definition's whole PCM from memory.
class cached_sound : public sound
{
  public:
    int Load() override;
    void Release() override;
    void Run() override;
    int Play(unsigned mode) override;
    void Stop() override { StopCommon(); }
    void Resume() override { ResumeCommon(); }
};

// A sound decoded piece by piece into four queued two-second buffers.
class stream_sound : public sound
{
  public:
    stream_sound();
    ~stream_sound() override;
    int Load() override;
    void Release() override;
    void Run() override;
    int Play(unsigned mode) override;
    void Stop() override { StopCommon(); }
    void Resume() override { ResumeCommon(); }
    // Fills one buffer from the decoder; 1 when it was filled without a decoding error.
    int ReadToBuffer(char* buffer, unsigned size);

    unsigned buffer_size = 0;                                // bytes per buffer (two seconds)
    unsigned long long played = 0;                           // bytes the voice has consumed
    unsigned long long delivered = 0;                        // bytes handed to the voice
    unsigned long long end = 0;                              // total bytes at which the data ends
    bool end_known = false;                                  // end has been recorded
    char* buffers[4] = {nullptr, nullptr, nullptr, nullptr}; // one per queue slot
    int channels = 0;                                        // of the decoded stream
    int rate = 0;                                            // of the decoded stream

  private:
    // Frees the four buffers.
    void FreeBuffers();
    bool read_since_rewind_ = false; // a looping read produced bytes since its last rewind
};

// The sound manager.
class audio
{
  public:
    audio();
    ~audio();

    // Reads the sound definitions (label "AUDIO"); false with the error text set.
    bool Init(HWND window);
    // Plays the first definition of that name; null when there is none.
    sound* PlaySoundA(const char* name, float volume, unsigned mode);
    // Plays one definition; null for a definition of kind 0.
    sound* PlaySoundA(source_sound* definition, float volume, unsigned mode);
    // The first definition of that name, or null.
    source_sound* FindSourceSound(const char* name);
    // Once per frame: releases finished sounds and runs the others.
    void RefreshBuffers();
    // True when the handle is a live sound; otherwise nulls it.
    bool ValidateSound(sound*& handle);
    // Stop / Resume / Terminate on every live sound.
    void StopExistingSounds();
    void ResumeExistingSounds();
    void TerminateExistingSounds();
    // SetVolume on every live sound except one.
    void SetVolumeToExistingSounds(float volume, sound* except);
    // Releases every live sound and every definition.
    void Release();

    // Reason for the last failure.
    const char* GetError() const { return error; }
    // The live sounds, in start order.
    const std::vector<sound*>& GetLiveSounds() const { return live; }
    // The definitions, in document order.
    const std::deque<source_sound>& GetDefinitions() const { return definitions; }
    // The frame time fades use: the video module's, or the one a test fixed.
    float GetFrameTime() const;
    // Test seam: a fixed frame time (negative: measure it).
    void SetFixedFrameTime(float seconds) { fixed_frame_time = seconds; }

    char error[1024]; // reason for the last failure

  private:
    std::deque<source_sound> definitions;         // document order; addresses stay put
    std::vector<sound*> live;                     // live sounds, start order
    std::vector<std::unique_ptr<sound>> finished; // released shells, kept until exit
    HWND window = nullptr;                        // stored, not used
    float fixed_frame_time = -1.0f;               // test seam
};

// The one sound manager.
extern audio AUDIO;

// A free voice of the mixer (built at the first call), or null.
CSoundObject* GetNewSampleSound();
// End of the program: stops the output, joins the worker, frees the voices. Afterwards
// GetNewSampleSound returns null and never builds a new mixer.
void ReleaseSoundEngine();
