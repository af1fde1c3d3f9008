// The sound manager, sound definitions, cached sounds and Ogg Vorbis streams.
#include "sound/Audio.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include <tinyxml.h>

#include "engine/FileSys.h"
#include "engine/GuiLog.h"
#include "engine/Video.h"
#include "sound/SoundEngine.h"
#include "sound/SoundObject.h"

// Plays named sounds from an XML list, either decoded whole into memory and shared through the
// definition, or streamed through refilled buffers. The manager looks up a definition, creates a
// sound object for it, then calls Load, SetVolume and Play in that order, while each object drives
// one mixer voice. RefreshBuffers has to be called regularly: it refills streams, notices sounds
// that have ended and releases them. Ending is signalled through the shared state field, so a
// sound marked finished keeps its voice until a later RefreshBuffers or Release. The mixer is
// built on the first voice request and is not rebuilt after teardown until RearmSoundEngine runs.
const char* SoundTypesStr[2] = {"stream", "sound"};

audio AUDIO;

namespace
{

constexpr float kReferenceFrameTime = 1.0f / 35.0f; // longest time step a fade takes
constexpr long kMaxCachedSeconds = 10L * 60;        // longest sound decoded whole: ten minutes
constexpr int kMaxHoles = 64;                       // OV_HOLE notices tolerated in a row

// A copy of a string on the heap (null for null).
char* CopyString(const char* s)
{
    if (!s) return nullptr;
    size_t n = std::strlen(s);
    char* out = new char[n + 1];
    std::memcpy(out, s, n + 1);
    return out;
}

// True when the handle reaches a file on disk or in the archive.
bool HandleIsOpen(FileHandle* h)
{
    return h && (h->file || h->id);
}

size_t OvRead(void* buffer, size_t size, size_t count, void* source)
{
    // The size check also protects the division below, which turns the byte count into the whole
    // items that libvorbisfile expects.
    if (!source || size == 0) return 0;
    unsigned long n =
        FILESYS.Read(buffer, static_cast<unsigned long>(size * count), static_cast<FileHandle*>(source));
    return n / size;
}

int OvSeek(void* source, ogg_int64_t offset, int origin)
{
    if (!source) return -1;
    return FILESYS.Seek(static_cast<long>(offset), origin, static_cast<FileHandle*>(source));
}

int OvClose(void* source)
{
    if (source) FILESYS.Close(static_cast<FileHandle*>(source));
    return 0;
}

long OvTell(void* source)
{
    if (!source) return -1;
    return FILESYS.Tell(static_cast<FileHandle*>(source));
}

// Opens the definition's file into a decoder. False when the label, the file or the Ogg
// header is missing; the file is closed on every failure.
bool OpenDecoder(source_sound* def, OggVorbis_File* vf)
{
    // On success the decoder owns the file handle, and the caller must end with ov_clear, which
    // closes it through OvClose.
    if (!def || !def->source_file) return false;
    unsigned long id = FILESYS.GetFileId(def->source_file);
    if (id == 0) return false;
    FileHandle* h = FILESYS.Open(id);
    if (!HandleIsOpen(h))
    {
        if (h) FILESYS.Close(h);
        return false;
    }
    std::memset(vf, 0, sizeof(*vf));
    if (ov_open_callbacks(h, vf, nullptr, 0, ov_callbacks_funcs) < 0)
    {
        // libvorbisfile leaves the data source open when the open fails.
        FILESYS.Close(h);
        std::memset(vf, 0, sizeof(*vf));
        return false;
    }
    vorbis_info* info = ov_info(vf, -1);
    // Later code knows only mono and stereo and sizes its buffers from the rate, so anything
    // outside these ranges is refused here.
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < 8000 || info->rate > 192000)
    {
        ov_clear(vf); // closes the file through the close callback
        std::memset(vf, 0, sizeof(*vf));
        return false;
    }
    return true;
}

} // namespace

