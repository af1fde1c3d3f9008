// Ogg Vorbis encoding of float PCM.
#include "OggWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <vorbis/vorbisenc.h>

namespace
{

// Writes every page the stream has ready (all of them when flush is set).
bool WritePages(ogg_stream_state* os, FILE* f, bool flush)
{
    ogg_page page;
    // A normal call takes out a page once the stream has gathered enough packets. Flushing also
    // forces out a part-filled one.
    while (flush ? ogg_stream_flush(os, &page) : ogg_stream_pageout(os, &page))
    {
        if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) !=
                static_cast<size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) !=
                static_cast<size_t>(page.body_len))
            return false;
    }
    return true;
}

} // namespace

bool WriteOggVorbis(const std::string& path, const std::vector<float>& pcm, int channels, int rate,
                    float quality, std::string* why)
{
    // The format is checked before anything is allocated, so this exit has nothing to release.
    if (channels < 1 || channels > 2 || rate <= 0)
    {
        if (why) *why = "bad format";
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0)
    {
        // The info struct still needs clearing after a failed setup.
        vorbis_info_clear(&vi);
        if (why) *why = "vorbis_encode_init_vbr failed";
        return false;
    }
    // Encoding goes to a side file that is renamed at the end, so a failed run doesn't leave a
    // half-written file under the real name.
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
    {
        vorbis_info_clear(&vi);
        if (why) *why = "cannot write " + tmp;
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "qx_synth");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x51584155);
    ogg_packet h0, h1, h2;
    vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
    ogg_stream_packetin(&os, &h0);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    // Flushing here makes the audio start on a fresh page after the three headers, as Vorbis in
    // Ogg requires.
    bool ok = WritePages(&os, f, true);

    // The division drops a trailing incomplete frame: 7 stereo samples give 3 frames.
    const long frames = static_cast<long>(pcm.size() / static_cast<size_t>(channels));
    long pos = 0;
    bool eos = false;
    while (ok && !eos)
    {
        long n = frames - pos;
        if (n > 1024) n = 1024;
        if (n > 0)
        {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buf[c][i] = pcm[static_cast<size_t>((pos + i) * channels + c)];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        else
        {
            // A count of zero tells the encoder that input has ended. It then drains what it holds
            // and marks the last packet e_o_s.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (ok && vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op))
            {
                ogg_stream_packetin(&os, &op);
                ok = WritePages(&os, f, false);
                if (op.e_o_s) eos = true;
            }
        }
        // Ends the loop even if no packet carried the end mark, since no input is left to produce
        // one.
        if (n <= 0 && !eos)
        {
            // All data written and flushed: the last packet carried e_o_s above.
            eos = true;
        }
    }
    ok = ok && WritePages(&os, f, true);
    // The block and the DSP state go before vi, because the DSP state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Closing writes out buffered data, so a full disk may show up only here. It must precede the
    // rename.
    if (std::fclose(f) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok)
    {
        std::remove(tmp.c_str());
        if (why) *why = "write failed: " + path;
    }
    return ok;
}
