// Instruments, drums and crowd sounds.
#include "Instruments.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace synth
{

// Synthesises notes, drum hits and crowd noises as sample buffers, and turns melody text into
// timed notes. The note functions return a buffer longer than the requested duration, so that
// decay or release can ring out past the note's end. Noise comes from seeded generators, so equal
// arguments repeat the same sound. Crowd scenes share one generator among their helpers: adding,
// removing or reordering a draw changes what follows it. Applause and CrowdReaction place many
// single sounds into a stereo buffer, then high-pass it and add reverb last.
std::vector<float> Bell(double f, double dur, double bright)
{
    static const double ratio[] = {1.0, 2.0, 2.76, 5.40, 8.93};
    static const double amp[] = {1.0, 0.35, 0.5, 0.25, 0.12};
    // Decay times shrink for higher partials, so the tone grows purer as it rings. They are scaled
    // by 0.4 + dur: for a one-second note the fundamental fades with 1.4 s and the top partial
    // with 0.14 s.
    static const double tau[] = {1.0, 0.6, 0.45, 0.22, 0.1};
    double len = dur + 1.5;
    auto s = mono(len);
    for (int k = 0; k < 5; ++k)
    {
        double fk = f * ratio[k];
        // Partials above 19845 Hz are dropped because they would alias: at f = 4000 the last two
        // (21600 and 35720 Hz) are skipped.
        if (fk > kRate * 0.45) continue;
        // The first two partials keep their level, so bright changes the colour and not the body
        // of the note.
        double a = amp[k] * (k > 1 ? bright : 1.0);
        double w = 2 * kPi * fk / kRate;
        for (size_t i = 0; i < s.size(); ++i)
        {
            double t = static_cast<double>(i) / kRate;
            s[i] += static_cast<float>(a * std::sin(w * i) * std::exp(-t / (tau[k] * (0.4 + dur))));
        }
    }
    // Soft mallet attack.
    for (size_t i = 0; i < s.size() && i < 200; ++i)
        s[i] *= static_cast<float>(i) / 200.0f;
    return s;
}

std::vector<float> FmBell(double f, double dur, double index)
{
    double len = dur + 2.0;
    auto s = mono(len);
    // The modulator runs at 3.5 times the carrier, a ratio that gives inharmonic, bell-like
    // sidebands.
    double wc = 2 * kPi * f / kRate, wm = 2 * kPi * f * 3.5 / kRate;
    for (size_t i = 0; i < s.size(); ++i)
    {
        double t = static_cast<double>(i) / kRate;
        double env = std::exp(-t / (0.5 + dur * 0.5));
        // The modulation depth fades with 0.4 s, faster than the loudness (at least 0.5 s), so the
        // strike is rich and the end close to a plain sine.
        double idx = index * std::exp(-t / 0.4);
        s[i] = static_cast<float>(env * std::sin(wc * i + idx * std::sin(wm * i)));
    }
    for (size_t i = 0; i < s.size() && i < 100; ++i)
        s[i] *= static_cast<float>(i) / 100.0f;
    return s;
}

std::vector<float> Marimba(double f, double dur)
{
    auto s = mono(dur + 0.6);
    static const double ratio[] = {1.0, 3.93, 9.2};
    static const double amp[] = {1.0, 0.25, 0.08};
    // The decay times are fixed; dur only sets how much of the ring the buffer holds.
    static const double tau[] = {0.35, 0.08, 0.03};
    for (int k = 0; k < 3; ++k)
    {
        double w = 2 * kPi * f * ratio[k] / kRate;
        for (size_t i = 0; i < s.size(); ++i)
            s[i] += static_cast<float>(amp[k] * std::sin(w * i) * std::exp(-(double)i / kRate / tau[k]));
    }
    for (size_t i = 0; i < s.size() && i < 60; ++i)
        s[i] *= static_cast<float>(i) / 60.0f;
    return s;
}

std::vector<float> Pluck(double f, double dur, double damp, uint32_t seed)
{
    auto s = mono(dur + 0.8);
    // The delay line holds about one period, so its length sets the pitch: 440 Hz gives 100
    // samples. At least two are needed, as the loop averages neighbours.
    size_t n = static_cast<size_t>(kRate / f);
    if (n < 2) n = 2;
    Rng rng(seed);
    std::vector<float> line(n);
    for (auto& x : line)
        x = static_cast<float>(rng.uni(-1, 1));
    // Soften the excitation a little.
    for (size_t i = 1; i < n; ++i)
        line[i] = 0.5f * (line[i] + line[i - 1]);
    size_t p = 0;
    // Damp 1 gives k = 0.5 and damp 0 gives 0.49. With the factor 0.998 a pass through the line
    // keeps 99.8% or 97.8% of the low frequencies, so a larger damp rings longer.
    float k = static_cast<float>(0.5 - 0.5 * (1.0 - damp) * 0.02);
    for (size_t i = 0; i < s.size(); ++i)
    {
        size_t q = (p + 1) % n;
        // The old sample is sent out before its averaged replacement is stored; the averaging
        // dulls the tone a little on each pass.
        float y = line[p];
        line[p] = (line[p] + line[q]) * k * 0.998f;
        p = q;
        s[i] = y;
    }
    // Note-off damping after dur.
    for (size_t i = static_cast<size_t>(dur * kRate); i < s.size(); ++i)
        s[i] *= static_cast<float>(std::exp(-((double)i / kRate - dur) / 0.08));
    return s;
}

std::vector<float> Brass(double f, double dur, double bright)
{
    double len = dur + 0.3;
    auto s = mono(len);
    Biquad lp;
    // Different start phases keep the two saws from starting in step. The second runs 0.4% sharp,
    // which at 440 Hz beats about 1.8 times a second.
    double p1 = 0, p2 = 0.37;
    for (size_t i = 0; i < s.size(); ++i)
    {
        double t = static_cast<double>(i) / kRate;
        // The release of 0.2 s fits into the extra 0.3 s of buffer; a longer release than the
        // extra would be cut off with a click.
        double env = adsr(t, dur, 0.04, 0.15, 0.75, 0.2);
        // The vibrato grows over the first 0.3 s, so the attack is in tune.
        double vib = 1.0 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.3);
        double fi = f * vib;
        double dt1 = fi / kRate, dt2 = fi * 1.004 / kRate;
        // The phase is accumulated rather than computed from t, so a changing frequency causes no
        // jumps.
        p1 += dt1;
        if (p1 >= 1) p1 -= 1;
        p2 += dt2;
        if (p2 >= 1) p2 -= 1;
        float x = 0.5f * (saw(p1, dt1) + saw(p2, dt2));
        // The cutoff follows the envelope, from 1.5 * f up to 8 * f at bright 1.3. Retuning once
        // per 32 samples saves trigonometry, and i = 0 sets the filter before its first use.
        if (i % 32 == 0) lp.lowpass(f * (1.5 + 5.0 * bright * env), 0.9);
        s[i] = lp.run(x) * static_cast<float>(env);
    }
    return s;
}

