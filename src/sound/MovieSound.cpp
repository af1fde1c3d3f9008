// Movie sound streams on the mixer: the movie's sound track is fed into one 2D voice's queue.
#include "sound/MovieSound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/MacFolders.h"
#include "sound/SoundEngine.h"

namespace
{

constexpr uint32_t kChunkFrames = 4096;                   // frames fed into one queue slot
constexpr uint32_t kMaxTrackBytes = 512u * 1024u * 1024u; // larger sound tracks are refused

uint32_t Le32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Reads a whole file; false when it cannot be read or is too large.
bool ReadFile(const std::string& path, std::vector<unsigned char>* out)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && static_cast<unsigned long>(size) <= kMaxTrackBytes + 4096ul &&
         std::fseek(f, 0, SEEK_SET) == 0;
    if (ok)
    {
        out->resize(static_cast<size_t>(size));
        ok = size == 0 || std::fread(out->data(), 1, out->size(), f) == out->size();
    }
    std::fclose(f);
    return ok;
}

} // namespace

bool ReadMovieSoundTrack(const std::string& path, MovieSoundTrack* track, std::string* why)
{
    auto fail = [why](const char* w)
    {
        if (why) *why = w;
        return false;
    };
    std::vector<unsigned char> b;
    if (!ReadFile(path, &b)) return fail("the movie file cannot be read");
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail("the file is not a movie this platform can open");
    bool have_fmt = false;
    uint16_t tag = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t at = 12;
    while (at + 8 <= b.size())
    {
        const unsigned char* h = b.data() + at;
        const uint32_t size = Le32(h + 4);
        const size_t body = at + 8;
        if (size > b.size() - body) return fail("the movie file is cut short");
        if (std::memcmp(h, "fmt ", 4) == 0)
        {
            if (size < 16) return fail("the movie's sound description is cut short");
            tag = Le16(b.data() + body);
            channels = Le16(b.data() + body + 2);
            rate = Le32(b.data() + body + 4);
            bits = Le16(b.data() + body + 14);
            have_fmt = true;
        }
        else if (std::memcmp(h, "data", 4) == 0)
        {
            if (!have_fmt) return fail("the movie has no sound description");
            if (tag != 1 || bits != 16 || (channels != 1 && channels != 2))
                return fail("the movie's sound track is not 16-bit PCM, mono or stereo");
            if (rate == 0 || rate > 0xFFFFu) return fail("the movie's sound rate is out of range");
            const size_t frame = 2u * channels;
            const size_t frames = size / frame;
            track->rate_fixed = rate << 16;
            track->bits = bits;
            track->channels = channels;
            track->pcm.resize(frames * channels);
            const unsigned char* src = b.data() + body;
            for (size_t i = 0; i < track->pcm.size(); ++i)
                track->pcm[i] = static_cast<int16_t>(Le16(src + 2 * i));
            return true;
        }
        at = body + size + (size & 1u);
    }
    return fail("the movie has no sound track");
}

// ---------------------------------------------------------------------------------------------

std::recursive_mutex CStreamSound::s_list_mutex;
std::vector<CStreamSound*> CStreamSound::sQTStreams;
std::vector<CStreamSound*> CStreamSound::s_live;

CStreamSound::CStreamSound(CSoundEngine& engine) : CSoundObject(engine, 0xFFFFFFFFu)
{
    type_ = 2;
    available_ = false;
    std::lock_guard<std::recursive_mutex> list(s_list_mutex);
    s_live.push_back(this);
}

CStreamSound::~CStreamSound()
{
    close_stream();
    std::lock_guard<std::recursive_mutex> list(s_list_mutex);
    s_live.erase(std::remove(s_live.begin(), s_live.end(), this), s_live.end());
}

void CStreamSound::DetachEngine(CSoundEngine* engine)
{
    std::lock_guard<std::recursive_mutex> list(s_list_mutex);
    for (CStreamSound* s : std::vector<CStreamSound*>(s_live))
    {
        if (&s->engine_ != engine) continue;
        s->close_stream();
        std::lock_guard<std::recursive_mutex> lock(s->mutex_);
        s->detached_ = true;
    }
}

int32_t CStreamSound::open_stream(const char* name)
{
    close_stream();
    if (!name) return 0;
    FSRef ref;
    if (MacFolders::GetDataFolderItemRef(name, ref) != 0) return 0;
    return open_movie_file(ref.path);
}

