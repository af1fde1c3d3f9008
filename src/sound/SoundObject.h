// Mixer voices: one voice per mixer bus, playing either one buffer a given number of times or a
// queue of four buffers one after another.
#pragma once

#include <cstdint>
#include <mutex>

#include "sound/Resampler.h"

class CSoundEngine;

// Voice statuses.
enum
{
    SMP_DONE = 2,    // nothing to play (new, initialised or finished)
    SMP_PLAYING = 4, // playing
    SMP_STOPPED = 8, // stopped by stop_sample
};

// Voice formats (bytes per frame): 0 mono 8-bit (1), 1 mono 16-bit (2), 2 stereo 8-bit (2),
// 3 stereo 16-bit (4).
enum
{
    DIG_F_MONO_8 = 0,    // mono, 8-bit unsigned
    DIG_F_MONO_16 = 1,   // mono, 16-bit signed
    DIG_F_STEREO_8 = 2,  // stereo, 8-bit unsigned
    DIG_F_STEREO_16 = 3, // stereo, 16-bit signed
};

// Sample-info record read by set_sample_info.
struct AILSOUNDINFO
{
    int format = 0;                    // wave format tag
    const void* data_ptr = nullptr;    // first sample
    uint32_t data_len = 0;             // bytes
    uint32_t rate = 0;                 // frames per second
    int32_t bits = 0;                  // bits per sample
    int32_t channels = 0;              // channels
    uint32_t samples = 0;              // frames
    uint32_t block_size = 0;           // ADPCM block size
    const void* initial_ptr = nullptr; // start of the file data
};

// File callbacks of the (unused) file-reading path.
typedef uint32_t (*AIL_file_open_callback)(const char* name, uintptr_t* handle);
typedef void (*AIL_file_close_callback)(uintptr_t handle);
typedef int32_t (*AIL_file_seek_callback)(uintptr_t handle, int32_t offset, uint32_t type);
typedef uint32_t (*AIL_file_read_callback)(uintptr_t handle, void* buffer, uint32_t bytes);

// (bits, channels) -> voice format.
int GetMSSFormat(int bits, int channels);

// A linear-PCM stream description: what a voice's format converter is made from.
struct AudioStreamDescription
{
    double sample_rate = 0.0;        // frames per second
    uint32_t format_id = 0;          // 'lpcm' for linear PCM
    uint32_t format_flags = 0;       // kStreamFlag* bits
    uint32_t bytes_per_packet = 0;   // bytes of one packet
    uint32_t frames_per_packet = 0;  // 1 for linear PCM
    uint32_t bytes_per_frame = 0;    // bytes of one frame
    uint32_t channels_per_frame = 0; // channels
    uint32_t bits_per_channel = 0;   // bits of one sample
};

// Format id of linear PCM ('lpcm').
constexpr uint32_t kStreamFormatLinearPCM = 0x6C70636Du;
// Format flags of a stream description.
enum : uint32_t
{
    kStreamFlagIsFloat = 1u << 0,          // float samples
    kStreamFlagIsBigEndian = 1u << 1,      // big-endian samples
    kStreamFlagIsSignedInteger = 1u << 2,  // signed integer samples
    kStreamFlagIsPacked = 1u << 3,         // samples fill their bytes
    kStreamFlagIsAlignedHigh = 1u << 4,    // unpacked samples sit in the high bits
    kStreamFlagIsNonInterleaved = 1u << 5, // one buffer per channel
    kStreamFlagsAreAllClear = 1u << 31,    // marks a description whose flags are all clear
};

// A voice with a sample-library interface; CSampleSound binds it to a mixer bus.
class CSoundObject
{
  public:
    CSoundObject(CSoundEngine& engine, uint32_t bus);
    virtual ~CSoundObject();