std::vector<float> Lead(double f, double dur)
{
    auto s = mono(dur + 0.25);
    Biquad lp;
    double p = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        double t = static_cast<double>(i) / kRate;
        double env = adsr(t, dur, 0.008, 0.12, 0.6, 0.15);
        double vib = 1.0 + 0.005 * std::sin(2 * kPi * 6.0 * t) * std::min(1.0, t / 0.25);
        double dt = f * vib / kRate;
        p += dt;
        if (p >= 1) p -= 1;
        float x = 0.6f * square(p, dt) + 0.4f * saw(p, dt);
        // Here the cutoff follows its own decay, from 8 * f down to 2 * f with 0.12 s, whatever
        // the note's length.
        if (i % 32 == 0) lp.lowpass(f * (2.0 + 6.0 * std::exp(-t / 0.12)), 1.0);
        s[i] = lp.run(x) * static_cast<float>(env);
    }
    return s;
}

std::vector<float> Bass(double f, double dur)
{
    auto s = mono(dur + 0.1);
    Biquad lp;
    double p = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        double t = static_cast<double>(i) / kRate;
        double env = adsr(t, dur, 0.005, 0.1, 0.7, 0.06);
        double dt = f / kRate;
        p += dt;
        if (p >= 1) p -= 1;
        // The sine shares the saw's phase and strengthens the fundamental, which the low cutoff
        // favours.
        float x = 0.7f * saw(p, dt) + 0.6f * static_cast<float>(std::sin(2 * kPi * p));
        // The sweep is a fixed 900 Hz on top of 2 * f, so low notes get an audible attack too: 55
        // Hz starts at 1010 Hz and settles at 110 Hz.
        if (i % 32 == 0) lp.lowpass(f * 2.0 + 900.0 * std::exp(-t / 0.07), 1.1);
        s[i] = lp.run(x) * static_cast<float>(env);
    }
    return s;
}

