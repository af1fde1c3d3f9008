// Mixer voices: the sample-library interface (CSoundObject) and its mixer binding (CSampleSound).
#include "sound/SoundObject.h"

#include <cmath>
#include <cstring>

#include "sound/SoundEngine.h"

namespace
{

// Keeps the state of each voice and turns its sample data into sound on a mixer bus. CSoundObject
// holds the play status, byte position, loop count and four buffer slots, and its DoConvert hands
// out runs of frames from them. CSampleSound adds the converter, gain and 3D placement: setters
// mostly raise change flags, and DoRender applies these before it pulls frames through FillProc
// and adds them to the mix. Control calls and rendering share one recursive mutex per voice, so a
// method may call another while holding it.
constexpr int32_t kEndOfData = 0x7A744E44; // 'ztND': the voice has no more data for now
constexpr int kSlice = 256;                // frames resampled per pass

// Bytes per frame of a voice format.
uint32_t BytesPerFrame(int32_t format)
{
    // No format gives 0, not even an unknown one, so DoConvert can divide by the frame size.
    switch (format)
    {
    case DIG_F_MONO_8:
        return 1;
    case DIG_F_MONO_16:
        return 2;
    case DIG_F_STEREO_8:
        return 2;
    case DIG_F_STEREO_16:
        return 4;
    default:
        return 1;
    }
}

// True for the two formats this mixer plays (16-bit mono and stereo).
bool IsPlayableFormat(int32_t format)
{
    // Other formats are still consumed at their own pace by DoRender, but silently.
    return format == DIG_F_MONO_16 || format == DIG_F_STEREO_16;
}

} // namespace

int GetMSSFormat(int bits, int channels)
{
    // 16-bit stereo gives 1 + 2 = 3, and 8-bit mono gives 0. A depth other than 16 counts as
    // 8-bit, and a channel count other than 2 counts as mono. set_sample_info uses the result
    // directly as a DIG_F_ format.
    return (bits == 16 ? 1 : 0) + (channels == 2 ? 2 : 0);
}

// The four callbacks are shared by all voices. They start null, and the wrappers below then answer
// 0 or do nothing.
AIL_file_open_callback CSoundObject::s_open = nullptr;
AIL_file_close_callback CSoundObject::s_close = nullptr;
AIL_file_seek_callback CSoundObject::s_seek = nullptr;
AIL_file_read_callback CSoundObject::s_read = nullptr;

CSoundObject::CSoundObject(CSoundEngine& engine, uint32_t bus) : engine_(engine), bus_(bus)
{
    // Starting values only; set_3D_sample_distances replaces them for this voice.
    max_dist_ = engine.GetDefaultMaxDistance();
    min_dist_ = engine.GetDefaultReferenceDistance();
}

CSoundObject::~CSoundObject()
{
    for (auto& b : stream_buffers_)
    {
        delete[] static_cast<uint8_t*>(b);
        b = nullptr;
    }
}

void CSoundObject::stop_sample()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // position_ is kept, so resume_sample goes on from the same byte.
    if (status_ == SMP_PLAYING) status_ = SMP_STOPPED;
}

void CSoundObject::resume_sample()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (status_ == SMP_DONE || status_ == SMP_STOPPED) status_ = SMP_PLAYING;
}

void CSoundObject::end_sample()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (status_ == SMP_PLAYING)
    {
        // Unlike a stop, an end also rewinds. A voice that is already stopped is left as it is,
        // with its position.
        status_ = SMP_DONE;
        position_ = 0;
    }
}

void CSoundObject::get_sample_ms_position(int32_t* total, int32_t* current)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // For 16-bit mono at 22050 Hz, 44100 bytes are 22050 frames, or 1000 ms.
    if (total) *total = static_cast<int32_t>(ConvertPositionFromByteToTime(length_));
    if (current) *current = static_cast<int32_t>(ConvertPositionFromByteToTime(position_));
}

void CSoundObject::set_sample_ms_position(int32_t ms)
{
    // A negative time means the start. Going through set_sample_position also keeps the offset on
    // a whole 16-bit sample.
    set_sample_position(ConvertPositionFromTimeToByte(ms < 0 ? 0u : static_cast<uint32_t>(ms)));
}

void CSoundObject::set_sample_playback_rate(int32_t rate)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // An unchanged rate must not raise the format flag, as that would make the next update reset
    // the converter and drop its buffered input.
    if (rate != rate_)
    {
        rate_ = rate;
        ChangedFormat();
    }
}

void CSoundObject::set_3D_sample_distances(float max_dist, float min_dist)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (max_dist != max_dist_ || min_dist != min_dist_)
    {
        max_dist_ = max_dist;
        min_dist_ = min_dist;
        Changed3DDistances();
    }
}

int32_t CSoundObject::open_stream(const char*)
{
    return 0;
}