    // Worker-thread service of a file-reading voice.
    virtual void TheadIdle() {}
    // playing -> stopped.
    virtual void stop_sample();
    // done or stopped -> playing.
    virtual void resume_sample();
    // playing -> done, position 0.
    virtual void end_sample();
    // Current length and position in milliseconds.
    virtual void get_sample_ms_position(int32_t* total, int32_t* current);
    // Moves to the byte offset of ms.
    virtual void set_sample_ms_position(int32_t ms);
    // Stores a new rate (frames per second).
    virtual void set_sample_playback_rate(int32_t rate);
    // Stores the 3D distances.
    virtual void set_3D_sample_distances(float max_dist, float min_dist);
    // Opens a file stream; 1 on success.
    virtual int32_t open_stream(const char* name);
    // Closes the file stream.
    virtual void close_stream() {}
    // Called when volume or levels change.
    virtual void ChangedVolume() {}
    // Called when format or rate change.
    virtual void ChangedFormat() {}
    // Called when the 3D position changes.
    virtual void Changed3DPosition() {}
    // Called when the 3D distances change.
    virtual void Changed3DDistances() {}

    // Resets the voice to a silent single-buffer voice.
    void init_sample();
    // Gives the voice back to the engine (a movie stream also deletes itself).
    virtual void Release();
    // Sets the format.
    void set_sample_type(int32_t format, uint32_t flags = 0);
    // Single buffer mode with one buffer.
    void set_sample_address(const void* data, uint32_t bytes);
    // Sets the volume (0..1).
    void set_sample_volume(float v);
    // The volume.
    float get_sample_volume();
    // Sets the left and right levels.
    void set_sample_volume_levels(float left, float right);
    // The left and right levels.
    void get_sample_volume_levels(float* left, float* right);
    // Volume and pan.
    void get_sample_volume_pan(float* volume, float* pan);
    // Reverb dry/wet levels (stored only).
    void set_sample_reverb_levels(float dry, float wet);
    // 3D effects level (stored only).
    void set_3D_sample_effects_level(float wet);
    // Byte position in the current slot.
    uint32_t get_sample_position();
    // Sets the byte position (even for 16-bit formats).
    void set_sample_position(uint32_t bytes);
    // Bytes -> milliseconds.
    uint32_t ConvertPositionFromByteToTime(uint32_t bytes);
    // Milliseconds -> bytes.
    uint32_t ConvertPositionFromTimeToByte(uint32_t ms);
    // The rate.
    int32_t get_sample_playback_rate();
    // 0 endless, n plays.
    void set_sample_loop_count(int32_t n);
    // The loop count.
    int32_t get_sample_loop_count();
    // The status.
    uint32_t get_sample_status();
    // The current length in bytes.
    uint32_t get_sample_length();
    // A free queue slot, or -1.
    int32_t sample_buffer_ready();
    // Queues one buffer in a free slot and resumes the voice.
    void load_sample_buffer(int32_t slot, const void* data, uint32_t bytes);
    // True when all four slots are empty.
    bool SampleBuffersEmpty();
    // Stores the 3D position (z negated).
    void set_3D_position(float x, float y, float z);
    // Reads the 3D position back.
    void get_3D_position(float* x, float* y, float* z);
    // ADPCM block size.
    void set_sample_adpcm_block_size(uint32_t n);
    // Sets format, buffer and rate from a sample-info record; returns 1.
    int32_t set_sample_info(const AILSOUNDINFO* info);
    // A new 2D voice with the same format, buffer and rate, or null.
    CSoundObject* Duplicate();
    // Stream information: 0, the format, 0, 0.
    int32_t get_stream_info(int32_t* a, int32_t* b, int32_t* c, int32_t* d);
    // Installs the file callbacks.
    static void set_file_callbacks(AIL_file_open_callback open, AIL_file_close_callback close,
                                   AIL_file_seek_callback seek, AIL_file_read_callback read);
    // The installed callbacks, or 0 when not set.
    static uint32_t file_open_callback(const char* name, uintptr_t* handle);
    static void file_close_callback(uintptr_t handle);
    static int32_t file_seek_callback(uintptr_t handle, int32_t offset, uint32_t type);
    static uint32_t file_read_callback(uintptr_t handle, void* buffer, uint32_t bytes);

