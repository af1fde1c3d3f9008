// Movie sound streams on the mixer: the first sound track of a movie, decoded and converted by the
// FFmpeg libraries, is fed into one 2D voice's queue.
#include "sound/MovieSound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "engine/GuiLog.h"
#include "platform/MacFolders.h"
#include "sound/SoundEngine.h"

#include "sound/FfmpegLibs.h"

namespace
{

// The loaded FFmpeg functions; only reached after LoadFfmpeg succeeded.
const FfmpegApi& Av()
{
    return *LoadFfmpeg(nullptr);
}

constexpr uint32_t kChunkFrames = 4096;                   // frames fed into one queue slot
constexpr size_t kMaxTrackSamples = 128u * 1024u * 1024u; // longer sound tracks are refused
constexpr int kHighestRate = 65535;                       // the sample description's 16.16 rate holds no more
constexpr int kRateAboveTheHighest = 48000;
constexpr int kFastestInput = 384000; // faster claimed rates are damage, not sound
constexpr int kMostChannels = 32; // so are more channels               // what faster tracks are converted to
constexpr size_t kIoBlock = 32768; // bytes per read of a movie held in memory

// A movie held in memory, read by the demuxer through its own I/O callbacks.
struct MemoryMovie
{
    const unsigned char* data; // the movie's bytes
    size_t size;               // how many
    size_t pos;                // read position
};

int MemoryRead(void* opaque, uint8_t* buf, int n)
{
    auto* m = static_cast<MemoryMovie*>(opaque);
    if (m->pos >= m->size) return AVERROR_EOF;
    size_t k = std::min(static_cast<size_t>(n), m->size - m->pos);
    std::memcpy(buf, m->data + m->pos, k);
    m->pos += k;
    return static_cast<int>(k);
}

int64_t MemorySeek(void* opaque, int64_t offset, int whence)
{
    auto* m = static_cast<MemoryMovie*>(opaque);
    if (whence & AVSEEK_SIZE) return static_cast<int64_t>(m->size);
    int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE)
    {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = static_cast<int64_t>(m->pos);
        break;
    case SEEK_END:
        base = static_cast<int64_t>(m->size);
        break;
    default:
        return -1;
    }
    if (offset > INT64_MAX - base) return -1;
    const int64_t at = base + offset;
    if (at < 0 || at > static_cast<int64_t>(m->size)) return -1;
    m->pos = static_cast<size_t>(at);
    return at;
}

// FFmpeg's text for an error code.
std::string AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = "";
    Av().av_strerror(code, text, sizeof text);
    return text;
}

// Everything one read of a movie's sound track holds; freed in one place whatever the outcome.
class TrackReader
{
  public:
    ~TrackReader()
    {
        Av().av_frame_free(&frame);
        Av().av_packet_free(&packet);
        Av().swr_free(&swr);
        Av().avcodec_free_context(&decoder);
        Av().avformat_close_input(&format);
        if (io)
        {
            Av().av_freep(&io->buffer);
            Av().avio_context_free(&io);
        }
        Av().av_channel_layout_uninit(&in_layout);
        Av().av_channel_layout_uninit(&seen_layout);
        Av().av_channel_layout_uninit(&out_layout);
    }