void CSoundObject::init_sample()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Stopping comes first, while the status still says playing; the fields below are then reset
    // with the lock held, so a render sees either the old voice or the new one.
    stop_sample();
    close_stream();
    status_ = SMP_DONE;
    slot_ = 0;
    set_sample_address(nullptr, 0);
    loop_count_ = 1;
    rate_ = 11025;
    format_ = 0;
    bytes_per_frame_ = BytesPerFrame(format_);
    volume_ = 1.0f;
    pan_ = 0.5f;
    position_ = 0;
    length_ = 0;
    consumed_ = 0;
    // rate_ and format_ were written directly, past the setters that would report a change, so the
    // change is raised here.
    ChangedFormat();
    if (Is3DSound()) Changed3DPosition();
    queue_mode_ = false;
    ChangedVolume();
}

void CSoundObject::Release()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    stop_sample();
    close_stream();
    // Each pointer is nulled after its delete, so the destructor or a second Release does not free
    // it again.
    for (auto& b : stream_buffers_)
    {
        delete[] static_cast<uint8_t*>(b);
        b = nullptr;
    }
    stream_buffer_size_ = 0;
    // Set last: from here on GetAvailableSampleBus may hand the voice to someone else.
    available_ = true;
}

void CSoundObject::set_sample_type(int32_t format, uint32_t)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (format != format_)
    {
        format_ = format;
        bytes_per_frame_ = BytesPerFrame(format);
        ChangedFormat();
    }
}

void CSoundObject::set_sample_address(const void* data, uint32_t bytes)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The data is kept by pointer, not copied, so the caller's memory must outlive its use by the
    // voice. The other three slots are emptied and queue mode ends, which makes loop_count_ count
    // again.
    slot_addr_[0] = data;
    slot_size_[0] = data ? bytes : 0;
    for (int i = 1; i < 4; ++i)
    {
        slot_addr_[i] = nullptr;
        slot_size_[i] = 0;
    }
    slot_ = 0;
    position_ = 0;
    length_ = slot_size_[0];
    queue_mode_ = false;
}

void CSoundObject::set_sample_volume(float v)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (v != volume_)
    {
        volume_ = v;
        ChangedVolume();
    }
}

float CSoundObject::get_sample_volume()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return volume_;
}

void CSoundObject::set_sample_volume_levels(float left, float right)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    bool mono = format_ == DIG_F_MONO_8 || format_ == DIG_F_MONO_16;
    if (mono)
    {
        // Mono levels are stored doubled, and the getter halves them again: 0.5 is stored as 1.0
        // and read back as 0.5. The clamp comes after the doubling, so a mono level of 0.8 becomes
        // 1.6, is cut to 1.0 and also reads back as 0.5.
        left *= 2.0f;
        right *= 2.0f;
    }
    auto clamp01 = [](float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); };
    left = clamp01(left);
    right = clamp01(right);
    if (left != left_ || right != right_)
    {
        left_ = left;
        right_ = right;
        ChangedVolume();
    }
}

void CSoundObject::get_sample_volume_levels(float* left, float* right)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    bool mono = format_ == DIG_F_MONO_8 || format_ == DIG_F_MONO_16;
    if (left) *left = mono ? left_ / 2.0f : left_;
    if (right) *right = mono ? right_ / 2.0f : right_;
}

void CSoundObject::get_sample_volume_pan(float* volume, float* pan)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (volume) *volume = volume_;
    if (pan) *pan = pan_;
}

void CSoundObject::set_sample_reverb_levels(float dry, float wet)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    dry_ = dry;
    wet_ = wet;
}

void CSoundObject::set_3D_sample_effects_level(float wet)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    wet_ = wet;
}

uint32_t CSoundObject::get_sample_position()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return position_;
}

void CSoundObject::set_sample_position(uint32_t bytes)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // An odd offset would split a 16-bit sample, so 1001 becomes 1000. An offset past the end is
    // accepted; DoConvert treats it as a finished slot.
    if (format_ == DIG_F_MONO_16 || format_ == DIG_F_STEREO_16) bytes &= ~1u;
    position_ = bytes;
}

uint32_t CSoundObject::ConvertPositionFromByteToTime(uint32_t bytes)
{
    if (bytes_per_frame_ == 0 || rate_ <= 0) return 0;
    float ms = static_cast<float>(bytes) / static_cast<float>(bytes_per_frame_) / static_cast<float>(rate_) *
               1000.0f;
    // The negated test also catches NaN. The limit below is the largest float under 2^32;
    // converting a larger float to uint32_t would be undefined.
    if (!(ms > 0.0f)) return 0;
    if (ms >= 4294967040.0f) return 0xFFFFFFFFu;
    return static_cast<uint32_t>(ms);
}

uint32_t CSoundObject::ConvertPositionFromTimeToByte(uint32_t ms)
{
    // The inverse of the conversion above: 500 ms of 16-bit mono at 22050 Hz is 0.5 * 22050 * 2 =
    // 22050 bytes. A negative rate gives a negative product and so returns 0.
    float b =
        static_cast<float>(ms) / 1000.0f * static_cast<float>(rate_) * static_cast<float>(bytes_per_frame_);
    if (!(b > 0.0f)) return 0;
    if (b >= 4294967040.0f) return 0xFFFFFFFFu;
    return static_cast<uint32_t>(b);
}