std::vector<float> Pad(const std::vector<double>& freqs, double dur, double cutoff)
{
    auto s = mono(dur + 0.8);
    // Five saws per note, from 1.1% flat to 1.2% sharp, beat against each other and thicken the
    // sound.
    static const double det[] = {-0.011, -0.004, 0.0, 0.005, 0.012};
    for (double f : freqs)
    {
        for (double d : det)
        {
            // Start phases come from the pitch and detuning, which spreads them without a random
            // generator. At 220 Hz the first voice starts at 0.9 and the middle one at 0.
            double p = std::fmod(f * 13.7 + d * 100, 1.0);
            double fi = f * (1 + d);
            for (size_t i = 0; i < s.size(); ++i)
            {
                p += fi / kRate;
                if (p >= 1) p -= 1;
                s[i] += saw(p, fi / kRate) * 0.2f;
            }
        }
    }
    // One filter and one envelope over the sum do the same work as one per voice, since the voices
    // share cutoff and timing.
    Biquad lp;
    lp.lowpass(cutoff, 0.7);
    filter(s, lp);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= adsr(static_cast<double>(i) / kRate, dur, 0.3, 0.4, 0.85, 0.7);
    return s;
}

std::vector<float> Stab(const std::vector<double>& freqs, double dur)
{
    auto s = mono(dur + 0.2);
    for (double f : freqs)
    {
        // Brass returns 0.1 s more than s holds, but its release ends at dur + 0.2, so only
        // silence is left out.
        auto b = Brass(f, dur, 1.3);
        for (size_t i = 0; i < s.size() && i < b.size(); ++i)
            s[i] += b[i] * 0.35f;
    }
    return s;
}

std::vector<float> Timpani(double f, double dur)
{
    auto s = mono(dur + 1.2);
    // The partials decay with 0.9, 0.45, 0.3 and 0.225 s, leaving mostly the fundamental after the
    // strike.
    static const double ratio[] = {1.0, 1.5, 1.98, 2.44};
    static const double amp[] = {1.0, 0.5, 0.3, 0.15};
    for (int k = 0; k < 4; ++k)
    {
        double w = 2 * kPi * f * ratio[k] / kRate;
        for (size_t i = 0; i < s.size(); ++i)
            s[i] +=
                static_cast<float>(amp[k] * std::sin(w * i) * std::exp(-(double)i / kRate / (0.9 / (1 + k))));
    }
    // The fixed seed makes the stick noise the same for each call; it fades within a few hundred
    // samples, about 7 ms per time constant.
    Rng rng(7);
    for (size_t i = 0; i < 2000 && i < s.size(); ++i)
        s[i] += static_cast<float>(rng.uni(-0.3, 0.3) * std::exp(-(double)i / 300.0));
    return s;
}

std::vector<float> Kick()
{
    auto s = mono(0.45);
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        double t = static_cast<double>(i) / kRate;
        // The pitch drops from 155 to 45 Hz with a time constant of 40 ms. Summing the phase keeps
        // the wave continuous through the sweep.
        double f = 45 + 110 * std::exp(-t / 0.04);
        ph += 2 * kPi * f / kRate;
        // The first 80 samples carry an offset falling from 0.4 to 0, heard as the beater's click.
        s[i] = static_cast<float>(std::sin(ph) * std::exp(-t / 0.18) + (i < 80 ? 0.4 * (1 - i / 80.0) : 0.0));
    }
    return s;
}