    // Opens a movie file, or the movie in memory when path is null; false with the reason in why.
    bool Open(const char* path, MemoryMovie* memory, std::string* why)
    {
        // The libraries would otherwise print their own complaints about a broken movie.
        Av().av_log_set_level(AV_LOG_QUIET);
        format = Av().avformat_alloc_context();
        if (!format) return Fail(why, "out of memory");
        if (memory)
        {
            auto* buffer = static_cast<unsigned char*>(Av().av_malloc(kIoBlock));
            if (!buffer) return Fail(why, "out of memory");
            io = Av().avio_alloc_context(buffer, static_cast<int>(kIoBlock), 0, memory, MemoryRead, nullptr,
                                         MemorySeek);
            if (!io)
            {
                Av().av_free(buffer);
                return Fail(why, "out of memory");
            }
            format->pb = io;
            format->flags |= AVFMT_FLAG_CUSTOM_IO;
        }
        int rc = Av().avformat_open_input(&format, path ? path : "", nullptr, nullptr);
        if (rc < 0) return Fail(why, "the file is not a movie that can be opened (" + AvError(rc) + ")");
        rc = Av().avformat_find_stream_info(format, nullptr);
        if (rc < 0) return Fail(why, "the movie's tracks cannot be read (" + AvError(rc) + ")");
        // The first sound track, whatever else the movie holds.
        for (unsigned i = 0; i < format->nb_streams; ++i)
        {
            if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            {
                stream = static_cast<int>(i);
                break;
            }
        }
        if (stream < 0) return Fail(why, "the movie has no sound track");
        const AVCodecParameters* par = format->streams[stream]->codecpar;
        const AVCodec* codec = Av().avcodec_find_decoder(par->codec_id);
        if (!codec) return Fail(why, "the movie's sound track is in a format that cannot be decoded");
        decoder = Av().avcodec_alloc_context3(codec);
        if (!decoder) return Fail(why, "out of memory");
        rc = Av().avcodec_parameters_to_context(decoder, par);
        if (rc >= 0) rc = Av().avcodec_open2(decoder, codec, nullptr);
        if (rc < 0) return Fail(why, "the movie's sound track cannot be decoded (" + AvError(rc) + ")");
        if (decoder->sample_rate <= 0 || decoder->ch_layout.nb_channels <= 0)
            return Fail(why, "the movie's sound track has no sample rate or no channels");
        if (decoder->sample_rate > kFastestInput || decoder->ch_layout.nb_channels > kMostChannels)
            return Fail(why, "the movie's sound track claims " + std::to_string(decoder->sample_rate) +
                                 " Hz and " + std::to_string(decoder->ch_layout.nb_channels) +
                                 " channels, more than any sound has");
        out_rate = decoder->sample_rate <= kHighestRate ? decoder->sample_rate : kRateAboveTheHighest;
        out_channels = decoder->ch_layout.nb_channels >= 2 ? 2 : 1;
        Av().av_channel_layout_default(&out_layout, out_channels);
        frame = Av().av_frame_alloc();
        packet = Av().av_packet_alloc();
        if (!frame || !packet) return Fail(why, "out of memory");
        return true;
    }

    // Decodes the whole sound track into 16-bit frames of one or two channels at out_rate.
    bool Decode(std::vector<int16_t>* pcm, std::string* why)
    {
        int bad_packets = 0;
        bool any = false;
        for (;;)
        {
            int rc = Av().av_read_frame(format, packet);
            if (rc == AVERROR_EOF) break;
            if (rc < 0)
            {
                // A damaged container: what was decoded so far is not the whole track.
                return Fail(why, "the movie cannot be read to its end (" + AvError(rc) + ")");
            }
            // How far into the movie its packets, of any track, reach.
            if (packet->stream_index >= 0 && static_cast<unsigned>(packet->stream_index) < format->nb_streams)
            {
                const AVStream* ps = format->streams[packet->stream_index];
                const int64_t t = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
                if (t != AV_NOPTS_VALUE && ps->time_base.num > 0 && ps->time_base.den > 0 &&
                    t < INT64_MAX / 4 && t > INT64_MIN / 4 && packet->duration >= 0 &&
                    packet->duration < INT64_MAX / 4)
                {
                    const int64_t end =
                        Av().av_rescale_q(t + packet->duration, ps->time_base, AV_TIME_BASE_Q);
                    if (end > reached) reached = end;
                }
            }
            if (packet->stream_index == stream)
            {
                rc = Av().avcodec_send_packet(decoder, packet);
                if (rc < 0 && rc != AVERROR(EAGAIN)) ++bad_packets;
                if (!Receive(pcm, why)) return false;
                any = true;
            }
            Av().av_packet_unref(packet);
        }
        Av().avcodec_send_packet(decoder, nullptr);
        if (!Receive(pcm, why) || !Flush(pcm, why)) return false;
        if (any && pcm->empty() && bad_packets > 0)
            return Fail(why, "the movie's sound track cannot be decoded: every packet is damaged");
        // A track shorter than its own header says was cut off: refused rather than played in part.
        const AVStream* st = format->streams[stream];
        const AVCodecParameters* par = st->codecpar;
        if (st->duration > 0 && st->duration != AV_NOPTS_VALUE && st->time_base.num > 0 &&
            st->time_base.den > 0)
        {
            const int64_t declared = Av().av_rescale_q(st->duration, st->time_base, AVRational{1, out_rate});
            const int64_t slack = 2 * static_cast<int64_t>(par->frame_size) + par->initial_padding +
                                  par->trailing_padding + (out_rate != decoder->sample_rate ? 64 : 0);
            const int64_t got = static_cast<int64_t>(pcm->size() / static_cast<size_t>(out_channels));
            if (got + slack < declared)
                return Fail(why, "the movie is cut short: its sound track holds " + std::to_string(got) +
                                     " of the " + std::to_string(declared) + " frames it declares");
        }
        // The same for the movie as a whole: when its header gives its length, the packets of its
        // tracks reach to the end of it (a cut leaves every track short, however long each one is).
        if (format->duration > 0 && format->duration != AV_NOPTS_VALUE &&
            format->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE && reached != INT64_MIN)
        {
            const int64_t start = format->start_time != AV_NOPTS_VALUE ? format->start_time : 0;
            if (start < INT64_MAX / 4 && start > INT64_MIN / 4 && format->duration < INT64_MAX / 4 &&
                reached + AV_TIME_BASE / 5 < start + format->duration)
                return Fail(why, "the movie is cut short: it ends at " + std::to_string(reached / 1000) +
                                     " ms of the " + std::to_string(format->duration / 1000) +
                                     " ms it declares");
        }
        return true;
    }