int32_t CStreamSound::open_movie_file(const std::string& path)
{
    // Lock order: the list, then the stream.
    std::lock_guard<std::recursive_mutex> list(s_list_mutex);
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    close_stream();
    if (detached_) return 0;
    auto movie = std::make_unique<MovieHandle>();
    std::string why;
    if (!ReadMovieSoundTrack(path, &movie->track, &why)) return 0;
    // The track plays on one 2D voice of the mixer; none free means no stream.
    CSoundObject* voice = engine_.NewSampleSound();
    if (!voice) return 0;
    voice_ = voice;
    movie_ = std::move(movie);
    MovieSoundTrack& t = movie_->track;
    // The sample description's 16.16 rate rounded to whole hertz, 11 025 without one.
    uint32_t rate = t.rate_fixed ? (t.rate_fixed + 0x8000u) >> 16 : 11025u;
    movie_->time_scale = rate;
    native_rate_ = rate;
    format_ = GetMSSFormat(t.bits, t.channels);
    bytes_per_frame_ = format_ == DIG_F_STEREO_16 ? 4 : 2;
    for (auto& c : chunks_)
        c.assign(static_cast<size_t>(kChunkFrames) * static_cast<size_t>(t.channels), 0);
    voice_->set_sample_type(format_);
    voice_->set_sample_playback_rate(static_cast<int32_t>(rate));
    ChangedVolume();
    // Beginning of the movie, prerolled: the first chunks are queued once it plays.
    GoToTime(0);
    movie_->active = true;
    status_ = SMP_DONE;
    volume_ = 1.0f;
    left_ = right_ = 1.0f;
    pan_ = 0.5f;
    dry_ = wet_ = 1.0f;
    loop_count_ = 1;
    rate_ = static_cast<int32_t>(rate);
    ChangedVolume();
    sQTStreams.push_back(this);
    return 1;
}

void CStreamSound::close_stream()
{
    std::lock_guard<std::recursive_mutex> list(s_list_mutex);
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!movie_) return;
    if (voice_)
    {
        voice_->stop_sample();
        voice_->init_sample();
        voice_->Release();
        voice_ = nullptr;
    }
    movie_.reset();
    native_rate_ = 0;
    status_ = SMP_DONE;
    sQTStreams.erase(std::remove(sQTStreams.begin(), sQTStreams.end(), this), sQTStreams.end());
}

void CStreamSound::Release()
{
    {
        std::lock_guard<std::recursive_mutex> list(s_list_mutex);
        CSoundObject::Release();
    }
    delete this;
}

void CStreamSound::ApplyRate()
{
    if (!movie_ || !voice_ || !movie_->running) return;
    if (rate_ == static_cast<int32_t>(native_rate_))
    {
        voice_->set_sample_playback_rate(static_cast<int32_t>(native_rate_));
    }
    else
    {
        // Movie rate = rate / native rate in 16.16 fixed point; the voice plays the native-rate
        // frames at that speed.
        int64_t speed = native_rate_ ? (static_cast<int64_t>(rate_) << 16) / native_rate_ : 0;
        int64_t voice_rate = (static_cast<int64_t>(native_rate_) * speed + 0x8000) >> 16;
        if (voice_rate <= 0)
        {
            voice_->stop_sample(); // a movie rate of 0 holds the movie still
            return;
        }
        voice_->set_sample_playback_rate(static_cast<int32_t>(std::min<int64_t>(voice_rate, 0x7FFFFFFF)));
    }
    voice_->resume_sample();
}

void CStreamSound::resume_sample()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (status_ != SMP_DONE && status_ != SMP_STOPPED) return;
    status_ = SMP_PLAYING;
    if (!movie_) return;
    movie_->running = true;
    MoviesTask();
    ApplyRate();
}

void CStreamSound::stop_sample()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (status_ != SMP_PLAYING) return;
    status_ = SMP_STOPPED;
    if (!movie_) return;
    movie_->running = false;
    if (voice_) voice_->stop_sample();
}

void CStreamSound::end_sample()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (status_ != SMP_PLAYING) return;
    status_ = SMP_DONE;
    position_ = 0;
    if (!movie_) return;
    movie_->running = false;
    if (voice_) voice_->stop_sample();
    GoToTime(0);
}

void CStreamSound::set_sample_playback_rate(int32_t rate)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (rate == rate_) return;
    rate_ = rate;
    if (status_ == SMP_PLAYING) ApplyRate();
}

uint32_t CStreamSound::MovieTime()
{
    if (!movie_ || !voice_) return 0;
    const uint32_t bpf = bytes_per_frame_ ? bytes_per_frame_ : 2;
    uint64_t t = movie_->start_time + voice_->get_sample_bytes_consumed() / bpf;
    const uint32_t duration = movie_->track.frames();
    return t < duration ? static_cast<uint32_t>(t) : duration;
}

void CStreamSound::get_sample_ms_position(int32_t* total, int32_t* current)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!movie_ || movie_->time_scale == 0)
    {
        if (total) *total = 0;
        if (current) *current = 0;
        return;
    }
    const double scale = movie_->time_scale;
    if (total) *total = static_cast<int32_t>(movie_->track.frames() / scale * 1000.0);
    if (current) *current = static_cast<int32_t>(MovieTime() / scale * 1000.0);
}

