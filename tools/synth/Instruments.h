// Instruments and sound makers built on the DSP toolkit.
#pragma once

#include <string>
#include <vector>

#include "Dsp.h"

namespace synth
{

// Tuned percussion and melodic voices (mono, `dur` seconds plus their natural decay).
std::vector<float> Bell(double f, double dur, double bright = 1.0);
std::vector<float> FmBell(double f, double dur, double index = 3.0);
std::vector<float> Marimba(double f, double dur);
std::vector<float> Pluck(double f, double dur, double damp = 0.5, uint32_t seed = 1);
std::vector<float> Brass(double f, double dur, double bright = 1.0);
std::vector<float> Lead(double f, double dur);
std::vector<float> Bass(double f, double dur);
std::vector<float> Pad(const std::vector<double>& freqs, double dur, double cutoff);
std::vector<float> Stab(const std::vector<double>& freqs, double dur);
std::vector<float> Timpani(double f, double dur);

// Drums and noises.
std::vector<float> Kick();
std::vector<float> Snare(uint32_t seed);
std::vector<float> Hat(bool open, uint32_t seed);
std::vector<float> Crash(double dur, uint32_t seed);
std::vector<float> Tick(double f, double dur = 0.06);
std::vector<float> Whoosh(double dur, double f0, double f1, uint32_t seed);

// Crowd: applause with optional cheering and whistles; an "ooh" / "aww" reaction.
struct CrowdSpec
{
    double seconds = 2.0; // length before the tail
    int clappers = 20;    // people clapping
    double cheer = 0.0;   // 0 none .. 1 loud cheering
    int whistles = 0;     // wolf whistles
    double onset = 0.25;  // seconds for the applause to build up
    double release = 0.9; // seconds for it to die away
    uint32_t seed = 1;    // variation
};
Stereo Applause(const CrowdSpec& spec);
// vowel "oo" rising (excited) or "aw" falling (disappointed).
Stereo CrowdReaction(bool excited, int voices, double seconds, uint32_t seed, double claps = 0.0);

// A note sequence on an eighth-note grid: tokens "C5", "." (hold), "_" (rest), one per eighth.
struct Note
{
    double start, len, midi; // seconds, seconds, note number
};
std::vector<Note> ParseMelody(const std::string& bars, double eighth, double t0 = 0.0);

} // namespace synth