std::vector<float> Snare(uint32_t seed)
{
    auto s = mono(0.3);
    Rng rng(seed);
    Biquad bp;
    bp.bandpass(2500, 0.6);
    Biquad hp;
    hp.highpass(600, 0.7);
    for (size_t i = 0; i < s.size(); ++i)
    {
        double t = static_cast<double>(i) / kRate;
        // The band-pass and high-pass remove much of the noise's energy; 2.2 brings its level back
        // up.
        float n = hp.run(bp.run(static_cast<float>(rng.uni(-1, 1)))) * 2.2f;
        // The noise outlasts the 185 Hz body (0.09 against 0.05 s), so the drum ends in its
        // rattle.
        s[i] = static_cast<float>(n * std::exp(-t / 0.09) +
                                  0.5 * std::sin(2 * kPi * 185 * t) * std::exp(-t / 0.05));
    }
    return s;
}

std::vector<float> Hat(bool open, uint32_t seed)
{
    auto s = mono(open ? 0.4 : 0.08);
    Rng rng(seed);
    Biquad hp;
    hp.highpass(7500, 0.7);
    // The closed hat's 0.08 s buffer spans about 3.6 time constants, so it has fallen to under 3%
    // where the buffer ends.
    double tau = open ? 0.14 : 0.022;
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = hp.run(static_cast<float>(rng.uni(-1, 1))) *
               static_cast<float>(std::exp(-(double)i / kRate / tau));
    return s;
}

std::vector<float> Crash(double dur, uint32_t seed)
{
    auto s = mono(dur);
    Rng rng(seed);
    Biquad hp, pk;
    hp.highpass(3500, 0.6);
    pk.peak(6000, 1.0, 6);
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i)
    {
        // Exponential decay that reaches silence smoothly at the end instead of being cut off.
        double u = static_cast<double>(i) / static_cast<double>(n);
        // From 60% of the length a half cosine runs from 1 to 0, passing 0.5 at u = 0.8. The
        // exponential alone would still be at about 3.6% at the end.
        double tail = u > 0.6 ? 0.5 + 0.5 * std::cos(kPi * (u - 0.6) / 0.4) : 1.0;
        s[i] = pk.run(hp.run(static_cast<float>(rng.uni(-1, 1)))) *
               static_cast<float>(std::exp(-(double)i / kRate / (dur * 0.3)) * tail);
    }
    return s;
}

std::vector<float> Tick(double f, double dur)
{
    auto s = mono(dur);
    for (size_t i = 0; i < s.size(); ++i)
    {
        double t = static_cast<double>(i) / kRate;
        // The second tone at 1.62 times the pitch is inharmonic, which makes a click rather than a
        // note; the 12 ms decay does not depend on dur.
        s[i] =
            static_cast<float>((std::sin(2 * kPi * f * t) * 0.8 + std::sin(2 * kPi * f * 1.62 * t) * 0.35) *
                               std::exp(-t / 0.012));
    }
    for (size_t i = 0; i < s.size() && i < 20; ++i)
        s[i] *= static_cast<float>(i) / 20.0f;
    return s;
}

std::vector<float> Whoosh(double dur, double f0, double f1, uint32_t seed)
{
    auto s = mono(dur);
    Rng rng(seed);
    Biquad bp;
    for (size_t i = 0; i < s.size(); ++i)
    {
        double t = static_cast<double>(i) / kRate, u = t / dur;
        // The centre moves by equal ratios, as pitch is heard: from 400 to 1600 Hz it passes 800
        // halfway. Both frequencies must be above zero.
        if (i % 16 == 0) bp.bandpass(f0 * std::pow(f1 / f0, u), 1.2);
        // The half sine is complete at u = 0.87, so the last 13% is silent.
        double env = std::sin(kPi * std::min(1.0, u * 1.15));
        s[i] = bp.run(static_cast<float>(rng.uni(-1, 1))) * static_cast<float>(env * env) * 2.0f;
    }
    return s;
}