int32_t CSoundObject::get_sample_playback_rate()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return rate_;
}

void CSoundObject::set_sample_loop_count(int32_t n)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    loop_count_ = n;
}

int32_t CSoundObject::get_sample_loop_count()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return loop_count_;
}

uint32_t CSoundObject::get_sample_status()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return status_;
}

uint32_t CSoundObject::get_sample_length()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return length_;
}

uint64_t CSoundObject::get_sample_bytes_consumed()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return consumed_;
}

int32_t CSoundObject::sample_buffer_ready()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    queue_mode_ = true;
    // The search starts at the slot being played and wraps round, so buffers are filled in the
    // order DoConvert reads them. With slot 2 playing and slots 2 and 3 filled, the answer is 0 if
    // that slot is free; -1 means that the four slots are taken.
    for (uint32_t i = slot_; i < 4; ++i)
        if (!slot_addr_[i]) return static_cast<int32_t>(i);
    for (uint32_t i = 0; i < slot_; ++i)
        if (!slot_addr_[i]) return static_cast<int32_t>(i);
    return -1;
}

void CSoundObject::load_sample_buffer(int32_t slot, const void* data, uint32_t bytes)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    queue_mode_ = true;
    // A filled slot is never overwritten. The pointer is kept without a copy, so the buffer must
    // stay alive until DoConvert has moved past it and emptied the slot.
    if (slot >= 0 && slot < 4 && !slot_addr_[slot])
    {
        slot_addr_[slot] = data;
        slot_size_[slot] = data ? bytes : 0;
    }
    // The length stays that of the first buffer queued; later buffers do not add to it.
    if (length_ == 0) length_ = bytes;
    resume_sample();
}

bool CSoundObject::SampleBuffersEmpty()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // DoConvert empties a slot on the pull after its last byte, so a buffer that has just been
    // read to its end still counts as present.
    for (auto* a : slot_addr_)
        if (a) return false;
    return true;
}

void CSoundObject::set_3D_position(float x, float y, float z)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    pos_[0] = x;
    pos_[1] = y;
    // z is stored negated, as the engine does for the listener, whose default facing is (0, 0,
    // -1).
    pos_[2] = -z;
    Changed3DPosition();
}

void CSoundObject::get_3D_position(float* x, float* y, float* z)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (x) *x = pos_[0];
    if (y) *y = pos_[1];
    if (z) *z = -pos_[2];
}

void CSoundObject::set_sample_adpcm_block_size(uint32_t n)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (n != adpcm_block_)
    {
        adpcm_block_ = n;
        ChangedFormat();
    }
}

int32_t CSoundObject::set_sample_info(const AILSOUNDINFO* info)
{
    if (!info) return 0;
    // One lock spans the four setters, so no render can read the new data with the old format or
    // rate.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    set_sample_type(GetMSSFormat(info->bits, info->channels));
    set_sample_address(info->data_ptr, info->data_len);
    set_sample_playback_rate(static_cast<int32_t>(info->rate));
    set_sample_adpcm_block_size(info->block_size);
    return 1;
}

CSoundObject* CSoundObject::Duplicate()
{
    if (type_ != 0) return nullptr;
    CSoundObject* copy = engine_.NewSampleSound();
    if (!copy) return nullptr;
    // Taken only now, because the search for a free voice locks other voices. The copy shares the
    // sample memory and takes format, data and rate; its volume, loop count and position are the
    // defaults from init_sample.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    copy->set_sample_type(format_);
    copy->set_sample_address(slot_addr_[0], slot_size_[0]);
    copy->set_sample_playback_rate(rate_);
    return copy;
}

int32_t CSoundObject::get_stream_info(int32_t* a, int32_t* b, int32_t* c, int32_t* d)
{
    if (a) *a = 0;
    if (b) *b = format_;
    if (c) *c = 0;
    if (d) *d = 0;
    return 0;
}

void CSoundObject::set_file_callbacks(AIL_file_open_callback open, AIL_file_close_callback close,
                                      AIL_file_seek_callback seek, AIL_file_read_callback read)
{
    s_open = open;
    s_close = close;
    s_seek = seek;
    s_read = read;
}

uint32_t CSoundObject::file_open_callback(const char* name, uintptr_t* handle)
{
    return s_open ? s_open(name, handle) : 0;
}

void CSoundObject::file_close_callback(uintptr_t handle)
{
    if (s_close) s_close(handle);
}

int32_t CSoundObject::file_seek_callback(uintptr_t handle, int32_t offset, uint32_t type)
{
    return s_seek ? s_seek(handle, offset, type) : 0;
}

uint32_t CSoundObject::file_read_callback(uintptr_t handle, void* buffer, uint32_t bytes)
{
    return s_read ? s_read(handle, buffer, bytes) : 0;
}