ov_callbacks ov_callbacks_funcs = {OvRead, OvSeek, OvClose, OvTell};

// ---------------------------------------------------------------------------------------------
// Definitions

source_sound::~source_sound()
{
    delete[] name;
    delete[] source_file;
    delete[] pcm;
}

int source_sound::Load()
{
    if (pcm) return 0;
    // A failure is remembered, so playing a broken sound again does not reopen and decode its file
    // each time.
    if (load_failed) return -1;
    OggVorbis_File vf;
    if (!OpenDecoder(this, &vf))
    {
        load_failed = true;
        return -1;
    }
    vorbis_info* info = ov_info(&vf, -1);
    ogg_int64_t frames = ov_pcm_total(&vf, -1);
    int ch = info->channels;
    // A negative total is libvorbisfile's error value. At 44100 Hz the upper limit is 600 * 44100
    // = 26,460,000 frames.
    if (frames < 0 || frames > kMaxCachedSeconds * info->rate)
    {
        ov_clear(&vf);
        load_failed = true;
        return -1;
    }
    // Two bytes per sample: ten seconds of 44100 Hz stereo is 441,000 * 2 * 2 = 1,764,000 bytes.
    size_t bytes = static_cast<size_t>(frames) * static_cast<size_t>(ch) * 2;
    char* buf = bytes ? new (std::nothrow) char[bytes] : nullptr;
    if (bytes && !buf)
    {
        ov_clear(&vf);
        load_failed = true;
        return -1;
    }
    size_t filled = 0;
    int holes = 0;
    while (filled < bytes)
    {
        int bitstream = 0;
        // Asks for little-endian, signed 16-bit samples. ov_read may return less than requested,
        // hence the loop.
        long r = ov_read(&vf, buf + filled, static_cast<int>(bytes - filled > 65536 ? 65536 : bytes - filled),
                         0, 2, 1, &bitstream);
        // The counter rises only on OV_HOLE and is reset by good data. The 65th hole in a row
        // falls through to the break, so a damaged file cannot keep the loop running.
        if (r == OV_HOLE && ++holes <= kMaxHoles) continue;
        if (r <= 0) break;
        holes = 0;
        filled += static_cast<size_t>(r);
    }
    // Rate and format must be copied before ov_clear, which frees the data info points to.
    rate = static_cast<int>(info->rate);
    format = ch == 2 ? 3 : 1;
    ov_clear(&vf);
    // Also reached for a file with zero frames, where buf is null. Such a definition counts as
    // failed.
    if (filled == 0)
    {
        delete[] buf;
        load_failed = true;
        return -1;
    }
    pcm = reinterpret_cast<short*>(buf);
    // Records the bytes really decoded, which can be fewer than the total the file announced.
    pcm_size = static_cast<unsigned>(filled);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// sound

sound::sound()
{
    std::memset(&decoder, 0, sizeof(decoder));
}

sound::~sound() = default;

void sound::Terminate()
{
    // Only marks the sound and silences it. The next RefreshBuffers releases the voice and takes
    // the sound off the live list.
    state = SOUND_STATE_FINISHED;
    pause = 0;
    if (voice) voice->stop_sample();
}

void sound::FadeOut()
{
    // Changes the state only; stream_sound::Run lowers the volume step by step.
    state = SOUND_STATE_FADING;
}

void sound::SetVolume(float v)
{
    // Written as a negated comparison so that NaN also ends up at the minimum. A request for 0 is
    // stored as 0.00001.
    if (!(v >= 0.00001f)) v = 0.00001f;
    if (v > 1.0f) v = 1.0f;
    volume = v;
    if (voice) voice->set_sample_volume(v);
}

void sound::StopCommon()
{
    // Each stop shifts in one more set bit, so stops nest: 0, 1, 3, 7. It takes as many resumes to
    // get back to 0.
    pause = pause * 2 + 1;
    if (voice) voice->stop_sample();
}

void sound::ResumeCommon()
{
    // Drops one level: 7, 3, 1, 0. The voice restarts only at 0, so an inner resume does not undo
    // an outer stop. A sound that was not paused stays at 0.
    pause >>= 1;
    // A finished sound stays silent until the manager releases it.
    if (pause == 0 && voice && state != SOUND_STATE_FINISHED) voice->resume_sample();
}

// ---------------------------------------------------------------------------------------------
// cached_sound

int cached_sound::Load()
{
    // Without a voice the sound still exists; Run then marks it finished.
    voice = GetNewSampleSound();
    if (!voice) return 0;
    voice->init_sample();
    // The definition must be decoded before this point, which PlaySoundA sees to. The voice is
    // given the definition's own sample data, shared by every sound playing it.
    if (definition && definition->pcm)
    {
        voice->set_sample_type(definition->format);
        voice->set_sample_address(definition->pcm, definition->pcm_size);
        voice->set_sample_playback_rate(definition->rate);
    }
    return 1;
}

int cached_sound::Play(unsigned mode)
{
    if (!voice) return 0;
    pause = 0;
    // The mode is stored directly as the state, so mode values and SOUND_STATE values share one
    // numbering.
    state = mode;
    if (mode == 1) voice->set_sample_loop_count(0);
    voice->resume_sample();
    return 1;
}

void cached_sound::Run()
{
    // Leaving early during a pause keeps a voice halted by StopCommon from being mistaken for one
    // that has played to its end.
    if (pause != 0) return;
    // A sound without a voice or without data has nothing to wait for.
    if (!voice || !definition || !definition->pcm)
    {
        state = SOUND_STATE_FINISHED;
        return;
    }
    if (voice->get_sample_status() != SMP_PLAYING) state = SOUND_STATE_FINISHED;
}

void cached_sound::Release()
{
    if (voice)
    {
        // Detaches the voice from the definition's samples before giving it up, since those
        // samples outlive this sound.
        voice->set_sample_address(nullptr, 0);
        voice->Release();
        voice = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// stream_sound

stream_sound::stream_sound() = default;

stream_sound::~stream_sound()
{
    // Covers a stream deleted without Release. After Release the flag is false and the buffers are
    // null, so nothing is freed twice.
    if (decoder_open)
    {
        ov_clear(&decoder);
        decoder_open = false;
    }
    FreeBuffers();
}

void stream_sound::FreeBuffers()
{
    for (auto& b : buffers)
    {
        delete[] b;
        b = nullptr;
    }
}

int stream_sound::Load()
{
    if (!OpenDecoder(definition, &decoder)) return -1;
    decoder_open = true;
    vorbis_info* info = ov_info(&decoder, -1);
    channels = info->channels;
    rate = static_cast<int>(info->rate);
    // Two seconds of 16-bit audio: stereo at 44100 Hz gives 2 * 44100 * 4 = 352,800 bytes.
    buffer_size = static_cast<unsigned>(channels) * static_cast<unsigned>(rate) * 4;
    voice = GetNewSampleSound();
    if (!voice) return 0;
    voice->init_sample();
    voice->set_sample_type(channels == 2 ? 3 : 1);
    voice->set_sample_playback_rate(rate);
    if (!buffers[0])
    {
        for (auto& b : buffers)
        {
            b = new (std::nothrow) char[buffer_size];
            if (!b)
            {
                // Buffers are all or nothing. Freeing the whole set resets buffers[0] to null,
                // which is the one entry Play and Run test.
                FreeBuffers();
                break;
            }
        }
    }
    return 1;
}

// Fills one whole buffer, padding with silence once the data ends, and notes the byte position of
// that end. With 352,800-byte buffers, a stream that stops 100,000 bytes into its third buffer
// gets end = 705,600 + 100,000 = 805,600, while delivered becomes 1,058,400. Returns 0 for a null
// buffer or a decoding error, otherwise 1.
int stream_sound::ReadToBuffer(char* buffer, unsigned size)
{
    if (!buffer) return 0;
    unsigned filled = 0;
    int result = 1;
    int holes = 0;
    while (filled < size && !end_known)
    {
        int bitstream = 0;
        long r = ov_read(&decoder, buffer + filled, static_cast<int>(size - filled), 0, 2, 1, &bitstream);
        if (r == OV_HOLE && ++holes <= kMaxHoles) continue;
        if (r < 0)
        {
            // A decoding error: what was decoded plays, then the stream ends.
            end = delivered + filled;
            end_known = true;
            result = 0;
            break;
        }
        if (r > 0)
        {
            holes = 0;
            filled += static_cast<unsigned>(r);
            read_since_rewind_ = true;
            continue;
        }
        // End of file.
        if (state == SOUND_STATE_LOOP && read_since_rewind_ && ov_raw_seek(&decoder, 0) == 0)
        {
            read_since_rewind_ = false;
            continue;
        }
        // Once-played, or a loop that yields nothing: the data ends here.
        end = delivered + filled;
        end_known = true;
    }
    std::memset(buffer + filled, 0, size - filled);
    // Counts the padding too, because delivered must match what the voice is given and will later
    // report as consumed.
    delivered += size;
    return result;
}

int stream_sound::Play(unsigned mode)
{
    if (!voice) return 0;
    pause = 0;
    // Positions restart at zero along with the decoder, since Run compares end with the voice's
    // consumed count.
    played = delivered = end = 0;
    end_known = false;
    read_since_rewind_ = false;
    state = mode;
    // The state is already set, so a stream that failed to load is marked finished by the next
    // Run.
    if (!decoder_open || !buffers[0]) return 0;
    ov_raw_seek(&decoder, 0);
    int slot = voice->sample_buffer_ready();
    if (slot >= 0)
    {
        // One buffer is filled before the voice starts, so there is data to play at once. Run
        // supplies the others.
        ReadToBuffer(buffers[slot], buffer_size);
        voice->load_sample_buffer(slot, buffers[slot], buffer_size);
    }
    voice->resume_sample();
    return 1;
}

void stream_sound::Run()
{
    if (pause != 0) return;
    // A stream without a voice, a decoder or buffers has nothing to play.
    if (!voice || !decoder_open || !buffers[0])
    {
        state = SOUND_STATE_FINISHED;
        return;
    }
    if (state == SOUND_STATE_FADING)
    {
        // The smaller of the frame time and the reference frame time: a one-second fade.
        float step = AUDIO.GetFrameTime();
        float ref = VIDEO.ref_frame_time > 0.0f ? VIDEO.ref_frame_time : kReferenceFrameTime;
        // Capping the step keeps a slow frame from cutting the fade short. With a reference of
        // 1/35 s, frames of 0.1 s lower the volume by about 0.029 each, so a fade from full volume
        // takes about 35 frames, or 3.5 seconds.
        if (step > ref) step = ref;
        volume -= step;
        if (volume <= 0.0f)
        {
            state = SOUND_STATE_FINISHED;
            voice->stop_sample();
            SetVolume(0.0f);
            return;
        }
        SetVolume(volume);
    }
    // Bytes the voice has consumed, counted by the voice itself so that a long stall between
    // two frames cannot lose a buffer.
    played = voice->get_sample_bytes_consumed();
    // Compares with consumed rather than delivered bytes, so buffers already queued are heard
    // before the stream stops.
    if (end_known && end <= played)
    {
        state = SOUND_STATE_FINISHED;
        voice->stop_sample();
        return;
    }
    // Refills at most four buffers per call and stops early when the voice has no free slot.
    for (int i = 0; i < 4; ++i)
    {
        int slot = voice->sample_buffer_ready();
        if (slot < 0) break;
        ReadToBuffer(buffers[slot], buffer_size);
        voice->load_sample_buffer(slot, buffers[slot], buffer_size);
    }
}

void stream_sound::Release()
{
    // The voice goes first because it was handed pointers to the buffers freed below.
    if (voice)
    {
        voice->set_sample_address(nullptr, 0);
        voice->Release();
        voice = nullptr;
    }
    if (decoder_open)
    {
        ov_clear(&decoder); // closes the file
        decoder_open = false;
    }
    FreeBuffers();
}

// ---------------------------------------------------------------------------------------------
// audio

audio::audio()
{
    error[0] = 0;
}

audio::~audio()
{
    // Voices are not released here. For AUDIO, g_engine_guard is defined later and so destroyed
    // earlier, which means the mixer is already gone.
    for (sound* s : live)
        delete s;
    live.clear();
}

bool audio::Init(HWND w)
{
    window = w;
    error[0] = 0;
    unsigned long id = FILESYS.GetFileId("AUDIO");
    if (id == 0)
    {
        std::snprintf(error, sizeof(error), "%s", FILESYS.GetError());
        return false;
    }
    TiXmlDocument doc;
    if (!FILESYS.LoadXML(static_cast<int>(id), &doc))
    {
        // Tells a parse error, reported with its position, from a failure to read the file, which
        // the file system describes.
        if (doc.Error())
        {
            const char* desc = doc.ErrorDesc();
            // TinyXML's row and column are already counted from 1.
            std::snprintf(error, sizeof(error), "AUDIO: (%i,%i): %s", doc.ErrorRow(), doc.ErrorCol(),
                          desc ? desc : "");
        }
        else
        {
            std::snprintf(error, sizeof(error), "%s", FILESYS.GetError());
        }
        return false;
    }
    TiXmlElement* root = doc.RootElement();
    if (!root)
    {
        std::snprintf(error, sizeof(error), "AUDIO: (%i,%i): %s", 1, 1, "");
        return false;
    }
    for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        definitions.emplace_back();
        source_sound& d = definitions.back();
        const char* tag = e->Value();
        d.kind = SOUND_KIND_NONE;
        // The position in SoundTypesStr plus one is the kind, so "stream" gives 1 and "sound"
        // gives 2. An element with another tag is kept without a kind, and PlaySoundA returns null
        // for it.
        for (int k = 0; k < 2; ++k)
            if (tag && std::strcmp(tag, SoundTypesStr[k]) == 0) d.kind = k + 1;
        d.name = CopyString(e->Attribute("name"));
        d.source_file = CopyString(e->Attribute("source_file"));
    }
    return true;
}

source_sound* audio::FindSourceSound(const char* name)
{
    if (!name) return nullptr;
    // With duplicate names the first definition in the file wins.
    for (source_sound& d : definitions)
        if (d.name && std::strcmp(d.name, name) == 0) return &d;
    std::snprintf(error, sizeof(error), "Source Sound <%s> not found", name);
    return nullptr;
}

sound* audio::PlaySoundA(const char* name, float volume, unsigned mode)
{
    if (!name)
    {
        std::snprintf(error, sizeof(error), "Source Sound <(null)> not found");
        return nullptr;
    }
    source_sound* d = FindSourceSound(name);
    if (!d) return nullptr;
    return PlaySoundA(d, volume, mode);
}

// The manager keeps ownership of the returned sound, so callers should check a stored pointer with
// ValidateSound before using it. Null means no definition or no playable kind.
sound* audio::PlaySoundA(source_sound* d, float volume, unsigned mode)
{
    if (!d) return nullptr;
    sound* s = nullptr;
    if (d->kind == SOUND_KIND_STREAM)
    {
        s = new stream_sound();
    }
    else if (d->kind == SOUND_KIND_SOUND)
    {
        s = new cached_sound();
        // Decoding happens on first play, and later plays reuse the samples.
        if (!d->pcm) d->Load();
    }
    else
    {
        return nullptr;
    }
    live.push_back(s);
    s->definition = d;
    // Load comes first because it obtains the voice that SetVolume and Play act on. Its result is
    // not checked: a sound that could not load is still returned, and RefreshBuffers retires it.
    s->Load();
    s->SetVolume(volume);
    s->Play(mode);
    return s;
}

void audio::RefreshBuffers()
{
    for (size_t i = 0; i < live.size();)
    {
        sound* s = live[i];
        // A sound that finishes inside Run below is released on the next call, not this one. After
        // an erase the index stays put, since the next sound has moved into its place.
        if (s->state == SOUND_STATE_FINISHED)
        {
            s->Release();
            live.erase(live.begin() + static_cast<long>(i));
            // The shell is kept so that no later sound can have this address.
            finished.emplace_back(s);
            continue;
        }
        s->Run();
        ++i;
    }
}

float audio::GetFrameTime() const
{
    // Any fixed time from zero up replaces the measured one; a negative value selects the video
    // frame time.
    return fixed_frame_time >= 0.0f ? fixed_frame_time : VIDEO.frame_time;
}

// Compares addresses without following the handle, so a stale pointer can be passed. A handle not
// found in the live list is set to null for the caller.
bool audio::ValidateSound(sound*& handle)
{
    if (handle)
    {
        for (sound* s : live)
            if (s == handle) return true;
    }
    handle = nullptr;
    return false;
}

void audio::StopExistingSounds()
{
    for (sound* s : live)
        s->Stop();
}

void audio::ResumeExistingSounds()
{
    for (sound* s : live)
        s->Resume();
}

void audio::TerminateExistingSounds()
{
    for (sound* s : live)
        s->Terminate();
}

void audio::SetVolumeToExistingSounds(float v, sound* except)
{
    // Passing null as the exception changes every live sound.
    for (sound* s : live)
        if (s != except) s->SetVolume(v);
}

void audio::Release()
{
    // Sounds go before the definitions because they point into them and may be playing their
    // samples.
    for (sound* s : live)
    {
        s->Release();
        delete s;
    }
    live.clear();
    definitions.clear();
}

// ---------------------------------------------------------------------------------------------
// The mixer

namespace
{
CSoundEngine* g_engine = nullptr; // built at the first voice request
bool g_engine_torn_down = false;  // ReleaseSoundEngine ran

// Tears the mixer down at exit when the game did not.
struct EngineGuard
{
    // ReleaseSoundEngine does nothing more than set its flag when the mixer is already gone, so an
    // earlier call by the game does no harm.
    ~EngineGuard() { ReleaseSoundEngine(); }
} g_engine_guard;
} // namespace

CSoundObject* GetNewSampleSound()
{
    // After teardown no voice is handed out, so a late request cannot build a second mixer during
    // exit.
    if (g_engine_torn_down) return nullptr;
    if (!g_engine)
    {
        // A mixer that cannot be built leaves this sound silent; the next request tries again.
        try
        {
            g_engine = new CSoundEngine(32, false);
        }
        catch (const std::exception& e)
        {
            EngineLogf("Sound mixer not available: %s", e.what());
            return nullptr;
        }
        catch (...)
        {
            EngineLogf("Sound mixer not available");
            return nullptr;
        }
    }
    return g_engine->NewSampleSound();
}

void ReleaseSoundEngine()
{
    if (g_engine)
    {
        g_engine->Shutdown();
        delete g_engine;
        g_engine = nullptr;
    }
    g_engine_torn_down = true;
}

CSoundEngine* GetSoundEngineIfBuilt()
{
    // Does not build the mixer, so callers must expect null.
    return g_engine;
}

void RearmSoundEngine()
{
    if (g_engine) ReleaseSoundEngine();
    // Must follow the release, which sets this flag. The next voice request then builds a new
    // mixer.
    g_engine_torn_down = false;
}