    int out_rate = 0;     // rate of the decoded frames
    int out_channels = 0; // 1 or 2

  private:
    static bool Fail(std::string* why, const std::string& text)
    {
        if (why) *why = text;
        return false;
    }

    // Takes every frame the decoder has ready and converts it.
    bool Receive(std::vector<int16_t>* pcm, std::string* why)
    {
        for (;;)
        {
            int rc = Av().avcodec_receive_frame(decoder, frame);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) return true; // a damaged frame is skipped, as a player would
            bool ok = Convert(frame, pcm, why);
            Av().av_frame_unref(frame);
            if (!ok) return false;
        }
    }

    // Converts one decoded frame, setting the converter up again when the track changes its format.
    bool Convert(const AVFrame* f, std::vector<int16_t>* pcm, std::string* why)
    {
        if (f->nb_samples <= 0 || f->sample_rate <= 0 || f->ch_layout.nb_channels <= 0) return true;
        if (f->sample_rate > kFastestInput || f->ch_layout.nb_channels > kMostChannels)
            return Fail(why, "the movie's sound track changes to a rate or a channel count no sound has");
        if (!swr || f->sample_rate != in_rate || f->format != in_format ||
            Av().av_channel_layout_compare(&f->ch_layout, &seen_layout) != 0)
        {
            if (swr && !Flush(pcm, why)) return false;
            Av().swr_free(&swr);
            Av().av_channel_layout_uninit(&in_layout);
            Av().av_channel_layout_uninit(&seen_layout);
            if (Av().av_channel_layout_copy(&seen_layout, &f->ch_layout) < 0)
                return Fail(why, "out of memory");
            // Channels without a named order are taken in the usual order for their number.
            if (f->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
                Av().av_channel_layout_default(&in_layout, f->ch_layout.nb_channels);
            else if (Av().av_channel_layout_copy(&in_layout, &f->ch_layout) < 0)
                return Fail(why, "out of memory");
            in_rate = f->sample_rate;
            in_format = f->format;
            int rc = Av().swr_alloc_set_opts2(&swr, &out_layout, AV_SAMPLE_FMT_S16, out_rate, &in_layout,
                                              static_cast<AVSampleFormat>(in_format), in_rate, 0, nullptr);
            if (rc >= 0) rc = Av().swr_init(swr);
            if (rc < 0) return Fail(why, "the movie's sound track cannot be converted (" + AvError(rc) + ")");
        }
        return Run(const_cast<const uint8_t**>(f->extended_data), f->nb_samples, pcm, why);
    }

    // Converts n input frames (null: what the converter still holds) onto the end of pcm.
    bool Run(const uint8_t** in, int n, std::vector<int16_t>* pcm, std::string* why)
    {
        if (!swr) return true;
        const int room = Av().swr_get_out_samples(swr, n);
        if (room < 0) return Fail(why, "the movie's sound track cannot be converted");
        if (room == 0) return true;
        const size_t at = pcm->size();
        const size_t want = static_cast<size_t>(room) * static_cast<size_t>(out_channels);
        if (at + want > kMaxTrackSamples) return Fail(why, "the movie's sound track is too long");
        pcm->resize(at + want);
        uint8_t* out = reinterpret_cast<uint8_t*>(pcm->data() + at);
        const int got = Av().swr_convert(swr, &out, room, in, n);
        if (got < 0)
        {
            pcm->resize(at);
            return Fail(why, "the movie's sound track cannot be converted (" + AvError(got) + ")");
        }
        pcm->resize(at + static_cast<size_t>(got) * static_cast<size_t>(out_channels));
        return true;
    }

    // Takes what the converter still holds.
    bool Flush(std::vector<int16_t>* pcm, std::string* why) { return Run(nullptr, 0, pcm, why); }

    AVFormatContext* format = nullptr; // the demuxer
    AVIOContext* io = nullptr;         // its reader of a movie in memory (null for a file)
    AVCodecContext* decoder = nullptr; // the sound track's decoder
    SwrContext* swr = nullptr;         // converter to the mixer's format
    AVFrame* frame = nullptr;          // one decoded frame
    AVPacket* packet = nullptr;        // one packet of the movie
    int stream = -1;                   // index of the sound track
    int64_t reached = INT64_MIN;       // latest end of any packet, in AV_TIME_BASE units
    int in_rate = 0;                   // what the converter was set up for: rate,
    int in_format = -1;                // sample format
    AVChannelLayout in_layout = {};    // and channel layout
    AVChannelLayout seen_layout = {};  // the frames' own layout it was set up from
    AVChannelLayout out_layout = {};   // mono or stereo
};