void CSoundObject::FormatToDescription(int32_t rate, int32_t format, AudioStreamDescription* d)
{
    if (!d) return;
    *d = AudioStreamDescription();
    d->format_id = kStreamFormatLinearPCM;
    d->sample_rate = rate;
    d->frames_per_packet = 1;
    // Mono and stereo both end up with two channels per frame. Mono is told apart by its
    // non-interleaved flag, with a frame size that covers a single channel: 2 bytes for 16-bit
    // mono against 4 for 16-bit stereo.
    switch (format)
    {
    case DIG_F_MONO_8:
        d->format_flags = kStreamFlagIsPacked | kStreamFlagIsNonInterleaved;
        d->bytes_per_frame = d->bytes_per_packet = 1;
        d->bits_per_channel = 8;
        break;
    case DIG_F_MONO_16:
        d->format_flags = kStreamFlagIsSignedInteger | kStreamFlagIsPacked | kStreamFlagIsNonInterleaved;
        d->bytes_per_frame = d->bytes_per_packet = 2;
        d->bits_per_channel = 16;
        break;
    case DIG_F_STEREO_8:
        d->format_flags = kStreamFlagIsPacked;
        d->bytes_per_frame = d->bytes_per_packet = 2;
        d->bits_per_channel = 8;
        break;
    case DIG_F_STEREO_16:
        d->format_flags = kStreamFlagIsSignedInteger | kStreamFlagIsPacked;
        d->bytes_per_frame = d->bytes_per_packet = 4;
        d->bits_per_channel = 16;
        break;
    default:
        return; // flags, sizes, channels and bits stay 0
    }
    d->channels_per_frame = 2;
}

bool CSoundObject::IsEqualDescriptions(const AudioStreamDescription& a, const AudioStreamDescription& b)
{
    // A field takes part only when both descriptions set it.
    auto same = [](uint32_t x, uint32_t y) { return x == 0 || y == 0 || x == y; };
    if (a.sample_rate != 0.0 && b.sample_rate != 0.0 && a.sample_rate != b.sample_rate) return false;
    if (!same(a.format_id, b.format_id)) return false;
    uint32_t fa = a.format_flags, fb = b.format_flags;
    // When one side leaves the format open, the other side decides whether the PCM rules apply.
    const uint32_t id = a.format_id ? a.format_id : b.format_id;
    if (id == kStreamFormatLinearPCM)
    {
        fa &= ~kStreamFlagsAreAllClear;
        fb &= ~kStreamFlagsAreAllClear;
        // Packed samples fill their container, so high or low alignment makes no difference.
        if ((fa & kStreamFlagIsPacked) && (fb & kStreamFlagIsPacked))
        {
            fa &= ~kStreamFlagIsAlignedHigh;
            fb &= ~kStreamFlagIsAlignedHigh;
        }
        // Float samples carry their own sign, so the signed-integer flag is dropped when both
        // sides are float.
        if ((fa & kStreamFlagIsFloat) && (fb & kStreamFlagIsFloat))
        {
            fa &= ~kStreamFlagIsSignedInteger;
            fb &= ~kStreamFlagIsSignedInteger;
        }
        // Byte order means nothing for single-byte samples.
        if (a.bits_per_channel != 0 && a.bits_per_channel <= 8 && (fa & kStreamFlagIsPacked))
            fa &= ~kStreamFlagIsBigEndian;
        if (b.bits_per_channel != 0 && b.bits_per_channel <= 8 && (fb & kStreamFlagIsPacked))
            fb &= ~kStreamFlagIsBigEndian;
    }
    // Flags are compared after the masking, so a side whose flags were masked down to 0 matches
    // anything.
    return same(fa, fb) && same(a.bytes_per_packet, b.bytes_per_packet) &&
           same(a.frames_per_packet, b.frames_per_packet) && same(a.bytes_per_frame, b.bytes_per_frame) &&
           same(a.channels_per_frame, b.channels_per_frame) && same(a.bits_per_channel, b.bits_per_channel);
}

