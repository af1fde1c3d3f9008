// Movies for the sound tests, written with libavformat, libavcodec and libswresample.
#include "MovieMaker.h"

#include <cmath>
#include <memory>

// Builds small media files for tests: MakeMovie opens a muxer, adds one encoder per track, writes
// the header, encodes the picture and then each sound track, and closes with the trailer. The
// muxer must know all its streams before the header is written, so set-up and encoding are
// separate passes, with an Out per stream carrying its encoder and converter from one to the
// other. Encode moves the finished packets from an Out to the muxer. Sine makes 16-bit samples in
// the layout that a track's pcm expects.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
}

namespace sndtest
{

namespace
{

// The library fills the buffer with a generic text even for a code it does not know, so the result
// can go straight into a message.
std::string AvText(int code)
{
    char t[AV_ERROR_MAX_STRING_SIZE] = "";
    av_strerror(code, t, sizeof t);
    return t;
}

// One stream being written: its encoder and, for sound, the converter from 16-bit frames.
struct Out
{
    AVStream* stream = nullptr;
    AVCodecContext* enc = nullptr;
    SwrContext* swr = nullptr;
    // Both calls accept a pointer that is still null, so an Out dropped halfway through set-up is
    // released correctly. The stream is left alone because the format context owns it.
    ~Out()
    {
        swr_free(&swr);
        avcodec_free_context(&enc);
    }
};

// Sends one frame (null: the end) to the encoder and writes every packet it gives.
int Encode(AVFormatContext* fmt, Out& o, AVFrame* frame)
{
    int rc = avcodec_send_frame(o.enc, frame);
    if (rc < 0) return rc;
    AVPacket* pkt = av_packet_alloc();
    for (;;)
    {
        rc = avcodec_receive_packet(o.enc, pkt);
        // EAGAIN means the encoder wants more input, EOF that a flush is complete. Both are normal
        // ends and become 0. Emptying the encoder each time leaves it room for the next frame.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
        {
            rc = 0;
            break;
        }
        if (rc < 0) break;
        // The muxer may have picked its own time base in the header. With an encoder base of
        // 1/44100 and a stream base of 1/1000, a time of 1024 becomes 23.
        av_packet_rescale_ts(pkt, o.enc->time_base, o.stream->time_base);
        pkt->stream_index = o.stream->index;
        // This call takes over the packet's data and leaves pkt blank, so one packet serves the
        // whole loop.
        rc = av_interleaved_write_frame(fmt, pkt);
        if (rc < 0) break;
    }
    av_packet_free(&pkt);
    return rc;
}

} // namespace

std::vector<int16_t> Sine(double hz, int frames, int channels, int rate, double amp)
{
    std::vector<int16_t> v(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (int i = 0; i < frames; ++i)
    {
        // The peak is 32767 and not 32768, so amp 1 still fits in 16 bits. With hz 11025, rate
        // 44100 and amp 0.5, frame 1 is a quarter wave in and gives 16383.5, rounded to 16384.
        const double x = amp * 32767.0 * std::sin(2.0 * M_PI * hz * i / rate);
        for (int c = 0; c < channels; ++c)
            v[static_cast<size_t>(i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<int16_t>(std::lround(x));
    }
    return v;
}

bool MakeMovie(const std::string& path, const MovieSpec& spec, std::string* why)
{
    auto fail = [why](const std::string& w)
    {
        if (why) *why = w;
        return false;
    };
    AVFormatContext* fmt = nullptr;
    int rc = avformat_alloc_output_context2(&fmt, nullptr, spec.container.c_str(), path.c_str());
    if (rc < 0 || !fmt) return fail("no muxer " + spec.container);
    // Declared before outs and so destroyed after it: the encoders go first, then the file is
    // closed and the streams are freed, on every return path below.
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> own(fmt,
                                                                     [](AVFormatContext* f)
                                                                     {
                                                                         if (f->pb) avio_closep(&f->pb);
                                                                         avformat_free_context(f);
                                                                     });
    std::vector<std::unique_ptr<Out>> outs;
    const int fps = 10;
    // The picture lasts as long as the longest sound track, and at least 0.1 s so that a movie
    // without sound still gets one picture.
    double seconds = 0.1;
    for (const MovieTrack& t : spec.tracks)
        seconds = std::max(seconds, t.channels ? double(t.pcm.size() / size_t(t.channels)) / t.rate : 0.0);
    // The picture: a 32 x 32 grey square that brightens, ten frames a second.
    if (spec.picture)
    {
        const AVCodec* c = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        if (!c) return fail("no picture encoder");
        auto o = std::make_unique<Out>();
        o->stream = avformat_new_stream(fmt, nullptr);
        o->enc = avcodec_alloc_context3(c);
        o->enc->width = 32;
        o->enc->height = 32;
        o->enc->pix_fmt = AV_PIX_FMT_YUV420P;
        o->enc->time_base = AVRational{1, fps};
        o->enc->framerate = AVRational{fps, 1};
        o->enc->gop_size = 5;
        // Containers with this flag keep the codec headers in their own header, not in the
        // packets. The encoder must be told before it is opened.
        if (fmt->oformat->flags & AVFMT_GLOBALHEADER) o->enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((rc = avcodec_open2(o->enc, c, nullptr)) < 0) return fail("picture encoder: " + AvText(rc));
        // Copied after the encoder is opened, because opening fills in the codec headers that the
        // muxer needs.
        avcodec_parameters_from_context(o->stream->codecpar, o->enc);
        o->stream->time_base = o->enc->time_base;
        outs.push_back(std::move(o));
    }
    for (const MovieTrack& t : spec.tracks)
    {
        const AVCodec* c = avcodec_find_encoder_by_name(t.codec.c_str());
        if (!c) return fail("no encoder " + t.codec);
        auto o = std::make_unique<Out>();
        o->stream = avformat_new_stream(fmt, nullptr);
        o->enc = avcodec_alloc_context3(c);
        o->enc->sample_rate = t.rate;
        av_channel_layout_default(&o->enc->ch_layout, t.channels);
        // Takes the first format the encoder lists, which need not be interleaved 16-bit; the
        // converter below bridges the difference.
        o->enc->sample_fmt = c->sample_fmts ? c->sample_fmts[0] : AV_SAMPLE_FMT_S16;
        o->enc->time_base = AVRational{1, t.rate};
        o->enc->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
        if (fmt->oformat->flags & AVFMT_GLOBALHEADER) o->enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((rc = avcodec_open2(o->enc, c, nullptr)) < 0) return fail(t.codec + ": " + AvText(rc));
        avcodec_parameters_from_context(o->stream->codecpar, o->enc);
        o->stream->time_base = o->enc->time_base;
        // Rate and layout are the same on both sides, so only the sample format changes and n
        // frames in give n frames out.
        rc = swr_alloc_set_opts2(&o->swr, &o->enc->ch_layout, o->enc->sample_fmt, t.rate, &o->enc->ch_layout,
                                 AV_SAMPLE_FMT_S16, t.rate, 0, nullptr);
        if (rc < 0 || swr_init(o->swr) < 0) return fail("converter for " + t.codec);
        outs.push_back(std::move(o));
    }
    if (!(fmt->oformat->flags & AVFMT_NOFILE) &&
        (rc = avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
        return fail("cannot write " + path + ": " + AvText(rc));
    if ((rc = avformat_write_header(fmt, nullptr)) < 0) return fail("header: " + AvText(rc));

    AVFrame* frame = av_frame_alloc();
    // outs holds the picture first when there is one, so sound track k is at index k + 1,
    // otherwise at k.
    size_t first_sound = spec.picture ? 1 : 0;
    if (spec.picture)
    {
        Out& o = *outs[0];
        // Rounded up so that the picture covers the sound: 0.25 s at 10 pictures a second is 2.5,
        // so 3 pictures.
        const int n = static_cast<int>(std::ceil(seconds * fps));
        for (int i = 0; i < n && rc >= 0; ++i)
        {
            // Lets go of the last buffer, which the encoder may still hold, and resets the fields,
            // so format and size are set again for each picture.
            av_frame_unref(frame);
            frame->format = o.enc->pix_fmt;
            frame->width = 32;
            frame->height = 32;
            av_frame_get_buffer(frame, 0);
            // Plane 0 is brightness at 32 x 32, planes 1 and 2 are colour at 16 x 16, where 128
            // means grey. Rows are filled one at a time because linesize may exceed the width.
            // Brightness is 16 for picture 0, 24 for picture 1, and is back at 16 for picture 25.
            for (int p = 0; p < 3; ++p)
                for (int y = 0; y < (p ? 16 : 32); ++y)
                    std::fill_n(frame->data[p] + y * frame->linesize[p], p ? 16 : 32,
                                static_cast<uint8_t>(p ? 128 : 16 + i * 8 % 200));
            frame->pts = i;
            rc = Encode(fmt, o, frame);
        }
        if (rc >= 0) rc = Encode(fmt, o, nullptr);
    }
    for (size_t k = 0; k < spec.tracks.size() && rc >= 0; ++k)
    {
        const MovieTrack& t = spec.tracks[k];
        Out& o = *outs[first_sound + k];
        // An encoder that takes frames of any size, such as PCM, reports 0 here and gets blocks of
        // 1024. A track of 4410 frames is then cut into four blocks of 1024 and a last one of 314.
        const int per = o.enc->frame_size > 0 ? o.enc->frame_size : 1024;
        const int total = static_cast<int>(t.pcm.size() / static_cast<size_t>(t.channels));
        for (int at = 0; at < total && rc >= 0; at += per)
        {
            // Encoders with a fixed frame size take only whole frames but the last.
            const int n = std::min(per, total - at);
            av_frame_unref(frame);
            frame->format = o.enc->sample_fmt;
            av_channel_layout_copy(&frame->ch_layout, &o.enc->ch_layout);
            frame->sample_rate = t.rate;
            frame->nb_samples = n;
            av_frame_get_buffer(frame, 0);
            const uint8_t* in =
                reinterpret_cast<const uint8_t*>(t.pcm.data() + static_cast<size_t>(at) * t.channels);
            swr_convert(o.swr, frame->extended_data, n, &in, n);
            // The encoder's time base is 1 / rate, so the index of the block's first frame is its
            // time.
            frame->pts = at;
            rc = Encode(fmt, o, frame);
        }
        // Without this flush the packets an encoder still holds back would be missing from the end
        // of the track.
        if (rc >= 0) rc = Encode(fmt, o, nullptr);
    }
    av_frame_free(&frame);
    if (rc < 0) return fail("encoding: " + AvText(rc));
    if ((rc = av_write_trailer(fmt)) < 0) return fail("trailer: " + AvText(rc));
    return true;
}

} // namespace sndtest
