// qx_synth: renders the game's sounds to Ogg Vorbis files.
//   qx_synth --list                 prints the file names, one a line
//   qx_synth OUTDIR [NAME...]       renders the named sounds (all when none) into OUTDIR
//   qx_synth --tone HZ SECONDS CHANNELS RATE OUT.ogg   a plain sine, for tests
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "OggWriter.h"
#include "Sounds.h"

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr,
                     "usage: qx_synth --list | OUTDIR [NAME...] | --tone HZ SECONDS CHANNELS RATE OUT\n");
        return 2;
    }
    const auto& table = synth::SoundTable();
    if (std::strcmp(argv[1], "--list") == 0)
    {
        for (const auto& r : table)
            std::printf("%s\n", r.file.c_str());
        return 0;
    }
    if (std::strcmp(argv[1], "--tone") == 0)
    {
        if (argc != 7) return 2;
        double hz = std::atof(argv[2]), sec = std::atof(argv[3]);
        int ch = std::atoi(argv[4]), rate = std::atoi(argv[5]);
        std::vector<float> pcm;
        long n = static_cast<long>(sec * rate);
        for (long i = 0; i < n; ++i)
        {
            float v = static_cast<float>(0.5 * std::sin(2 * 3.14159265358979 * hz * i / rate));
            for (int c = 0; c < ch; ++c)
                pcm.push_back(v);
        }
        std::string why;
        if (!WriteOggVorbis(argv[6], pcm, ch, rate, 0.5f, &why))
        {
            std::fprintf(stderr, "qx_synth: %s\n", why.c_str());
            return 1;
        }
        return 0;
    }
    std::string dir = argv[1];
    int failures = 0, made = 0;
    for (const auto& r : table)
    {
        bool wanted = argc == 2;
        for (int i = 2; i < argc && !wanted; ++i)
            wanted = r.file == argv[i];
        if (!wanted) continue;
        synth::Stereo s = r.make();
        s.normalize(r.peak_db);
        if (!r.loop)
        {
            // Drop the inaudible end of reverb tails (below -66 dBFS) and respect the length limit.
            size_t n = s.frames();
            const float floor = 0.0005f;
            while (n > 0 && std::fabs(s.l[n - 1]) < floor && std::fabs(s.r[n - 1]) < floor)
                --n;
            n += static_cast<size_t>(0.02 * synth::kRate);
            if (r.max_seconds > 0) n = std::min(n, static_cast<size_t>(r.max_seconds * synth::kRate));
            if (n < s.frames())
            {
                s.l.resize(n);
                s.r.resize(n);
            }
            // A short fade at the very end avoids a click when the sound stops.
            s.fade(0.0,
                   r.max_seconds > 0 && n == static_cast<size_t>(r.max_seconds * synth::kRate) ? 0.25 : 0.02);
        }
        std::string why;
        if (!WriteOggVorbis(dir + "/" + r.file + ".ogg", s.interleaved(r.channels), r.channels, synth::kRate,
                            0.45f, &why))
        {
            std::fprintf(stderr, "qx_synth: %s: %s\n", r.file.c_str(), why.c_str());
            ++failures;
        }
        ++made;
    }
    if (made == 0)
    {
        std::fprintf(stderr, "qx_synth: no such sound\n");
        return 2;
    }
    return failures ? 1 : 0;
}