int32_t CSoundObject::DoConvert(uint32_t frames_requested, const int16_t** data, uint32_t* frames_out)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    *frames_out = 0;
    *data = nullptr;
    // A finished slot is dealt with at the start of the next pull, not when its last byte is
    // handed out. The pointer returned by the previous pull therefore stays listed until its
    // frames have been copied.
    if (status_ == SMP_PLAYING && position_ >= slot_size_[slot_])
    {
        if (queue_mode_)
        {
            slot_addr_[slot_] = nullptr;
            slot_size_[slot_] = 0;
            slot_ = (slot_ + 1) % 4;
            position_ = 0;
            // The status stays playing when the queue runs dry, so a buffer loaded later is picked
            // up without a restart. Until then each pull steps one slot further, which finds the
            // data whichever slot it went into.
            if (!slot_addr_[slot_]) return kEndOfData;
        }
        else if (loop_count_ == 1)
        {
            status_ = SMP_DONE;
        }
        else
        {
            position_ = 0;
            // A count of 3 plays the data three times: it drops to 2, then to 1, and the third end
            // finishes the voice. A count of 0 or less is never lowered, so the sound repeats
            // until the count is changed.
            if (loop_count_ > 1) --loop_count_;
        }
    }
    if (status_ == SMP_DONE) return kEndOfData;
    if (status_ == SMP_PLAYING && slot_addr_[slot_] && slot_size_[slot_] > position_)
    {
        uint32_t left = slot_size_[slot_] - position_;
        // Computed in 64 bits, as frames times frame size could overflow 32.
        uint64_t want = static_cast<uint64_t>(frames_requested) * bytes_per_frame_;
        uint32_t bytes = want < left ? static_cast<uint32_t>(want) : left;
        // Only whole frames are handed out, and only from the current slot. A run that reaches the
        // slot's end is shorter than asked, and the caller has to pull again.
        bytes -= bytes % bytes_per_frame_;
        if (bytes == 0)
        {
            // A trailing fragment smaller than one frame: skip it.
            position_ = slot_size_[slot_];
            // With 16-bit stereo, a 10-byte slot gives two frames and leaves 2 bytes. These are
            // counted as consumed, and returning 0 rather than the end marker lets the next pull
            // move on to another slot or loop.
            consumed_ += left;
            return 0;
        }
        *data = reinterpret_cast<const int16_t*>(static_cast<const uint8_t*>(slot_addr_[slot_]) + position_);
        position_ += bytes;
        consumed_ += bytes;
        *frames_out = bytes / bytes_per_frame_;
    }
    if ((status_ == SMP_DONE || status_ == SMP_STOPPED) && *frames_out == 0) return kEndOfData;
    return 0;
}

// ---------------------------------------------------------------------------------------------

CSampleSound::CSampleSound(CSoundEngine& engine, uint32_t bus) : CSoundObject(engine, bus)
{
    // The bus starts with the engine's default distances.
    bus_ref_ = engine.GetDefaultReferenceDistance() * engine.get_3D_distance_factor();
    // The engine's defaults are divided by the distance factor, so multiplying brings them back to
    // the units that Changed3DDistances stores.
    bus_max_ = engine.GetDefaultMaxDistance() * engine.get_3D_distance_factor();
}

CSampleSound::~CSampleSound()
{
    // The engine stops its device before it deletes the voices, so no render can run now.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    callback_installed_ = false;
    removal_pending_ = false;
}

void CSampleSound::stop_sample()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    CSoundObject::stop_sample();
    // The bus is detached by the next DoPreRender, not here. The status already keeps DoRender
    // silent until then.
    removal_pending_ = true;
    // Drops the buffered input and the phase, so that old frames are not heard when the voice
    // plays again.
    converter_.reset();
}

void CSampleSound::resume_sample()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // load_sample_buffer comes here for each buffer, so this must also work on a voice that is
    // already playing; the base call then changes nothing.
    CSoundObject::resume_sample();
    UpdateStreamFormat();
    if (Is3DSound())
    {
        Update3DValues();
        // If the bus distances change here, the position flag is raised again and DoRender
        // recomputes the gains before it mixes.
        Changed3DDistances();
    }
    callback_installed_ = true;
    // Cancels a removal still waiting from a stop, so that stop and resume between two renders
    // keep the voice on its bus.
    removal_pending_ = false;
    converter_.reset();
}

void CSampleSound::end_sample()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    CSoundObject::end_sample();
    removal_pending_ = true;
    converter_.reset();
}

int32_t CSampleSound::open_stream(const char*)
{
    // No sound-file header reader exists for this path: the stream never opens.
    close_stream();
    init_sample();
    return 0;
}

void CSampleSound::close_stream() {}

void CSampleSound::ChangedVolume()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Both sides get the same gain, from the average of the two levels: levels of 1 and 0 at
    // volume 1 give 0.5 left and right. Differences between the sides come from chan_l_ and
    // chan_r_.
    float g = (left_ + right_) / 2.0f * volume_;
    if (g > 1.0f) g = 1.0f;
    // Zero has no logarithm, so silence is a separate state; the negated test sends NaN there too.
    // gain_db_ keeps its last value while muted.
    if (!(g > 0.0f))
    {
        muted_ = true;
        gain_ = 0.0f;
        return;
    }
    float db = 20.0f * std::log10(g);
    // A gain of 0.5 is about -6 dB. The floor of -120 dB corresponds to a gain of 0.000001.
    if (db < -120.0f) db = -120.0f;
    gain_db_ = db;
    gain_ = std::pow(10.0f, db / 20.0f);
    muted_ = false;
}

void CSampleSound::ChangedFormat()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Just a flag: the converter is rebuilt by UpdateStreamFormat, so changing format, rate and
    // block size in a row costs a single rebuild.
    format_changed_ = true;
}

void CSampleSound::Changed3DPosition()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    position_changed_ = true;
}