namespace
{

// One hand clap: a few quick bursts of band-limited noise and a short tail.
std::vector<float> ClapHit(Rng& rng, double centre)
{
    auto s = mono(0.12);
    Biquad bp;
    bp.bandpass(centre, 1.1 + rng.uni(0, 0.8));
    Biquad hp;
    hp.highpass(400, 0.7);
    // Start times of the three bursts. Draws inside braces run from left to right, so the sequence
    // is fixed.
    double gaps[3] = {0.0, rng.uni(0.006, 0.011), rng.uni(0.013, 0.02)};
    for (size_t i = 0; i < s.size(); ++i)
    {
        double t = static_cast<double>(i) / kRate;
        double env = 0;
        for (int k = 0; k < 3; ++k)
        {
            double u = t - gaps[k];
            // The first two bursts are short and weaker, the third is the body of the clap. Its
            // decay time is drawn anew for each sample, which roughens the tail and uses many
            // draws from the shared generator.
            if (u >= 0) env += (k == 2 ? 1.0 : 0.55) * std::exp(-u / (k == 2 ? rng.uni(0.018, 0.03) : 0.004));
        }
        s[i] = hp.run(bp.run(static_cast<float>(rng.uni(-1, 1)))) * static_cast<float>(env);
    }
    return s;
}

// A vowel's formants (Hz) and their gains.
struct Vowel
{
    double f[3];
    double g[3];
};
// Callers pick vowels by position in this table, so a reordering would change the voices they get.
const Vowel kVowels[] = {
    {{800, 1150, 2900}, {1.0, 0.5, 0.12}},  // ah
    {{450, 800, 2830}, {1.0, 0.3, 0.06}},   // oh
    {{325, 700, 2530}, {1.0, 0.18, 0.03}},  // oo
    {{390, 2300, 3000}, {1.0, 0.35, 0.12}}, // ee
    {{570, 840, 2410}, {1.0, 0.45, 0.06}},  // aw
    {{660, 1700, 2400}, {1.0, 0.4, 0.1}},   // ae ("yeah")
};

// One voice of a crowd: pitch from f0a to f0b, vowel from va to vb.
std::vector<float> CrowdVoice(Rng& rng, double dur, double f0a, double f0b, int va, int vb, double breath)
{
    auto s = mono(dur);
    Biquad f[3];
    // A random start phase keeps voices of similar pitch from lining up.
    double p = rng.uni();
    double vib_rate = rng.uni(4.5, 6.5), vib_depth = rng.uni(0.005, 0.02);
    double jitter = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        double t = static_cast<double>(i) / kRate, u = t / dur;
        // The pitch glides during the first 30% and then holds, while the vowel keeps moving to
        // the end.
        double shape = u < 0.3 ? u / 0.3 : 1.0;
        double f0 = (f0a + (f0b - f0a) * shape) * (1 + vib_depth * std::sin(2 * kPi * vib_rate * t));
        // Jitter and formants are renewed about every 1.5 ms; the pass at i = 0 tunes the filters
        // before they first run.
        if (i % 64 == 0)
        {
            jitter = rng.gauss(0, 0.004);
            for (int k = 0; k < 3; ++k)
            {
                // Going from vowel 0 to vowel 1, the first formant moves from 800 to 450 Hz and is
                // at 625 Hz halfway.
                double fk = kVowels[va].f[k] + (kVowels[vb].f[k] - kVowels[va].f[k]) * u;
                f[k].bandpass(fk, 5.0 + k * 2);
            }
        }
        double dt = f0 * (1 + jitter) / kRate;
        p += dt;
        if (p >= 1) p -= 1;
        // Breath 0.35 mixes 65% saw with 35% noise ahead of the formant filters, so both take on
        // the vowel.
        float src = saw(p, dt) * static_cast<float>(1 - breath) + static_cast<float>(rng.uni(-1, 1) * breath);
        float y = 0;
        for (int k = 0; k < 3; ++k)
        {
            double g = kVowels[va].g[k] + (kVowels[vb].g[k] - kVowels[va].g[k]) * u;
            y += f[k].run(src) * static_cast<float>(g);
        }
        // An 80 ms attack, then a slow fall that reaches zero at the end; max keeps the base of
        // the fractional power from going negative.
        double env = std::min(1.0, t / 0.08) * std::pow(std::max(0.0, 1.0 - u), 0.6);
        s[i] = y * static_cast<float>(env);
    }
    return s;
}