    // Describes a voice format at a rate (every voice is described with two channels; a mono
    // voice as two non-interleaved channels reading the same samples).
    static void FormatToDescription(int32_t rate, int32_t format, AudioStreamDescription* description);
    // True when every field that is set in both descriptions matches (linear-PCM flags normalised).
    static bool IsEqualDescriptions(const AudioStreamDescription& a, const AudioStreamDescription& b);

    // Bytes consumed from the voice's buffers since init_sample (monotonic).
    uint64_t get_sample_bytes_consumed();
    uint32_t GetBusIndex() const { return bus_; }
    bool IsAvailable() const { return available_; }
    uint32_t GetSoundType() const { return type_; }
    bool Is3DSound() const { return type_ == 1; }
    const float* GetSoundPositionVector() const { return pos_; }
    const float* GetSoundFaceVector() const { return face_; }
    const float* GetSoundUpVector() const { return up_; }
    // Queue mode (true) or single-buffer mode.
    bool IsQueueMode() const { return queue_mode_; }
    // The current slot index.
    uint32_t GetCurrentSlot() const { return slot_; }

  protected:
    // Moves the voice through its data: the input side of the converter.
    // Gives up to frames_requested frames of the current slot; 'ztND' at the end of data.
    int32_t DoConvert(uint32_t frames_requested, const int16_t** data, uint32_t* frames_out);

    CSoundEngine& engine_;                                            // the mixer
    uint32_t bus_;                                                    // mixer input element
    bool available_ = true;                                           // may be handed out
    uint32_t type_ = 0;                                               // 0 2D, 1 3D, 2 movie stream
    bool queue_mode_ = false;                                         // four-slot queue instead of one buffer
    uint32_t slot_ = 0;                                               // current slot
    uint32_t bytes_per_frame_ = 1;                                    // from the format
    std::recursive_mutex mutex_;                                      // the voice mutex
    void* stream_buffers_[4] = {nullptr, nullptr, nullptr, nullptr};  // file-reading buffers
    uint32_t stream_buffer_size_ = 0;                                 // their size
    uint32_t status_ = SMP_DONE;                                      // 2, 4 or 8
    float volume_ = 1.0f;                                             // 0..1
    float left_ = 1.0f, right_ = 1.0f;                                // levels
    float pan_ = 0.5f;                                                // pan
    float dry_ = 1.0f, wet_ = 0.0f;                                   // reverb levels
    int32_t rate_ = 11025;                                            // frames per second
    int32_t loop_count_ = 1;                                          // 0 endless
    const void* slot_addr_[4] = {nullptr, nullptr, nullptr, nullptr}; // queued data
    uint32_t slot_size_[4] = {0, 0, 0, 0};                            // queued sizes in bytes
    uint32_t adpcm_block_ = 0;                                        // ADPCM block size
    int32_t format_ = 0;                                              // voice format
    uint32_t position_ = 0;                                           // byte offset in the current slot
    uint32_t length_ = 0;                                             // byte size of the first buffer given
    uint64_t consumed_ = 0; // bytes handed to the converter since init_sample
    float pos_[3] = {0, 0, 0}, face_[3] = {0, 0, 0}, up_[3] = {0, 0, 0}; // 3D vectors
    float max_dist_ = 0.0f, min_dist_ = 0.0f;                            // 3D distances

    static AIL_file_open_callback s_open; // file callbacks
    static AIL_file_close_callback s_close;
    static AIL_file_seek_callback s_seek;
    static AIL_file_read_callback s_read;
};

// A voice bound to one mixer bus: render callback, resampler and gain.
class CSampleSound : public CSoundObject
{
  public:
    CSampleSound(CSoundEngine& engine, uint32_t bus);
    ~CSampleSound() override;