int32_t CSampleSound::InitSample(uint32_t type, uint32_t spatialization, uint32_t flags, uint32_t doppler)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    type_ = type;
    init_sample();
    converter_.reset();
    available_ = false;
    // Puts back the gains that the bus's previous user may have set through SetChannelGains and
    // its 3D position.
    chan_l_ = chan_r_ = 1.0f;
    pos_l_ = pos_r_ = 1.0f;
    if (type > 1)
    {
        // Only 2D and 3D sample voices live on a bus; give the voice back at once.
        available_ = true;
        return -50;
    }
    if (type == 0)
    {
        spatialization_ = 5; // stereo pass-through
        return 0;
    }
    spatialization_ = spatialization;
    render_flags_ = flags;
    doppler_ = doppler;
    // Forces the 3D values to be computed for this use even if the caller never sets a position.
    position_changed_ = true;
    return 0;
}

AudioStreamDescription CSampleSound::NoDescription()
{
    AudioStreamDescription d;
    // Filling with 0xFF leaves no field at 0, which IsEqualDescriptions would take as a match for
    // anything. A description made by FormatToDescription therefore never equals this one.
    std::memset(static_cast<void*>(&d), 0xFF, sizeof(d));
    return d;
}

void CSampleSound::UpdateStreamFormat()
{
    if (!format_changed_) return;
    AudioStreamDescription want;
    FormatToDescription(rate_, format_, &want);
    // A rate of 0 matches any rate in a description comparison, so the rate is checked as well.
    if (converter_.configured() && IsEqualDescriptions(want, converter_desc_) && converter_rate_ == rate_)
    {
        // Same format and rate: the converter keeps its setup and just forgets its buffered input
        // and phase.
        converter_.reset();
    }
    else if (IsPlayableFormat(format_) &&
             converter_.configure(rate_, engine_.GetOutputRate(), format_ == DIG_F_STEREO_16))
    {
        converter_desc_ = want;
        converter_rate_ = rate_;
        converter_format_ = format_;
    }
    else
    {
        // Reached for 8-bit or unknown formats and for rates that Resampler::configure refuses. An
        // unplayable format leaves the converter configured from its last use, so the description
        // must be made unmatchable. The rate of -1 is what DoRender tests to find that there is no
        // converter.
        converter_desc_ = NoDescription();
        converter_rate_ = -1;
        converter_format_ = -1;
    }
    format_changed_ = false;
}

void CSampleSound::DoPreRender()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (removal_pending_)
    {
        // Removal happens here, between slices, and not inside the control call that asked for it.
        callback_installed_ = false;
        removal_pending_ = false;
    }
}

int CSampleSound::FillProc(void* ctx, const int16_t** data, int max_frames)
{
    auto* self = static_cast<CSampleSound*>(ctx);
    uint32_t frames = 0;
    // Runs inside converter_.render, called by DoRender with the voice's mutex already held. The
    // samples stay in the voice's slot; Resampler::next_frame copies them before it returns.
    int32_t st = self->DoConvert(static_cast<uint32_t>(max_frames), data, &frames);
    // The resampler just sees 0 frames, which may also mean a slot boundary. ended_ lets DoRender
    // tell the two apart.
    if (st == kEndOfData) self->ended_ = true;
    return static_cast<int>(frames);
}

bool CSampleSound::DoRender(float* mix, int frames)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!callback_installed_) return false;
    // Pending changes are applied before any frame is pulled, so a whole slice uses one format and
    // one position.
    UpdateStreamFormat();
    if (Is3DSound()) Update3DValues();
    if (status_ == SMP_DONE || status_ == SMP_STOPPED) return false;
    const bool has_converter = converter_rate_ >= 0;
    if (!has_converter)
    {
        // No usable converter: consume the data at the voice's rate (one frame per output frame
        // scaled by the rate) so that the sound still ends on time, and render silence.
        double step = rate_ > 0 ? static_cast<double>(rate_) / engine_.GetOutputRate() : 1.0;
        // A 22050 Hz voice on a 44100 Hz device has a step of 0.5, so 512 output frames consume
        // 256 input frames. A fraction is rounded up.
        uint32_t want = static_cast<uint32_t>(std::ceil(frames * step));
        while (want > 0)
        {
            const int16_t* d;
            uint32_t got = 0;
            // A single pull stops at a slot's end, hence the loop. A pull without frames ends it,
            // so a voice with nothing to give cannot hold up the render.
            if (DoConvert(want, &d, &got) == kEndOfData || got == 0) break;
            want -= got < want ? got : want;
        }
        return false;
    }
    float l[kSlice], r[kSlice];
    bool audible = false;
    int done = 0;
    while (done < frames)
    {
        // Work is split to fit the two stack arrays: 600 frames are done as 256, 256 and 88.
        int n = frames - done < kSlice ? frames - done : kSlice;
        // Cleared for each slice, since FillProc only ever sets it.
        ended_ = false;
        int made = 0;
        // A pull may end at a slot boundary with more data behind it: keep pulling until the
        // slice is full or the voice reports the end of its data.
        for (int tries = 0; made < n && tries < 8; ++tries)
        {
            // Each retry appends after the frames already made. The limit of 8 keeps a voice that
            // returns neither frames nor an end from looping forever under the lock.
            int got = converter_.render(l + made, r + made, n - made, &CSampleSound::FillProc, this);
            made += got;
            if (ended_) break;
        }
        // A muted voice has still been pulled above, so its position advances and it comes back at
        // the right place.
        if (!muted_ && made > 0)
        {
            float* out = mix + 2 * done;
            const float gl = gain_ * chan_l_, gr = gain_ * chan_r_;
            if (Is3DSound())
            {
                // A 3D bus takes one channel, placed by its azimuth and distance.
                const float ml = gl * pos_l_, mr = gr * pos_r_;
                for (int i = 0; i < made; ++i)
                {
                    // Both channels are averaged to one before panning, so stereo data keeps no
                    // width of its own in 3D.
                    const float m = (l[i] + r[i]) * 0.5f;
                    out[2 * i] += m * ml;
                    out[2 * i + 1] += m * mr;
                }
            }
            else
            {
                for (int i = 0; i < made; ++i)
                {
                    // Added, not assigned: the buffer already holds the voices mixed before this
                    // one. Clipping is left to the engine.
                    out[2 * i] += l[i] * gl;
                    out[2 * i + 1] += r[i] * gr;
                }
            }
            audible = true;
        }
        // Frames produced before the end are kept; the rest of the slice stays silent.
        if (made < n) break;
        done += n;
    }
    return audible;
}

