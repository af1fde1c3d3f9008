// Movie sound streams: a voice that plays the sound track of a movie file from the data folder.
// The movie's first sound track is decoded to 16-bit PCM and fed, a chunk at a time, into the
// four-slot queue of one 2D mixer voice; movie time counts the frames that voice has played.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sound/SoundObject.h"

// A movie's sound track: its media's sample description and its 16-bit PCM frames.
struct MovieSoundTrack
{
    uint32_t rate_fixed = 0;  // sample rate, 16.16 fixed point (0: no sample description)
    int32_t bits = 16;        // bits per sample
    int32_t channels = 1;     // 1 or 2
    std::vector<int16_t> pcm; // interleaved frames
    // Frames in the track.
    uint32_t frames() const
    {
        return channels > 0 ? static_cast<uint32_t>(pcm.size() / static_cast<size_t>(channels)) : 0;
    }
};

// An open movie: its time scale, its sound track and where playback stands.
struct MovieHandle
{
    uint32_t time_scale = 0; // movie time units per second (the track's rate)
    MovieSoundTrack track;   // the sound track ("ears")
    bool active = false;     // made active (prerolled)
    bool running = false;    // started, not stopped
    uint32_t start_time = 0; // movie time the voice's queue started from
    uint32_t fed_time = 0;   // movie time fed into the voice's queue so far
};

// Reads the first sound track of a movie file as 16-bit frames, mono or stereo (more channels are
// mixed down to two); false with a reason when the file holds no whole, playable one. Any container
// and codec the FFmpeg libraries open will do, RIFF WAVE included.
bool ReadMovieSoundTrack(const std::string& path, MovieSoundTrack* track, std::string* why);
// The same for a movie held in memory.
bool ReadMovieSoundTrackFromMemory(const unsigned char* data, size_t size, MovieSoundTrack* track,
                                   std::string* why);

// A voice of sound type 2 playing a movie's sound track through a mixer voice.
class CStreamSound : public CSoundObject
{
  public:
    explicit CStreamSound(CSoundEngine& engine);
    ~CStreamSound() override;

    // Opens the movie `name` of the data folder; 1 on success, 0 (nothing listed) otherwise.
    int32_t open_stream(const char* name) override;
    // Opens the movie at a file path; 1 on success, 0 otherwise (the data-folder step of open_stream).
    int32_t open_movie_file(const std::string& path);
    // Stops and disposes of the movie and takes the stream off the list.
    void close_stream() override;
    // done or stopped -> playing; the movie runs at rate / native rate.
    void resume_sample() override;
    // playing -> stopped; the movie stops.
    void stop_sample() override;
    // playing -> done, position 0; the movie stops and goes back to its beginning.
    void end_sample() override;
    // Stores a new rate and, while playing, changes the movie's speed.
    void set_sample_playback_rate(int32_t rate) override;
    // Movie duration and movie time in milliseconds.
    void get_sample_ms_position(int32_t* total, int32_t* current) override;
    // Moves the movie to ms.
    void set_sample_ms_position(int32_t ms) override;
    // Track volume and balance from the volume and levels.
    void ChangedVolume() override;
    // Gives the voice back, then deletes the stream (the stream must not be used afterwards).
    void Release() override;

    // Gives every listed, playing stream time: feeds its voice and honours its loop count.
    static void UpdateAllStreams();
    // Streams listed now (tests).
    static size_t StreamCount();
    // The mixer is going: closes every stream made on it; they open nothing afterwards.
    static void DetachEngine(CSoundEngine* engine);

    // Track volume 0..256 and sound balance -128..128 last applied.
    int32_t GetTrackVolume();
    int32_t GetSoundBalance();
    // The native rate of the open movie's sound track (0 when none is open).
    uint32_t GetNativeRate();
    // The mixer voice that plays the track (null when no movie is open).
    CSoundObject* GetVoice();
    // Why the last open of a movie failed (empty after one that succeeded).
    std::string GetError();

  private:
    // Movie time now (frames the voice has played since the last restart), at most the duration.
    uint32_t MovieTime();
    // Restarts the voice's queue at movie time t (the movie's GoToTime).
    void GoToTime(uint32_t t);
    // Fills the voice's free queue slots from the track (the movie's task); true when done.
    bool MoviesTask();
    // Applies the movie speed (rate / native rate) to the voice.
    void ApplyRate();

    std::unique_ptr<MovieHandle> movie_; // the open movie (null: none)
    CSoundObject* voice_ = nullptr;      // the mixer voice playing the track
    uint32_t native_rate_ = 0;           // the track's own rate
    int32_t track_volume_ = 256;         // 0..256
    int32_t balance_ = 0;                // -128..128
    std::vector<int16_t> chunks_[4];     // one feeding buffer per queue slot
    bool detached_ = false;              // the mixer has ended: engine_ must not be used
    std::string error_;                  // why the last open failed

    static std::recursive_mutex s_list_mutex;     // guards the list
    static std::vector<CStreamSound*> sQTStreams; // every open stream, in opening order
    static std::vector<CStreamSound*> s_live;     // every stream object, open or not
};
