// DSP toolkit implementation.
#include "Dsp.h"

#include <algorithm>

namespace synth
{

// Mixes, filters and generates float audio at kRate. Signals are placed into a Stereo buffer,
// which grows to hold them, and can then be levelled, faded, folded into a loop or exported as
// clamped samples. The Biquad set-up methods change only coefficients, while the filter's history
// moves on in run, so a caller may retune a filter in the middle of a signal. The oscillators and
// the envelope are stateless: the caller keeps phase and time. The reverb works in place and
// lengthens the buffer for its tail.
void Stereo::resize(double seconds)
{
    size_t n = static_cast<size_t>(seconds * kRate + 0.5);
    l.resize(n, 0.0f);
    r.resize(n, 0.0f);
}

void Stereo::add(double t, const std::vector<float>& m, float gain, float pan)
{
    // Rounds to the nearest frame. A negative time is moved to frame 0, so the signal is shifted,
    // not cut.
    long start = static_cast<long>(t * kRate + 0.5);
    if (start < 0) start = 0;
    size_t need = static_cast<size_t>(start) + m.size();
    if (need > l.size())
    {
        l.resize(need, 0.0f);
        r.resize(need, 0.0f);
    }
    // Pan -1 gives angle 0 and gains of 1.41 and 0; pan 0 gives 45 degrees and 1 on both sides.
    // The squared gains always sum to twice gain squared, so loudness holds across the field.
    double a = (pan + 1.0) * kPi / 4.0;
    float gl = static_cast<float>(std::cos(a) * std::sqrt(2.0)) * gain;
    float gr = static_cast<float>(std::sin(a) * std::sqrt(2.0)) * gain;
    for (size_t i = 0; i < m.size(); ++i)
    {
        l[static_cast<size_t>(start) + i] += m[i] * gl;
        r[static_cast<size_t>(start) + i] += m[i] * gr;
    }
}

void Stereo::add(double t, const Stereo& o, float gain)
{
    long start = static_cast<long>(t * kRate + 0.5);
    if (start < 0) start = 0;
    size_t need = static_cast<size_t>(start) + o.frames();
    if (need > l.size())
    {
        l.resize(need, 0.0f);
        r.resize(need, 0.0f);
    }
    for (size_t i = 0; i < o.frames(); ++i)
    {
        l[static_cast<size_t>(start) + i] += o.l[i] * gain;
        r[static_cast<size_t>(start) + i] += o.r[i] * gain;
    }
}

void Stereo::normalize(double peak_db)
{
    float peak = 0.0f;
    for (size_t i = 0; i < l.size(); ++i)
        peak = std::max(peak, std::max(std::fabs(l[i]), std::fabs(r[i])));
    // A silent buffer has no peak to scale and would divide by zero below.
    if (peak <= 0.0f) return;
    // For -6 dB and a peak of 0.25, k is 0.501 / 0.25, about 2.
    float k = static_cast<float>(std::pow(10.0, peak_db / 20.0) / peak);
    for (size_t i = 0; i < l.size(); ++i)
    {
        l[i] *= k;
        r[i] *= k;
    }
}

void Stereo::fade(double in_s, double out_s)
{
    size_t n = l.size();
    // Both lengths are capped at the buffer, so the indices stay in range; where the fades
    // overlap, their gains multiply. A zero length skips its loop and thus the division.
    size_t fi = std::min(n, static_cast<size_t>(in_s * kRate));
    size_t fo = std::min(n, static_cast<size_t>(out_s * kRate));
    for (size_t i = 0; i < fi; ++i)
    {
        float g = static_cast<float>(i) / static_cast<float>(fi);
        l[i] *= g;
        r[i] *= g;
    }
    for (size_t i = 0; i < fo; ++i)
    {
        float g = static_cast<float>(i) / static_cast<float>(fo);
        l[n - 1 - i] *= g;
        r[n - 1 - i] *= g;
    }
}

void Stereo::wrap_to(double seconds)
{
    size_t n = static_cast<size_t>(seconds * kRate + 0.5);
    // A shorter buffer is padded with silence, which leaves the fold below nothing to do.
    if (l.size() < n) resize(seconds);
    // With n = 100, frame 250 is added to frame 50, so a tail longer than the loop wraps
    // repeatedly. The cut must come after this.
    for (size_t i = n; i < l.size(); ++i)
    {
        l[i % n] += l[i];
        r[i % n] += r[i];
    }
    l.resize(n);
    r.resize(n);
}

std::vector<float> Stereo::interleaved(int channels) const
{
    std::vector<float> out;
    out.reserve(l.size() * static_cast<size_t>(channels));
    for (size_t i = 0; i < l.size(); ++i)
    {
        if (channels == 1)
        {
            out.push_back(std::clamp(0.5f * (l[i] + r[i]), -1.0f, 1.0f));
        }
        else
        {
            out.push_back(std::clamp(l[i], -1.0f, 1.0f));
            out.push_back(std::clamp(r[i], -1.0f, 1.0f));
        }
    }
    return out;
}

namespace
{
// Shared set-up of the RBJ coefficients.
void Set(Biquad& b, double b0, double b1, double b2, double a0, double a1, double a2)
{
    // Dividing by a0 here lets run leave that term out.
    b.b0 = b0 / a0;
    b.b1 = b1 / a0;
    b.b2 = b2 / a0;
    b.a1 = a1 / a0;
    b.a2 = a2 / a0;
}
} // namespace

void Biquad::lowpass(double f, double q)
{
    // The cap of 0.45 * kRate (19845 Hz) keeps w below pi, where the sine and so the bandwidth
    // term stay positive.
    double w = 2 * kPi * std::min(f, kRate * 0.45) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
    Set(*this, (1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
}

void Biquad::highpass(double f, double q)
{
    double w = 2 * kPi * std::min(f, kRate * 0.45) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
    Set(*this, (1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
}

void Biquad::bandpass(double f, double q)
{
    double w = 2 * kPi * std::min(f, kRate * 0.45) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
    Set(*this, al, 0, -al, 1 + al, -2 * c, 1 - al);
}

void Biquad::peak(double f, double q, double gain_db)
{
    // A is the square root of the linear gain, because the centre gain is A * A: 6 dB gives A =
    // 1.41 and a gain of about 2. At 0 dB both coefficient sets match and the signal passes
    // unchanged.
    double A = std::pow(10.0, gain_db / 40.0);
    double w = 2 * kPi * std::min(f, kRate * 0.45) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
    Set(*this, 1 + al * A, -2 * c, 1 - al * A, 1 + al / A, -2 * c, 1 - al / A);
}

// The filter is taken by value, so the caller's copy keeps its history and can serve another
// channel.
void filter(std::vector<float>& s, Biquad f)
{
    for (float& x : s)
        x = f.run(x);
}

namespace
{
// polyBLEP residual.
double Blep(double t, double dt)
{
    // Nonzero only within one step of the phase wrap: it climbs from 0 to 1 just before it and
    // from -1 to 0 just after.
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

float saw(double p, double dt)
{
    return static_cast<float>(2.0 * p - 1.0 - Blep(p, dt));
}

float square(double p, double dt)
{
    double v = p < 0.5 ? 1.0 : -1.0;
    v += Blep(p, dt);
    // The falling edge lies at p = 0.5, so its correction uses a phase shifted by half a cycle and
    // is subtracted.
    double q = p + 0.5;
    if (q >= 1.0) q -= 1.0;
    v -= Blep(q, dt);
    return static_cast<float>(v);
}

float adsr(double t, double len, double a, double d, double s, double r)
{
    if (t < 0) return 0.0f;
    double v;
    if (t < a)
    {
        v = t / a;
    }
    else if (t < a + d)
    {
        v = 1.0 - (1.0 - s) * (t - a) / d;
    }
    else
    {
        v = s;
    }
    if (t > len)
    {
        double k = 1.0 - (t - len) / r;
        if (k <= 0) return 0.0f;
        // Release from the level reached at len.
        double at_len = len < a ? len / a : (len < a + d ? 1.0 - (1.0 - s) * (len - a) / d : s);
        v = at_len * k;
    }
    return static_cast<float>(v);
}

namespace
{
// One Freeverb comb filter with damping.
struct Comb
{
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0;
    float process(float x, float fb, float damp)
    {
        // The output is the sample written one buffer length ago; buf must be sized before the
        // first call.
        float y = buf[pos];
        store = y * (1 - damp) + store * damp;
        buf[pos] = x + store * fb;
        if (++pos >= buf.size()) pos = 0;
        return y;
    }
};
// One Freeverb all-pass filter.
struct Allpass
{
    std::vector<float> buf;
    size_t pos = 0;
    float process(float x)
    {
        float b = buf[pos];
        float y = -x + b;
        buf[pos] = x + b * 0.5f;
        if (++pos >= buf.size()) pos = 0;
        return y;
    }
};
} // namespace

void reverb(Stereo& s, double room, double damp, double wet, double width)
{
    static const int kComb[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int kAll[4] = {556, 441, 341, 225};
    const int spread = 23;
    // Room for the tail.
    double tail = 1.0 + room * 3.0;
    size_t old = s.frames();
    s.resize(s.seconds() + tail);
    Comb cl[8], cr[8];
    Allpass al[4], ar[4];
    for (int i = 0; i < 8; ++i)
    {
        cl[i].buf.assign(static_cast<size_t>(kComb[i]), 0.0f);
        cr[i].buf.assign(static_cast<size_t>(kComb[i] + spread), 0.0f);
    }
    for (int i = 0; i < 4; ++i)
    {
        al[i].buf.assign(static_cast<size_t>(kAll[i]), 0.0f);
        ar[i].buf.assign(static_cast<size_t>(kAll[i] + spread), 0.0f);
    }
    // Room 0 to 1 maps to a feedback of 0.7 to 0.98; at 1 or more the echoes would not die away.
    float fb = static_cast<float>(0.7 + 0.28 * room);
    float dm = static_cast<float>(damp * 0.4);
    // Width 1 gives w2 = 0, keeping the wet sides apart; width 0 gives both wet / 2, the same wet
    // signal on both sides.
    float w1 = static_cast<float>(wet * (width / 2 + 0.5)), w2 = static_cast<float>(wet * ((1 - width) / 2));
    float dry = static_cast<float>(1.0 - wet * 0.5);
    for (size_t i = 0; i < s.frames(); ++i)
    {
        float in = (s.l[i] + s.r[i]) * 0.015f;
        float ol = 0, orr = 0;
        for (int k = 0; k < 8; ++k)
        {
            ol += cl[k].process(in, fb, dm);
            orr += cr[k].process(in, fb, dm);
        }
        for (int k = 0; k < 4; ++k)
        {
            ol = al[k].process(ol);
            orr = ar[k].process(orr);
        }
        float dl = i < old ? s.l[i] : 0.0f, dr = i < old ? s.r[i] : 0.0f;
        s.l[i] = dl * dry + ol * w1 + orr * w2;
        s.r[i] = dr * dry + orr * w1 + ol * w2;
    }
    // Trim the silent end of the tail.
    size_t n = s.frames();
    // Stopping at old means the input's own length is never trimmed, even if it ends in silence.
    while (n > old && std::fabs(s.l[n - 1]) < 1e-5f && std::fabs(s.r[n - 1]) < 1e-5f)
        --n;
    s.l.resize(n);
    s.r.resize(n);
}

} // namespace synth