// A wolf whistle: a rise and a fall.
std::vector<float> Whistle(Rng& rng)
{
    double d1 = rng.uni(0.25, 0.4), gap = rng.uni(0.05, 0.12), d2 = rng.uni(0.4, 0.7);
    double base = rng.uni(1400, 2000), top = base * rng.uni(1.5, 1.9);
    auto s = mono(d1 + gap + d2);
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        double t = static_cast<double>(i) / kRate;
        double f, env;
        if (t < d1)
        {
            double u = t / d1;
            // The squared position makes the rise start slowly and speed up towards the top.
            f = base + (top - base) * u * u;
            env = std::min(1.0, t / 0.03) * (u > 0.85 ? (1 - u) / 0.15 : 1.0);
        }
        else if (t < d1 + gap)
        {
            // Silent gap between the two parts; the phase keeps running at the top pitch.
            f = top;
            env = 0;
        }
        else
        {
            double u = (t - d1 - gap) / d2;
            // With base 1500 and top 2500 the fall starts at 2450 Hz and ends at 1150 Hz, below
            // where the whistle began.
            f = top * 0.98 - (top - base * 0.8) * u;
            env = std::min(1.0, (t - d1 - gap) / 0.03) * (1 - u);
        }
        ph += 2 * kPi * f * (1 + 0.003 * std::sin(2 * kPi * 7 * t)) / kRate;
        s[i] = static_cast<float>(std::sin(ph) * env + rng.uni(-0.02, 0.02) * env);
    }
    return s;
}

} // namespace

Stereo Applause(const CrowdSpec& spec)
{
    Rng rng(spec.seed);
    Stereo out(spec.seconds + spec.release + 0.5);
    double total = spec.seconds + spec.release;
    for (int c = 0; c < spec.clappers; ++c)
    {
        // The lower and upper limits also protect the loop below: at 7 claps a second the step is
        // 0.143 s, far more than the 0.012 s timing jitter could turn negative.
        double rate = std::clamp(rng.gauss(4.6, 0.8), 2.8, 7.0);
        double centre = rng.uni(900, 2600);
        double gain = rng.uni(0.25, 1.0);
        float pan = static_cast<float>(rng.uni(-0.9, 0.9));
        double start = rng.uni(0, spec.onset) + rng.uni(0, 0.05);
        // Clappers drop out one by one during the release instead of stopping together.
        double stop = spec.seconds + rng.uni(0, spec.release) * rng.uni(0.3, 1.0);
        // Farther clappers are duller and quieter.
        double dist = rng.uni(0, 1);
        // Each clapper gets a buffer of their own, because the distance filter and gain apply to
        // the whole of their clapping.
        Stereo one(total + 0.3);
        for (double t = start; t < stop; t += 1.0 / rate + rng.gauss(0, 0.012))
        {
            auto hit = ClapHit(rng, centre * (1 - 0.35 * dist));
            double fade = 1.0;
            if (t < start + 0.3) fade = 0.5 + 0.5 * (t - start) / 0.3;
            // The last 0.4 s fall towards a tenth of the level, as tired hands do; the floor keeps
            // late claps audible.
            if (t > stop - 0.4) fade *= std::max(0.1, (stop - t) / 0.4);
            one.add(t, hit, static_cast<float>(gain * fade * rng.uni(0.7, 1.0)), pan);
        }
        if (dist > 0.5)
        {
            Biquad lp;
            lp.lowpass(3500, 0.7);
            filter(one.l, lp);
            Biquad lp2;
            lp2.lowpass(3500, 0.7);
            filter(one.r, lp2);
        }
        out.add(0, one, static_cast<float>(1.0 - 0.5 * dist));
    }
    if (spec.cheer > 0)
    {
        // A cheer of 0.5 gives 15 voices, and 1 gives 24.
        int voices = static_cast<int>(6 + 18 * spec.cheer);
        for (int v = 0; v < voices; ++v)
        {
            bool high = rng.uni() < 0.45;
            double f0 = high ? rng.uni(260, 420) : rng.uni(120, 210);
            // The inner max keeps the upper bound above the lower one for short scenes; the
            // whistles below use the same guard.
            double t = rng.uni(0.05, std::max(0.1, spec.seconds * 0.7));
            double dur = rng.uni(0.45, 1.3);
            int va = rng.uni() < 0.5 ? 5 : 0; // "yeah" or "ah"
            int vb = rng.uni() < 0.5 ? 1 : 0;
            auto voice = CrowdVoice(rng, dur, f0, f0 * rng.uni(1.05, 1.35), va, vb, 0.35);
            out.add(t, voice, static_cast<float>(spec.cheer * rng.uni(0.12, 0.3)),
                    static_cast<float>(rng.uni(-0.8, 0.8)));
        }
    }
    for (int w = 0; w < spec.whistles; ++w)
    {
        auto wh = Whistle(rng);
        out.add(rng.uni(0.2, std::max(0.3, spec.seconds - 0.8)), wh, static_cast<float>(rng.uni(0.1, 0.18)),
                static_cast<float>(rng.uni(-0.7, 0.7)));
    }
    // Body of the room: a touch of low-mid and a hall.
    Biquad hp1, hp2;
    // The high-pass comes before the reverb so that low rumble does not build up in the tail.
    hp1.highpass(180, 0.7);
    hp2.highpass(180, 0.7);
    filter(out.l, hp1);
    filter(out.r, hp2);
    // The reverb adds up to 2.65 s of tail at this room size, so the result can run longer than
    // the length reserved above.
    reverb(out, 0.55, 0.5, 0.28, 1.0);
    return out;
}