void CStreamSound::set_sample_ms_position(int32_t ms)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!movie_) return;
    double t = (ms < 0 ? 0.0 : ms) / 1000.0 * movie_->time_scale;
    const uint32_t duration = movie_->track.frames();
    GoToTime(t >= duration ? duration : static_cast<uint32_t>(t));
    if (movie_->running)
    {
        MoviesTask();
        ApplyRate();
    }
}

void CStreamSound::GoToTime(uint32_t t)
{
    if (!movie_ || !voice_) return;
    // A fresh queue on the voice: the old chunks are dropped, the count of played frames restarts.
    voice_->init_sample();
    voice_->set_sample_type(format_);
    voice_->set_sample_playback_rate(static_cast<int32_t>(native_rate_));
    voice_->set_sample_volume(static_cast<float>(track_volume_) / 256.0f);
    movie_->start_time = t;
    movie_->fed_time = t;
}

bool CStreamSound::MoviesTask()
{
    if (!movie_ || !voice_) return true;
    const MovieSoundTrack& t = movie_->track;
    const uint32_t duration = t.frames();
    const size_t ch = static_cast<size_t>(t.channels);
    bool fed = false;
    while (movie_->running && movie_->fed_time < duration)
    {
        int32_t slot = voice_->sample_buffer_ready();
        if (slot < 0) break;
        const uint32_t n = std::min(kChunkFrames, duration - movie_->fed_time);
        std::vector<int16_t>& chunk = chunks_[slot];
        std::memcpy(chunk.data(), t.pcm.data() + static_cast<size_t>(movie_->fed_time) * ch,
                    n * ch * sizeof(int16_t));
        movie_->fed_time += n;
        // Loading resumes the voice; a stream held still at rate 0 keeps its voice stopped.
        voice_->load_sample_buffer(slot, chunk.data(), n * bytes_per_frame_);
        fed = true;
    }
    if (fed && rate_ != static_cast<int32_t>(native_rate_)) ApplyRate();
    return MovieTime() >= duration;
}

void CStreamSound::ChangedVolume()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    float tv = volume_ * std::max(left_, right_) * 256.0f;
    int32_t v = std::isnan(tv) ? 0 : static_cast<int32_t>(std::clamp(tv, 0.0f, 256.0f));
    float bal = (right_ - left_) * 128.0f;
    int32_t b = std::isnan(bal) ? 0 : static_cast<int32_t>(std::clamp(bal, -128.0f, 128.0f));
    track_volume_ = v;
    balance_ = b;
    pan_ = (static_cast<float>(b) + 128.0f) / 256.0f;
    if (!voice_) return;
    voice_->set_sample_volume(static_cast<float>(v) / 256.0f);
    // Balance: full on the favoured side, the other side lowered to silence at the far end.
    if (auto* s = dynamic_cast<CSampleSound*>(voice_))
    {
        const float lb = b > 0 ? 1.0f - b / 128.0f : 1.0f;
        const float rb = b < 0 ? 1.0f + b / 128.0f : 1.0f;
        s->SetChannelGains(lb, rb);
    }
}

void CStreamSound::UpdateAllStreams()
{
    std::lock_guard<std::recursive_mutex> list(s_list_mutex);
    for (size_t i = 0; i < sQTStreams.size(); ++i)
    {
        CStreamSound* s = sQTStreams[i];
        std::lock_guard<std::recursive_mutex> lock(s->mutex_);
        if (s->status_ != SMP_PLAYING || !s->movie_) continue;
        if (!s->MoviesTask()) continue;
        // The movie is done: play it again while the loop count allows (a track without frames
        // ends at once, or an endless loop count would restart it forever).
        if (s->loop_count_ == 1 || s->movie_->track.frames() == 0)
        {
            s->status_ = SMP_DONE;
            s->movie_->running = false;
            if (s->voice_) s->voice_->stop_sample();
        }
        else if (s->loop_count_ > 1)
        {
            --s->loop_count_;
        }
        if (s->status_ == SMP_PLAYING)
        {
            s->GoToTime(0);
            s->MoviesTask();
            s->ApplyRate();
        }
    }
}

size_t CStreamSound::StreamCount()
{
    std::lock_guard<std::recursive_mutex> list(s_list_mutex);
    return sQTStreams.size();
}

int32_t CStreamSound::GetTrackVolume()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return track_volume_;
}

int32_t CStreamSound::GetSoundBalance()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return balance_;
}

uint32_t CStreamSound::GetNativeRate()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return native_rate_;
}

CSoundObject* CStreamSound::GetVoice()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return voice_;
}