    void stop_sample() override;
    void resume_sample() override;
    void end_sample() override;
    int32_t open_stream(const char* name) override;
    void close_stream() override;
    void ChangedVolume() override;
    void ChangedFormat() override;
    void Changed3DPosition() override;
    void Changed3DDistances() override;

    // Hands the voice out with these 3D settings; 0 on success.
    int32_t InitSample(uint32_t type, uint32_t spatialization, uint32_t flags, uint32_t doppler);
    // Mixer thread: removes the callback when removal is pending (render notification).
    void DoPreRender();
    // Mixer thread: adds this voice's next `frames` frames into the interleaved stereo mix.
    // Returns false when it rendered silence.
    bool DoRender(float* mix, int frames);
    // The bus gain in dB (-120 floor) and whether the voice is muted.
    float GetGainDB();
    bool IsMuted();
    // True while the render callback is installed.
    bool IsCallbackInstalled();

    // Sends the 3D attributes to the bus when the 3D position changed.
    void Update3DValues();
    // Azimuth and elevation (degrees) of the voice's position as the listener hears it; returns
    // the distance (the minimum distance at least, 10000 beyond the maximum).
    float Calculate3DAttributes(float* azimuth, float* elevation);
    // out = in / |in|; out is left unchanged when 1 / |in| is exactly 0.
    static void D3DXVec3NormalizeSafe(float* out, const float* in);
    // Extra per-channel gains applied after the bus gain (1, 1 unless a stream balances its voice).
    void SetChannelGains(float left, float right);
    // The bus's 3D parameters last sent: 0 azimuth, 1 elevation, 2 distance.
    float Get3DParameter(int index);
    // The bus's distance parameters last sent: reference and maximum distance, maximum attenuation.
    void Get3DBusDistances(float* reference, float* maximum, float* max_attenuation);
    // The left and right gains a 3D voice's position gives its mono signal (1, 1 for a 2D voice).
    void Get3DChannelGains(float* left, float* right);

  private:
    // Reconfigures the resampler after a format or rate change.
    void UpdateStreamFormat();
    // Resampler input: DoConvert.
    static int FillProc(void* ctx, const int16_t** data, int max_frames);
    // The description of a voice without a converter: every byte 0xFF.
    static AudioStreamDescription NoDescription();

    Resampler converter_;                                     // stands in for the format converter
    AudioStreamDescription converter_desc_ = NoDescription(); // what it was made from (all 0xFF: none)
    int converter_rate_ = -1;                                 // rate the converter was made for (-1 none)
    int converter_format_ = -1;                               // format it was made for
    bool callback_installed_ = false;                         // render callback on the bus
    bool removal_pending_ = false;                            // removal at the next render notification
    bool format_changed_ = true;                              // converter must be remade
    bool position_changed_ = false;                           // 3D position changed
    bool muted_ = false;                                      // gain not above 0
    float gain_db_ = 0.0f;                                    // bus gain in dB
    float gain_ = 1.0f;                                       // linear gain applied to the mix
    bool ended_ = false;                                      // DoConvert reported the end during a pull
    uint32_t spatialization_ = 5;           // the bus's spatialization (5 = stereo pass-through)
    uint32_t render_flags_ = 0;             // 3D rendering flags
    uint32_t doppler_ = 0;                  // Doppler setting
    float chan_l_ = 1.0f, chan_r_ = 1.0f;   // extra channel gains (stream balance)
    float param_[3] = {0, 0, 0};            // bus 3D parameters: azimuth, elevation, distance
    float bus_ref_ = 0.0f, bus_max_ = 0.0f; // bus distance parameters (set at construction)
    float bus_max_atten_ = 0.0f;            // bus maximum attenuation
    float pos_l_ = 1.0f, pos_r_ = 1.0f;     // 3D pan and distance gains per channel
};