float CSampleSound::GetGainDB()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return gain_db_;
}

bool CSampleSound::IsMuted()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return muted_;
}

bool CSampleSound::IsCallbackInstalled()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return callback_installed_;
}

// ---------------------------------------------------------------------------------------------
// 3D attributes.

namespace
{

constexpr float kRadToDeg = 57.29577951308232f;

float Dot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
void Cross(const float* a, const float* b, float* out)
{
    // The products are finished before out is written, so out may be one of the inputs.
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}
// acos in degrees of a cosine kept inside -1..1 (rounding may push a unit dot product past it).
float AcosDeg(float c)
{
    if (c > 1.0f) c = 1.0f;
    if (c < -1.0f) c = -1.0f;
    return std::acos(c) * kRadToDeg;
}

} // namespace

void CSampleSound::D3DXVec3NormalizeSafe(float* out, const float* in)
{
    // The length is taken before anything is written, so out and in may be the same vector. An
    // infinite length makes f 0 and leaves out untouched, which is why callers fill it beforehand
    // or pass the same array twice.
    const float len = std::sqrt(Dot(in, in));
    const float f = 1.0f / len;
    if (f == 0.0f) return;
    out[0] = in[0] * f;
    out[1] = in[1] * f;
    out[2] = in[2] * f;
}

float CSampleSound::Calculate3DAttributes(float* azimuth, float* elevation)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const float* F = engine_.GetListenerFaceVector();
    const float* U = engine_.GetListenerUpVector();
    const float factor = engine_.get_3D_distance_factor();
    // Already relative to the listener; a coordinate that is not a finite number is taken as 0, as
    // the mixer could not place a voice there.
    const float p[3] = {std::isfinite(pos_[0]) ? pos_[0] : 0.0f, std::isfinite(pos_[1]) ? pos_[1] : 0.0f,
                        std::isfinite(pos_[2]) ? pos_[2] : 0.0f};
    float R[3];
    // With the default listener, facing (0, 0, -1) and up (0, 1, 0), this gives (1, 0, 0), the
    // listener's right.
    Cross(F, U, R);
    D3DXVec3NormalizeSafe(R, R);
    float d = std::sqrt(Dot(p, p)) * factor;
    bool far = false;
    if (d < min_dist_) d = min_dist_;
    if (d > max_dist_)
    {
        // Past the maximum the distance is replaced by a fixed large value; the direction is still
        // worked out below.
        d = 10000.0f;
        far = true;
    }
    float az = 0.0f, el = 0.0f;
    // This needs a minimum distance of 0 and a source at the listener: there is no direction to
    // compute, so both angles are 0.
    if (!far && !(d > 0.0f))
    {
        if (azimuth) *azimuth = 0.0f;
        if (elevation) *elevation = 0.0f;
        return d;
    }
    float Fn[3] = {F[0], F[1], F[2]};
    D3DXVec3NormalizeSafe(Fn, F);
    float Un[3];
    // Up is rebuilt from right and facing, so the three axes are perpendicular even if the given
    // up vector is tilted.
    Cross(R, Fn, Un);
    // p projected onto the listener's horizontal plane.
    const float h = Dot(p, Un);
    float q[3] = {p[0] - h * Un[0], p[1] - h * Un[1], p[2] - h * Un[2]};
    D3DXVec3NormalizeSafe(q, q);
    float theta = AcosDeg(Dot(q, R));
    // Normalising a zero q multiplies 0 by infinity. The NaN passes through AcosDeg's clamps, as
    // its comparisons fail, and is caught here.
    if (std::isnan(theta)) theta = 0.0f;
    // acos alone cannot tell front from back, so a source behind the listener gets the other half
    // of the circle.
    if (Dot(q, Fn) < 0.0f) theta = 360.0f - theta;
    // Turns an angle measured from the right into one measured from straight ahead. A source ahead
    // has theta 90 and azimuth 0, one on the right 0 and 90, one on the left 180 and -90. Behind
    // to the right, theta 315 gives 135, so the result stays within -180 to 180.
    az = theta <= 270.0f ? 90.0f - theta : 450.0f - theta;
    if (p[0] == 0.0f && p[1] == 0.0f && p[2] == 0.0f)
    {
        el = 0.0f;
    }
    else
    {
        float pn[3] = {p[0], p[1], p[2]};
        D3DXVec3NormalizeSafe(pn, p);
        // The angle from the up axis becomes a height: level is 0, straight above 90 and straight
        // below -90.
        el = 90.0f - AcosDeg(Dot(pn, Un));
        if (el > 90.0f) el = 180.0f - el;
        if (el < -90.0f) el = -180.0f - el;
    }
    if (azimuth) *azimuth = az;
    if (elevation) *elevation = el;
    return d;
}

