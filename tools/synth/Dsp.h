// Small DSP toolkit for the game's sounds: a stereo buffer, oscillators, envelopes, filters,
// noise and a reverb.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace synth
{

constexpr int kRate = 44100; // render rate
constexpr double kPi = 3.14159265358979323846;

// A stereo buffer at kRate.
struct Stereo
{
    std::vector<float> l, r; // channels
    explicit Stereo(double seconds = 0) { resize(seconds); }
    // Makes room for `seconds`.
    void resize(double seconds);
    // Frames held.
    size_t frames() const { return l.size(); }
    // Seconds held.
    double seconds() const { return static_cast<double>(l.size()) / kRate; }
    // Adds a mono signal at time t with pan (-1 left .. 1 right, equal power) and gain.
    void add(double t, const std::vector<float>& mono, float gain = 1.0f, float pan = 0.0f);
    // Adds another stereo buffer at time t.
    void add(double t, const Stereo& other, float gain = 1.0f);
    // Scales so that the peak is `peak_db` dBFS.
    void normalize(double peak_db);
    // Linear fade-in / fade-out at the ends.
    void fade(double in_s, double out_s);
    // Cuts to `seconds`, folding whatever lies beyond into the start (seamless loops).
    void wrap_to(double seconds);
    // Interleaved samples (1 or 2 channels).
    std::vector<float> interleaved(int channels) const;
};

// Deterministic random numbers.
struct Rng
{
    std::mt19937 gen; // generator
    explicit Rng(uint32_t seed) : gen(seed) {}
    // Uniform in [a, b).
    double uni(double a = 0.0, double b = 1.0) { return std::uniform_real_distribution<double>(a, b)(gen); }
    // Normal with mean m and deviation s.
    double gauss(double m = 0.0, double s = 1.0) { return std::normal_distribution<double>(m, s)(gen); }
};

// RBJ biquad filter.
struct Biquad
{
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0; // coefficients
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;         // state
    // Low-pass / high-pass / band-pass (constant peak) at f Hz with quality q.
    void lowpass(double f, double q);
    void highpass(double f, double q);
    void bandpass(double f, double q);
    // Peaking equaliser.
    void peak(double f, double q, double gain_db);
    // Filters one sample.
    float run(float x)
    {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }
};

// Filters a whole signal in place.
void filter(std::vector<float>& s, Biquad f);

// Band-limited sawtooth / square sample at phase p (0..1) with increment dt (polyBLEP).
float saw(double p, double dt);
float square(double p, double dt);

// Exponential decay envelope value at t for time constant tau.
inline float expdecay(double t, double tau)
{
    return static_cast<float>(std::exp(-t / tau));
}
// Attack-decay-sustain-release envelope at t for a note of `len` seconds (release after len).
float adsr(double t, double len, double a, double d, double s, double r);

// Note number (69 = A4) to Hz.
inline double mtof(double m)
{
    return 440.0 * std::pow(2.0, (m - 69.0) / 12.0);
}

// Freeverb-style stereo reverb, applied in place with wet/dry mix.
void reverb(Stereo& s, double room, double damp, double wet, double width = 1.0);

// A mono signal of n seconds, zeroed.
inline std::vector<float> mono(double seconds)
{
    return std::vector<float>(static_cast<size_t>(seconds * kRate + 0.5), 0.0f);
}

} // namespace synth