// A RIFF WAVE file whose sound chunk claims more bytes than the file holds was cut off (the demuxer
// quietly plays what is there). read_at(offset, buffer, n) reads n bytes of the file at offset.
template <typename ReadAt> bool WaveCutShort(uint64_t size, ReadAt read_at)
{
    unsigned char h[12];
    if (size < 12 || !read_at(0, h, 12) || std::memcmp(h, "RIFF", 4) != 0 ||
        std::memcmp(h + 8, "WAVE", 4) != 0)
        return false;
    uint64_t at = 12;
    for (int chunks = 0; chunks < 4096 && at + 8 <= size; ++chunks)
    {
        unsigned char c[8];
        if (!read_at(at, c, 8)) return false;
        const uint64_t n = uint64_t(c[4]) | uint64_t(c[5]) << 8 | uint64_t(c[6]) << 16 | uint64_t(c[7]) << 24;
        // A size of all ones is what a recorder writes while it still streams: no claim is made.
        if (std::memcmp(c, "data", 4) == 0) return n != 0xFFFFFFFFu && at + 8 + n > size;
        at += 8 + n + (n & 1);
    }
    return false;
}

// Reads the first sound track of a movie opened by the reader.
bool ReadTrack(TrackReader& reader, MovieSoundTrack* track, std::string* why)
{
    std::vector<int16_t> pcm;
    if (!reader.Decode(&pcm, why)) return false;
    track->rate_fixed = static_cast<uint32_t>(reader.out_rate) << 16;
    track->bits = 16;
    track->channels = reader.out_channels;
    track->pcm = std::move(pcm);
    return true;
}

} // namespace

bool ReadMovieSoundTrack(const std::string& path, MovieSoundTrack* track, std::string* why)
{
    // Only a regular file: a pipe or a device named as a movie must not stall the game.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    {
        if (why) *why = "the movie file cannot be read";
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    bool cut = f && WaveCutShort(static_cast<uint64_t>(st.st_size),
                                 [f](uint64_t at, void* buf, size_t n) {
                                     return fseeko(f, static_cast<off_t>(at), SEEK_SET) == 0 &&
                                            std::fread(buf, 1, n, f) == n;
                                 });
    if (f) std::fclose(f);
    if (cut)
    {
        if (why) *why = "the movie is cut short: its sound chunk claims more bytes than the file holds";
        return false;
    }
    if (!LoadFfmpeg(why)) return false;
    TrackReader reader;
    return reader.Open(path.c_str(), nullptr, why) && ReadTrack(reader, track, why);
}

bool ReadMovieSoundTrackFromMemory(const unsigned char* data, size_t size, MovieSoundTrack* track,
                                   std::string* why)
{
    MemoryMovie memory{data, data ? size : 0, 0};
    if (WaveCutShort(memory.size,
                     [&memory](uint64_t at, void* buf, size_t n)
                     {
                         if (at > memory.size || n > memory.size - at) return false;
                         std::memcpy(buf, memory.data + at, n);
                         return true;
                     }))
    {
        if (why) *why = "the movie is cut short: its sound chunk claims more bytes than the file holds";
        return false;
    }
    if (!LoadFfmpeg(why)) return false;
    TrackReader reader;
    return reader.Open(nullptr, &memory, why) && ReadTrack(reader, track, why);
}

// ---------------------------------------------------------------------------------------------

std::recursive_mutex CStreamSound::s_list_mutex;
// sQTStreams drives feeding and holds open streams only; s_live also holds closed ones, so that
// DetachEngine can reach a stream that might be opened later.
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
    if (!ReadMovieSoundTrack(path, &movie->track, &why))
    {
        // No sound, and the log says why once per failed open.
        error_ = why;
        EngineLogf("The movie %s gives no sound: %s.", path.c_str(), why.c_str());
        return 0;
    }
    error_.clear();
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

std::string CStreamSound::GetError()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return error_;
}