void CSampleSound::Update3DValues()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Skips the trigonometry unless the position or the bus distances changed since the last call.
    if (!position_changed_) return;
    float az = 0.0f, el = 0.0f;
    float d = Calculate3DAttributes(&az, &el);
    if (engine_.IsDistanceScalingRequired())
    {
        const float m = max_dist_ * engine_.get_3D_distance_factor();
        // Scales the distance so that the maximum lands on 10, matching the scaled bus distances
        // in Changed3DDistances.
        if (m != 0.0f) d *= 10.0f / m;
    }
    // Nothing that is not a finite number reaches the mixer: such a value is sent as 0.
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    az = finite(az);
    el = finite(el);
    d = finite(d);
    // Kept for Get3DParameter as azimuth, elevation and distance, before the folding below.
    param_[0] = az;
    param_[1] = el;
    param_[2] = d;
    // Our output is stereo: equal-power pan from the azimuth (a source behind is heard mirrored
    // to the front), and inverse-distance attenuation past the reference distance.
    float a = az;
    while (a > 180.0f)
        a -= 360.0f;
    while (a < -180.0f)
        a += 360.0f;
    // An azimuth of 135, behind to the right, becomes 45, and -135 becomes -45.
    if (a > 90.0f) a = 180.0f - a;
    if (a < -90.0f) a = -180.0f - a;
    const float angle = (a / 90.0f + 1.0f) * 0.78539816f; // 0 (left) .. pi/2 (right)
    float g = 1.0f;
    // With a reference distance of 1, a source at distance 4 plays at a quarter of its level.
    // Inside the reference distance the gain stays 1.
    if ((render_flags_ & 4u) && d > bus_ref_ && d > 0.0f) g = bus_ref_ / d;
    if (!(g >= 0.0f)) g = 0.0f;
    // Straight ahead the angle is pi/4 and both sides get about 0.707; at 90 degrees the left gets
    // 0 and the right 1. The squares always add up to g squared, so panning does not change the
    // power.
    pos_l_ = std::cos(angle) * g;
    pos_r_ = std::sin(angle) * g;
    position_changed_ = false;
}

void CSampleSound::Changed3DDistances()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const float factor = engine_.get_3D_distance_factor();
    float ref = min_dist_ * factor;
    float max = max_dist_ * factor;
    // The maximum must stay above the reference: 5 and 5 become 5 and 5.01. The negated test also
    // replaces a NaN maximum.
    if (!(max > ref)) max = ref + 0.01f;
    if (ref == bus_ref_ && max == bus_max_) return;
    if (engine_.IsDistanceScalingRequired())
    {
        bus_ref_ = max != 0.0f ? ref / max * 10.0f : 0.0f;
        bus_max_ = 10.0f;
    }
    else
    {
        bus_ref_ = ref;
        bus_max_ = max;
    }
    bus_max_atten_ = 0.0f;
    // The attenuation depends on the reference distance: recompute it at the next update.
    if (Is3DSound()) position_changed_ = true;
}

void CSampleSound::SetChannelGains(float left, float right)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Multiplied onto the voice's gain at each render without a clamp, and put back to 1 when
    // InitSample hands the voice out again.
    chan_l_ = left;
    chan_r_ = right;
}

float CSampleSound::Get3DParameter(int index)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The index selects azimuth (0), elevation (1) or distance (2) as of the last Update3DValues;
    // any other index gives 0.
    return index >= 0 && index < 3 ? param_[index] : 0.0f;
}

void CSampleSound::Get3DBusDistances(float* reference, float* maximum, float* max_attenuation)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (reference) *reference = bus_ref_;
    if (maximum) *maximum = bus_max_;
    if (max_attenuation) *max_attenuation = bus_max_atten_;
}

void CSampleSound::Get3DChannelGains(float* left, float* right)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // A 2D voice ignores its position gains in DoRender, so it reports 1 whatever they hold.
    if (left) *left = Is3DSound() ? pos_l_ : 1.0f;
    if (right) *right = Is3DSound() ? pos_r_ : 1.0f;
}