Stereo CrowdReaction(bool excited, int voices, double seconds, uint32_t seed, double claps)
{
    Rng rng(seed);
    Stereo out(seconds + 0.6);
    for (int v = 0; v < voices; ++v)
    {
        bool high = rng.uni() < 0.5;
        double f0 = high ? rng.uni(220, 360) : rng.uni(110, 190);
        double start = rng.uni(0, 0.18);
        double dur = seconds * rng.uni(0.75, 1.0);
        // Excited voices rise by 25 to 50%, the others sink by 22 to 38%, as in a groan.
        double f1 = excited ? f0 * rng.uni(1.25, 1.5) : f0 * rng.uni(0.62, 0.78);
        // Excited voices open from "oo" to "oh"; the others go from "ah" to "aw".
        int va = excited ? 2 : 0, vb = excited ? 1 : 4;
        auto voice = CrowdVoice(rng, dur, f0, f1, va, vb, 0.25);
        out.add(start, voice, static_cast<float>(rng.uni(0.5, 1.0)),
                static_cast<float>(rng.uni(-0.85, 0.85)));
    }
    if (claps > 0)
    {
        CrowdSpec cs;
        cs.seconds = seconds * 0.6;
        // Truncated to a whole number: claps 0.5 gives 5 clappers, and below 0.1 there are none.
        cs.clappers = static_cast<int>(10 * claps);
        cs.onset = 0.4;
        cs.release = 0.6;
        // The offset seed gives the claps a sequence different from the voices' own.
        cs.seed = seed + 99;
        // Applause returns sound that already has reverb, so the claps pass through the one below
        // as well.
        out.add(seconds * 0.45, Applause(cs), static_cast<float>(0.6 * claps));
    }
    Biquad hp1, hp2;
    hp1.highpass(120, 0.7);
    hp2.highpass(120, 0.7);
    filter(out.l, hp1);
    filter(out.r, hp2);
    reverb(out, 0.6, 0.5, 0.3, 1.0);
    return out;
}

std::vector<Note> ParseMelody(const std::string& bars, double eighth, double t0)
{
    // Semitones above C, indexed by letter from A. A and B are the highest because octave numbers
    // change at C.
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    std::vector<Note> notes;
    std::istringstream in(bars);
    std::string tok;
    double t = t0;
    while (in >> tok)
    {
        // Bar lines are for the reader only and take no time.
        if (tok == "|") continue;
        if (tok == ".")
        {
            // "C4 . E4" gives C4 two eighths and starts E4 two eighths after t0. A dot ahead of
            // the first note only advances time.
            if (!notes.empty()) notes.back().len += eighth;
        }
        else if (tok != "_")
        {
            // The letter indexes the table directly, so the token must start with A to G, in
            // either case.
            int semi = kSemis[std::toupper(static_cast<unsigned char>(tok[0])) - 'A'];
            size_t i = 1;
            if (i < tok.size() && tok[i] == '#')
            {
                ++semi;
                ++i;
            }
            // Only a "b" after the letter is a flat: "Bb3" is 11 - 1 = 10 semitones in octave 3,
            // note 58.
            if (i < tok.size() && tok[i] == 'b')
            {
                --semi;
                ++i;
            }
            int octave = std::atoi(tok.c_str() + i);
            // A4 becomes 12 * 5 + 9 = 69, the number that mtof maps to 440 Hz.
            notes.push_back({t, eighth, static_cast<double>(12 * (octave + 1) + semi)});
        }
        t += eighth;
    }
    return notes;
}

} // namespace synth
