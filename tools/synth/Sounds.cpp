// The game's sounds: every effect, audience reaction and music cue, as synthesis recipes.
#include "Sounds.h"

#include <functional>

#include "Instruments.h"

namespace synth
{

namespace
{

// Chord tones (note numbers) by name.
std::vector<double> ChordHz(const std::vector<int>& midi, int shift = 0)
{
    // The shift is in semitones and applies to each note, so 12 raises the chord by an octave.
    std::vector<double> f;
    for (int m : midi)
        f.push_back(mtof(m + shift));
    return f;
}

// The notes are voiced close together, so the lowest is not always the root: kG starts on 59, a B.
// Theme and Think index entries 0 to 3, so a chord used there needs at least four notes.
const std::vector<int> kC = {60, 64, 67, 72}, kG = {59, 62, 67, 71}, kAm = {57, 60, 64, 69},
                       kF = {57, 60, 65, 69}, kEm = {59, 64, 67, 71}, kDm = {57, 62, 65, 69},
                       kBb = {58, 62, 65, 70};

// The root's pitch class (0 = C) of one of the chords above.
int RootOf(const std::vector<int>& ch)
{
    // Chords are told apart by address, not by content. The argument must refer to one of the
    // constants themselves; a copy of kG would fall through to 0, which is also the answer for kC.
    if (&ch == &kG) return 7;
    if (&ch == &kAm) return 9;
    if (&ch == &kF) return 5;
    if (&ch == &kEm) return 4;
    if (&ch == &kDm) return 2;
    if (&ch == &kBb) return 10;
    return 0;
}

// A stereo echo (dotted eighth) for leads.
void Echo(Stereo& s, double delay, float fb, float mix)
{
    // The extra four delays leave room for the repeats to die away after the last note.
    size_t d = static_cast<size_t>(delay * kRate);
    s.resize(s.seconds() + delay * 4);
    // Running forward makes this a feedback echo, because the frame read at i - d already holds
    // earlier repeats. Each repeat also swaps sides. With fb 0.35 and mix 0.6, the gain per pass
    // is 0.21, so successive repeats come at 0.21, 0.044 and 0.009.
    for (size_t i = d; i < s.frames(); ++i)
    {
        s.l[i] += s.r[i - d] * fb * mix;
        s.r[i] += s.l[i - d] * fb * mix;
    }
}

// --- UI ------------------------------------------------------------------------------------

Stereo Click(double f, double len, float noise, uint32_t seed)
{
    Stereo out(len + 0.05);
    auto t = Tick(f, len);
    out.add(0, t, 0.8f);
    Rng rng(seed);
    auto n = mono(0.012);
    Biquad hp;
    hp.highpass(3000, 0.7);
    // The noise gives the click its sharp edge. It is high-passed at 3 kHz and falls to about 37%
    // every 90 samples, so it has faded well before the pitched tick under it.
    for (size_t i = 0; i < n.size(); ++i)
        n[i] = hp.run(static_cast<float>(rng.uni(-1, 1))) * static_cast<float>(std::exp(-(double)i / 90.0));
    out.add(0, n, noise);
    return out;
}

// The click gives the attack, and two notes a fifth apart (84, 91) follow within 60 ms. Reverb
// runs last so that the layers share one room, an order the other recipes with reverb follow too.
Stereo ButtonSelect()
{
    Stereo out(0.35);
    out.add(0, Click(1400, 0.05, 0.4f, 3), 0.7f);
    out.add(0.025, Marimba(mtof(84), 0.12), 0.5f);
    out.add(0.06, Marimba(mtof(91), 0.15), 0.35f);
    reverb(out, 0.25, 0.4, 0.18);
    return out;
}

// Kept short and without reverb, since hovering can trigger it many times in a row.
Stereo Hover()
{
    return Click(2300, 0.035, 0.15f, 5);
}

// Up and down differ by a fifth (88 against 81), with a higher click for up, so the direction can
// be heard.
Stereo Slider(bool up)
{
    Stereo out(0.15);
    out.add(0, Marimba(mtof(up ? 88 : 81), 0.05), 0.8f);
    out.add(0, Click(up ? 1900 : 1300, 0.03, 0.25f, up ? 7 : 8), 0.5f);
    return out;
}

// Closing roughly mirrors opening. The sweep runs 3500 to 500 instead of 500 to 3500, and the note
// moves from near the end of the sweep to its start.
Stereo PopupWhoosh(bool open)
{
    Stereo out(0.4);
    out.add(0, Whoosh(0.32, open ? 500 : 3500, open ? 3500 : 500, open ? 11 : 12), 0.6f);
    out.add(open ? 0.22 : 0.0, Marimba(mtof(open ? 84 : 76), 0.1), 0.25f);
    reverb(out, 0.3, 0.5, 0.2);
    return out;
}

Stereo TrophyWon()
{
    Stereo out(1.6);
    const int notes[] = {84, 88, 91, 96, 100};
    // The bells cross the stereo field from -0.6 to 0.6 in steps of 0.3. The last starts at 0.28
    // s, so the pad at 0.35 s enters exactly one step later.
    for (int i = 0; i < 5; ++i)
        out.add(i * 0.07, Bell(mtof(notes[i]), 0.4, 1.2), 0.35f, static_cast<float>(-0.6 + 0.3 * i));
    out.add(0.35, Pad(ChordHz(kC, 12), 0.6, 5000), 0.25f);
    reverb(out, 0.7, 0.3, 0.35);
    return out;
}

// Two low notes a fifth apart sound together instead of climbing, which makes this the plain
// counterpart of TrophyWon.
Stereo TrophyUnwon()
{
    Stereo out(0.5);
    out.add(0, Marimba(mtof(55), 0.2), 0.7f);
    out.add(0.0, Marimba(mtof(62), 0.2), 0.3f);
    reverb(out, 0.3, 0.6, 0.15);
    return out;
}

// The played state is a fifth lower (72 against 79) with a duller click.
Stereo DateOn(bool played)
{
    Stereo out(0.25);
    out.add(0, Marimba(mtof(played ? 72 : 79), 0.06), 0.7f);
    out.add(0, Click(played ? 900 : 1600, 0.03, 0.2f, 21), 0.35f);
    return out;
}

Stereo DateSelect()
{
    Stereo out(0.6);
    out.add(0, Marimba(mtof(79), 0.08), 0.6f);
    out.add(0.09, Marimba(mtof(86), 0.15), 0.6f);
    // The bell doubles the second note an octave up (98 over 86) and must keep the same start time
    // to blend with it.
    out.add(0.09, Bell(mtof(98), 0.2), 0.12f);
    reverb(out, 0.35, 0.4, 0.2);
    return out;
}

// --- Game effects ----------------------------------------------------------------------------

Stereo BuzzIn()
{
    // A bright two-step electronic ring-in.
    Stereo out(0.6);
    // The second tone is a fifth above the first and starts after 85 ms, while the first, 160 ms
    // long, is still fading. That overlap joins the two into one gesture.
    for (int k = 0; k < 2; ++k)
    {
        double f = k == 0 ? mtof(81) : mtof(88);
        auto s = mono(0.16);
        double p1 = 0, p2 = 0;
        for (size_t i = 0; i < s.size(); ++i)
        {
            double t = static_cast<double>(i) / kRate;
            // These are phase steps in cycles per sample. Both stay well below 1, so a single
            // subtraction is enough to wrap each phase. The second oscillator runs a fifth higher,
            // at 1.5 times f.
            double dt1 = f / kRate, dt2 = f * 1.5 / kRate;
            p1 += dt1;
            if (p1 >= 1) p1 -= 1;
            p2 += dt2;
            if (p2 >= 1) p2 -= 1;
            // The 4 ms rise avoids a click at the start. The weights 0.6 and 0.35 add up to 0.95,
            // which leaves a little headroom before the envelope.
            s[i] = (0.6f * square(p1, dt1) + 0.35f * square(p2, dt2)) *
                   static_cast<float>(std::min(1.0, t / 0.004) * std::exp(-t / 0.09));
        }
        Biquad lp;
        lp.lowpass(6000, 0.8);
        filter(s, lp);
        out.add(k * 0.085, s, 0.5f, k == 0 ? -0.15f : 0.15f);
    }
    out.add(0.085, Marimba(mtof(100), 0.08), 0.2f);
    reverb(out, 0.25, 0.4, 0.15);
    return out;
}

Stereo RightAnswer()
{
    Stereo out(1.8);
    const int notes[] = {72, 76, 79, 84};
    // Each bell has an FM partner an octave higher, panned to the opposite side: the bells go from
    // -0.3 to 0.3 while their partners go from 0.3 to -0.3. The pad and high bell at 0.3 s fall on
    // the next 75 ms step after the fourth note.
    for (int i = 0; i < 4; ++i)
    {
        out.add(i * 0.075, Bell(mtof(notes[i]), 0.5, 1.0), 0.4f, static_cast<float>(-0.3 + 0.2 * i));
        out.add(i * 0.075, FmBell(mtof(notes[i] + 12), 0.3, 1.5), 0.12f, static_cast<float>(0.3 - 0.2 * i));
    }
    out.add(0.3, Pad(ChordHz(kC, 12), 0.7, 6000), 0.35f);
    out.add(0.3, Bell(mtof(96), 0.8, 1.2), 0.18f);
    reverb(out, 0.65, 0.35, 0.3);
    return out;
}

Stereo WrongAnswer()
{
    // Two falling low tones, slightly out of tune with each other.
    Stereo out(1.4);
    const double f[2] = {mtof(46), mtof(41)};
    for (int k = 0; k < 2; ++k)
    {
        double len = k == 0 ? 0.22 : 0.6;
        // The buffer is 0.15 s longer than the note so that the release has room to finish.
        auto s = mono(len + 0.15);
        // Starting the second phase at 0.3 keeps the two oscillators from lining up on the first
        // sample.
        double p1 = 0, p2 = 0.3;
        Biquad lp;
        lp.lowpass(900, 0.9);
        for (size_t i = 0; i < s.size(); ++i)
        {
            double t = static_cast<double>(i) / kRate;
            // Only the second tone bends, sinking 4% over its length, about 0.7 of a semitone. The
            // factor 1.012 on the next line detunes the saw by about 20 cents, which gives the
            // slow beating.
            double bend = k == 1 ? 1.0 - 0.04 * std::min(1.0, t / len) : 1.0;
            double dt1 = f[k] * bend / kRate, dt2 = f[k] * bend * 1.012 / kRate;
            p1 += dt1;
            if (p1 >= 1) p1 -= 1;
            p2 += dt2;
            if (p2 >= 1) p2 -= 1;
            float x = 0.5f * (square(p1, dt1) + saw(p2, dt2));
            s[i] = lp.run(x) * adsr(t, len, 0.01, 0.1, 0.8, 0.12);
        }
        out.add(k * 0.28, s, 0.8f);
    }
    reverb(out, 0.3, 0.6, 0.15);
    return out;
}

Stereo TimesUp()
{
    // Three flat buzzes.
    Stereo out(1.5);
    for (int k = 0; k < 3; ++k)
    {
        // The first two buzzes last 0.16 s and start 0.26 s apart, so they stay separate. The
        // third is held for 0.45 s to mark the end.
        double len = k == 2 ? 0.45 : 0.16;
        auto s = mono(len + 0.08);
        double p1 = 0, p2 = 0.5;
        Biquad lp;
        lp.lowpass(2500, 0.8);
        for (size_t i = 0; i < s.size(); ++i)
        {
            double t = static_cast<double>(i) / kRate;
            // The two pitches are about a semitone apart and beat roughly 13 times a second, which
            // makes the tone harsh.
            double f1 = 220, f2 = 233;
            p1 += f1 / kRate;
            if (p1 >= 1) p1 -= 1;
            p2 += f2 / kRate;
            if (p2 >= 1) p2 -= 1;
            s[i] = lp.run(0.5f * (saw(p1, f1 / kRate) + saw(p2, f2 / kRate))) *
                   adsr(t, len, 0.005, 0.05, 0.85, 0.06);
        }
        out.add(k * 0.26, s, 0.7f);
    }
    reverb(out, 0.25, 0.5, 0.12);
    return out;
}

Stereo ClueSelect()
{
    Stereo out(1.0);
    // The sweep lasts until 0.28 s, so both bells (0.2 and 0.26 s) enter before it ends and seem
    // to grow out of it.
    out.add(0, Whoosh(0.28, 800, 5000, 31), 0.45f);
    out.add(0.2, Bell(mtof(88), 0.3, 1.1), 0.35f, -0.2f);
    out.add(0.26, Bell(mtof(95), 0.3, 1.1), 0.3f, 0.2f);
    reverb(out, 0.5, 0.4, 0.25);
    return out;
}

Stereo CategoryReveal()
{
    Stereo out(1.6);
    out.add(0, Whoosh(0.4, 300, 4000, 41), 0.5f);
    // The layers from here to the crash share the start time 0.33 s, just before the sweep ends.
    // Move them together or the hit falls apart.
    out.add(0.33, Stab(ChordHz(kC, 0), 0.35), 0.6f);
    out.add(0.33, Bell(mtof(84), 0.5), 0.25f, -0.3f);
    out.add(0.33, Bell(mtof(91), 0.5), 0.2f, 0.3f);
    out.add(0.33, Crash(0.9, 42), 0.12f);
    reverb(out, 0.5, 0.4, 0.25);
    return out;
}

Stereo BoardFill()
{
    // One sparkle per cell (30 cells, 0.1 s apart), climbing, then a chord as the board completes.
    Stereo out(3.8);
    const int scale[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 30; ++i)
    {
        // The base rises an octave every ten cells, (i * 2) % 5 walks the scale as 0, 4, 9, 2, 7,
        // and odd cells jump up an octave.
        int m = 72 + 12 * (i / 10) + scale[(i * 2) % 5] + (i % 2 ? 12 : 0);
        // The fold happens once only: cell 19 gives 103 and becomes 91, while cell 29 gives 115
        // and stays at 103.
        if (m > 100) m -= 12;
        // Multiplying by 7 modulo 11 scatters neighbouring cells across the stereo field, between
        // -0.6 and about 0.49.
        out.add(0.1 + i * 0.1, Marimba(mtof(m), 0.06), 0.35f,
                static_cast<float>(((i * 7) % 11) / 5.5 - 1.0) * 0.6f);
        out.add(0.1 + i * 0.1, Tick(2200 + 40 * i, 0.03), 0.08f);
    }
    // The last cell starts at 3.0 s, so the chord at 3.1 s falls on the next step of the grid. A
    // change in cell count or spacing has to move it.
    out.add(3.1, Bell(mtof(84), 0.4), 0.25f, -0.3f);
    out.add(3.1, Bell(mtof(88), 0.4), 0.22f, 0.0f);
    out.add(3.1, Bell(mtof(91), 0.4), 0.22f, 0.3f);
    out.add(3.1, Stab(ChordHz(kC, 12), 0.2), 0.25f);
    reverb(out, 0.45, 0.4, 0.22);
    return out;
}

Stereo HiddenReveal()
{
    // The hidden wager clue: a rising glissando of bells, then a bright brass hit.
    Stereo out(2.8);
    for (int i = 0; i < 16; ++i)
    {
        // The integer division climbs 1, then 2 semitones in turn, and i % 3 adds 0, 4 or 8. The
        // line therefore zigzags upward: 72, 77, 83, 76 and so on, up to 94.
        int m = 72 + (i * 12) / 8 + (i % 3) * 4;
        out.add(i * 0.035, Bell(mtof(m), 0.12, 1.3), 0.16f, static_cast<float>(-0.8 + 0.1 * i));
    }
    // The sweep ends at 0.6 s, where the stab, timpani, crash and high bell land together. The
    // last glissando bell starts at 0.525 s, just ahead of them.
    out.add(0, Whoosh(0.6, 400, 6000, 51), 0.35f);
    out.add(0.6, Stab(ChordHz({60, 64, 67, 72, 76}), 0.7), 0.7f);
    out.add(0.6, Timpani(mtof(36), 0.5), 0.4f);
    out.add(0.6, Crash(1.6, 52), 0.16f);
    out.add(0.6, Bell(mtof(96), 0.9), 0.2f);
    reverb(out, 0.65, 0.35, 0.3);
    return out;
}

Stereo Fanfare(bool win)
{
    Stereo out(3.5);
    if (win)
    {
        // One token lasts 0.12 s here. E5 is token 6 and so starts at 0.72 s, the time written out
        // for the hits below; a new step length means changing those too.
        auto m = ParseMelody("G4 G4 G4 C5 . . E5 . G5 . . . . . . .", 0.12);
        for (const Note& n : m)
        {
            // Playing 90% of the length leaves a small gap, without which the three repeated G4s
            // would run together. The next line doubles the tune an octave down.
            out.add(n.start, Brass(mtof(n.midi), n.len * 0.9, 1.2), 0.4f, -0.1f);
            out.add(n.start, Brass(mtof(n.midi - 12), n.len * 0.9, 0.9), 0.25f, 0.1f);
        }
        out.add(0.72, Stab(ChordHz(kC, 0), 1.0), 0.45f);
        out.add(0.72, Timpani(mtof(36), 0.8), 0.4f);
        out.add(0.72, Crash(2.0, 61), 0.15f);
        for (int i = 0; i < 6; ++i)
            out.add(0.72 + i * 0.06, Bell(mtof(84 + 2 * i), 0.3), 0.1f,
                    static_cast<float>(i % 2 ? 0.5 : -0.5));
    }
    else
    {
        // A sad, falling brass line.
        const int notes[] = {58, 57, 56, 55};
        for (int i = 0; i < 4; ++i)
        {
            // Notes start every 0.42 s but last 0.36 s, so they are detached. Only the final one
            // is held.
            double len = i == 3 ? 1.1 : 0.36;
            auto s = Brass(mtof(notes[i]), len, 0.6);
            if (i == 3)
            {
                // A 5 Hz tremolo makes the last note wobble between 0.65 and 1.35 of its level.
                // The octave below is added without it and stays steady.
                for (size_t k = 0; k < s.size(); ++k)
                    s[k] *= static_cast<float>(1.0 + 0.35 * std::sin(2 * kPi * 5.0 * k / kRate));
            }
            out.add(i * 0.42, s, 0.6f);
            out.add(i * 0.42, Brass(mtof(notes[i] - 12), len, 0.4), 0.3f);
        }
    }
    reverb(out, 0.55, 0.4, 0.25);
    return out;
}

Stereo RoundStart()
{
    Stereo out(2.6);
    // The three pickup notes take 0.1 s each, so C5 begins at 0.3 s, together with the stab,
    // timpani and crash.
    auto m = ParseMelody("C4 E4 G4 C5 . . . .", 0.1);
    for (const Note& n : m)
        out.add(n.start, Brass(mtof(n.midi), n.len, 1.2), 0.45f);
    out.add(0.3, Stab(ChordHz(kC, 0), 0.9), 0.4f);
    out.add(0.3, Timpani(mtof(36), 0.6), 0.35f);
    out.add(0.3, Crash(1.6, 71), 0.14f);
    reverb(out, 0.5, 0.4, 0.25);
    return out;
}

// --- Audience ---------------------------------------------------------------------------------

Stereo SmallClap(uint32_t seed, double seconds, int people)
{
    // Cheer and whistles keep their defaults of zero, so this is clapping alone.
    CrowdSpec s;
    s.seconds = seconds;
    s.clappers = people;
    s.onset = 0.2;
    s.release = 0.8;
    s.seed = seed;
    return Applause(s);
}

Stereo BigClap(uint32_t seed, double seconds, int people, double cheer, int whistles)
{
    CrowdSpec s;
    s.seconds = seconds;
    s.clappers = people;
    s.cheer = cheer;
    s.whistles = whistles;
    // The build-up and die-away are longer than in SmallClap, as suits a larger crowd.
    s.onset = 0.3;
    s.release = 1.3;
    s.seed = seed;
    return Applause(s);
}

// --- Music ------------------------------------------------------------------------------------

// The theme's arrangement: bars of chords, bass, drums and the lead melody at `bpm`.
Stereo Theme(double bpm, int first_bar, int bars, bool drums, bool lead, bool mellow)
{
    // At 120 bpm a beat is 0.5 s, a bar 2 s and an eighth 0.25 s. The callers' loop and cut points
    // are worked out from these values.
    const double beat = 60.0 / bpm, bar = beat * 4, eighth = beat / 2;
    static const std::vector<int>* chords[16] = {&kC,  &kG, &kAm, &kF, &kC,  &kG, &kF, &kG,
                                                 &kAm, &kF, &kC,  &kG, &kAm, &kF, &kG, &kG};
    // Each string is one bar and needs eight tokens. Bars are parsed one at a time, so a hold
    // cannot carry a note over the bar line.
    static const char* melody[16] = {
        "E5 . G5 . C6 . B5 A5", "G5 . . D5 G5 . A5 G5", "E5 . C5 . E5 . F5 E5", "C5 . . . A4 . C5 .",
        "E5 . G5 . C6 . D6 C6", "B5 . G5 . D5 . G5 .",  "A5 . C6 . A5 . F5 .",  "G5 . . . _ _ D5 .",
        "A5 . C6 . E6 . D6 C6", "C6 . A5 . F5 . A5 .",  "G5 . E5 . G5 . C6 .",  "B5 . . . D6 . B5 .",
        "C6 . E6 . A6 . G6 E6", "F6 . E6 . C6 . A5 .",  "B5 . D6 . G6 . F6 D6", "G6 . . . _ _ D5 ."};
    // The two spare seconds catch what rings past the last bar.
    Stereo out(bars * bar + 2.0);
    // The lead has its own bus so that Echo repeats the melody without smearing the chords, bass
    // and drums.
    Stereo leadbus(bars * bar + 2.0);
    for (int b = 0; b < bars; ++b)
    {
        // The bar number wraps at 16, so first_bar picks where in the tune to begin. Chord and
        // melody share this index and stay matched.
        int idx = (first_bar + b) % 16;
        const std::vector<int>& ch = *chords[idx];
        double t0 = b * bar;
        // Pad underneath, stabs on the off-beats.
        out.add(t0, Pad(ChordHz(ch), bar * 0.95, mellow ? 1800 : 2600), mellow ? 0.22f : 0.16f);
        if (!mellow)
        {
            // Offsets are in beats from the start of the bar. The first stab falls on the
            // downbeat; the other two fall between beats.
            for (double off : {0.0, 1.5, 2.5})
                out.add(t0 + off * beat, Stab(ChordHz(ch), beat * 0.4), 0.22f);
        }
        else
        {
            // The soft version replaces the stabs with one plucked chord note per beat, an octave
            // up, in the order 1, 2, 3, 0. The seed differs for each note within the piece.
            for (int k = 0; k < 4; ++k)
                out.add(t0 + k * beat, Pluck(mtof(ch[(k + 1) % 4] + 12), beat * 0.9, 0.5, 100 + b * 4 + k),
                        0.2f, k % 2 ? 0.3f : -0.3f);
        }
        // Bass in eighths with octave pops.
        int root = RootOf(ch) + 36;
        for (int e = 0; e < 8; ++e)
        {
            // The soft version plays only the even eighths and stretches each to 1.8 eighths to
            // fill the gap. The octave pops fall on eighths 3 and 7, so they are skipped with the
            // odd ones.
            if (mellow && e % 2) continue;
            int m = root + ((e % 4) == 3 ? 12 : 0);
            out.add(t0 + e * eighth, Bass(mtof(m), eighth * (mellow ? 1.8 : 0.8)), mellow ? 0.3f : 0.34f);
        }
        if (drums)
        {
            for (int k = 0; k < 4; ++k)
            {
                // Kick on the first and third beats, snare on the second and fourth. Every second
                // bar adds a lighter kick at beat offset 2.5.
                if (k % 2 == 0) out.add(t0 + k * beat, Kick(), 0.55f);
                if (k % 2 == 1) out.add(t0 + k * beat, Snare(1000 + b * 4 + k), 0.3f, 0.05f);
            }
            if (b % 2 == 1) out.add(t0 + 2.5 * beat, Kick(), 0.4f);
            // The hat opens only on the last eighth of every fourth bar, as a lead-in to the next
            // phrase. Eighths on the beat are louder than those between.
            for (int e = 0; e < 8; ++e)
                out.add(t0 + e * eighth, Hat(e == 7 && b % 4 == 3, 2000 + b * 8 + e), e % 2 ? 0.09f : 0.14f,
                        0.3f);
            if (b % 8 == 0) out.add(t0, Crash(2.0, 3000 + b), 0.12f, -0.3f);
        }
        if (lead)
        {
            auto notes = ParseMelody(melody[idx], eighth, t0);
            for (const Note& n : notes)
            {
                if (mellow)
                {
                    leadbus.add(n.start, Bell(mtof(n.midi), n.len, 0.8), 0.2f);
                }
                else
                {
                    leadbus.add(n.start, Lead(mtof(n.midi), n.len * 0.9), 0.2f);
                    // A faint, shorter bell an octave up adds an attack to the lead without being
                    // heard as a second voice.
                    leadbus.add(n.start, Bell(mtof(n.midi + 12), n.len * 0.5, 0.6), 0.05f);
                }
            }
        }
    }
    if (lead)
    {
        // The echo has to run before the lead is mixed in. At 120 bpm the delay is 0.375 s.
        Echo(leadbus, eighth * 1.5, 0.35f, 0.6f);
        out.add(0, leadbus, 1.0f);
    }
    reverb(out, 0.5, 0.45, 0.2);
    return out;
}

Stereo MenuTheme()
{
    // 16 bars at 120 bpm: 32 s, folded so that the loop point is seamless.
    Stereo s = Theme(120, 0, 16, true, true, false);
    // The length must equal bars times bar length, 16 * 2 s, or the beat would stumble at the loop
    // point.
    s.wrap_to(32.0);
    return s;
}

Stereo WrapUpTheme()
{
    // The theme slowed down and played softly: 8 bars at 96 bpm, 20 s, looped.
    Stereo s = Theme(96, 8, 8, false, true, true);
    // Eight bars of 2.5 s make 20 s. A change of tempo or bar count has to change this number as
    // well.
    s.wrap_to(20.0);
    return s;
}

Stereo GameOpening()
{
    // Four bars of the theme and a final hit: about 8 s, played once.
    Stereo s = Theme(120, 0, 4, true, true, false);
    s.resize(8.0 + 2.5);
    // The hit is built apart with its own, larger reverb because Theme has already added reverb to
    // its result. Adding it at 8.0 s puts it on the downbeat after bar four.
    Stereo hit(3.0);
    hit.add(0, Stab(ChordHz(kC, 0), 1.2), 0.6f);
    hit.add(0, Timpani(mtof(36), 0.8), 0.5f);
    hit.add(0, Crash(2.5, 81), 0.18f);
    hit.add(0, Bell(mtof(96), 1.0), 0.2f);
    reverb(hit, 0.6, 0.4, 0.25);
    s.add(8.0, hit, 1.0f);
    return s;
}

Stereo Intro()
{
    // The logo: timpani roll into a brass chord, a rising line and a held chord.
    Stereo out(7.0);
    Rng rng(91);
    // Strokes come every 55 ms with up to 10 ms of random delay, so the roll doesn't sound
    // mechanical. The gain climbs from 0.1 towards 0.6.
    for (double t = 0; t < 1.9; t += 0.055)
    {
        float g = static_cast<float>(0.1 + 0.5 * t / 1.9);
        out.add(t + rng.uni(0, 0.01), Timpani(mtof(36), 0.1), g, static_cast<float>(rng.uni(-0.3, 0.3)));
    }
    auto swell = Crash(2.0, 92);
    // Played backwards, the crash's decay becomes a swell that leads into the chord at 2.0 s.
    std::reverse(swell.begin(), swell.end());
    out.add(0.0, swell, 0.15f);
    out.add(2.0, Stab(ChordHz({48, 55, 60, 64, 67}), 0.5), 0.6f);
    out.add(2.0, Crash(2.5, 93), 0.15f);
    // Tokens last 0.13 s from 2.55 s on, so G5 starts at 2.94 s and is held. The big chord at 3.07
    // s comes one token later, underneath it.
    auto line = ParseMelody("G4 C5 E5 G5 . . . . . . . . . . . .", 0.13, 2.55);
    for (const Note& n : line)
        out.add(n.start, Brass(mtof(n.midi), n.len, 1.1), 0.4f);
    out.add(3.07, Pad(ChordHz({60, 64, 67, 72, 76}), 2.4, 4000), 0.35f);
    out.add(3.07, Stab(ChordHz({60, 64, 67, 72}), 1.6), 0.35f);
    out.add(3.07, Timpani(mtof(36), 1.0), 0.5f);
    out.add(3.07, Crash(3.0, 94), 0.15f);
    // The bells jump by 4 semitones and wrap at 17, giving offsets 0, 4, 8, 12, 16, 3, 7, 11 on
    // alternating sides.
    for (int i = 0; i < 8; ++i)
        out.add(3.07 + i * 0.05, Bell(mtof(84 + (i * 4) % 17), 0.4), 0.1f,
                static_cast<float>(i % 2 ? 0.6 : -0.6));
    reverb(out, 0.7, 0.35, 0.3);
    return out;
}

Stereo Think()
{
    // The final round's thinking time: 15 bars at 120 bpm with a ticking clock, about 30 s.
    const double beat = 0.5, bar = 2.0, eighth = 0.25;
    Stereo out(32.0);
    static const std::vector<int>* chords[4] = {&kF, &kDm, &kBb, &kC};
    static const char* melody[4] = {"C5 . A4 . F4 . A4 .", "D5 . . . C5 . A4 .", "Bb4 . D5 . F5 . D5 .",
                                    "C5 . E5 . G5 . . ."};
    // Fourteen bars of 2 s end at 28.0 s, where the closing bells take over in place of bar
    // fifteen.
    for (int b = 0; b < 14; ++b)
    {
        const std::vector<int>& ch = *chords[b % 4];
        double t0 = b * bar;
        for (int k = 0; k < 4; ++k)
        {
            // The clock alternates a high tick on the left with a low tock on the right. Each
            // pluck goes to the same side as its tick.
            out.add(t0 + k * beat, Tick(k % 2 ? 1700 : 2300, 0.05), 0.5f, k % 2 ? 0.25f : -0.25f);
            out.add(t0 + k * beat, Pluck(mtof(ch[k % 4]), beat * 0.6, 0.4, 500 + b * 4 + k), 0.25f,
                    k % 2 ? 0.4f : -0.4f);
        }
        out.add(t0, Bass(mtof(RootOf(ch) + 36), beat * 1.5), 0.3f);
        // The second bass note is a fifth above the root (43 - 36 = 7 semitones).
        out.add(t0 + 2 * beat, Bass(mtof(RootOf(ch) + 43), beat * 1.5), 0.25f);
        out.add(t0, Pad(ChordHz(ch), bar * 0.95, 1500), 0.12f);
        // The first two bars have no melody. The chord cycle is already running, so the tune
        // enters with the third phrase, over kBb.
        if (b >= 2)
        {
            auto notes = ParseMelody(melody[b % 4], eighth, t0);
            for (const Note& n : notes)
                out.add(n.start, Marimba(mtof(n.midi + 12), n.len), 0.3f);
        }
    }
    // Time: a last ding-dong and a held chord.
    out.add(28.0, Bell(mtof(84), 0.6), 0.4f, -0.2f);
    out.add(28.4, Bell(mtof(77), 0.6), 0.4f, 0.2f);
    out.add(28.8, Stab(ChordHz({53, 57, 60, 65}), 0.9), 0.5f);
    out.add(28.8, Timpani(mtof(29), 0.8), 0.4f);
    reverb(out, 0.45, 0.45, 0.2);
    // The cut comes after the reverb, so it trims the tail as well, and the fade comes last so
    // that it works on the final ending.
    out.resize(31.0);
    out.fade(0.0, 0.6);
    return out;
}

// The sound table.
std::vector<SoundRecipe> MakeTable()
{
    std::vector<SoundRecipe> t;
    // The table stores functions, not audio, so building it renders nothing. Entries don't loop
    // and pass 0 for max_s unless they say otherwise.
    auto add = [&](const char* file, int ch, double peak, std::function<Stereo()> fn, bool loop = false,
                   double max_s = 0) {
        t.push_back({file, ch, peak, std::move(fn), loop, max_s});
    };
    // Interface.
    add("ui_button", 1, -6, ButtonSelect);
    add("ui_click", 1, -7, [] { return Click(1500, 0.05, 0.35f, 2); });
    add("ui_hover", 1, -12, Hover);
    add("ui_slider_up", 1, -7, [] { return Slider(true); });
    add("ui_slider_down", 1, -7, [] { return Slider(false); });
    add("ui_popup_open", 2, -6, [] { return PopupWhoosh(true); });
    add("ui_popup_close", 2, -6, [] { return PopupWhoosh(false); });
    add("ui_trophy_won", 2, -3, TrophyWon);
    add("ui_trophy_unwon", 1, -6, TrophyUnwon);
    add("ui_date_unplayed", 1, -8, [] { return DateOn(false); });
    add("ui_date_played", 1, -10, [] { return DateOn(true); });
    add("ui_date_select", 2, -5, DateSelect);
    // Game.
    add("buzz_in", 2, -2, BuzzIn);
    add("right_answer", 2, -2, RightAnswer);
    add("wrong_answer", 2, -5, WrongAnswer);
    add("times_up", 2, -4, TimesUp);
    add("clue_select", 2, -3, ClueSelect);
    add("category_reveal", 2, -2, CategoryReveal);
    add("board_fill", 2, -3, BoardFill, false, 3.7);
    add("hidden_reveal", 2, -1.5, HiddenReveal);
    add("round_start", 2, -2, RoundStart);
    add("win_sting", 2, -1.5, [] { return Fanfare(true); });
    add("lose_sting", 2, -2, [] { return Fanfare(false); });
    // Audience: small applause 1, 2, 8, 9, 10; big applause 3-7, 11, 12; great 1-8.
    const int small[] = {1, 2, 8, 9, 10};
    // Length and crowd size come from n, so the variants differ but stay the same from run to run.
    // Clap 8 gets seed 108, 1.3 s and 16 people.
    for (int i = 0; i < 5; ++i)
    {
        int n = small[i];
        t.push_back({"aud_clap_" + std::to_string(n), 2, -4,
                     [n] { return SmallClap(100 + n, 1.3 + 0.15 * (n % 4), 10 + 3 * (n % 3)); }});
    }
    const int big[] = {3, 4, 5, 6, 7, 11, 12};
    // Clap 7 gets seed 207, 2.8 s, 32 people and, being odd, a cheer of 0.15. Even numbers have no
    // cheer.
    for (int i = 0; i < 7; ++i)
    {
        int n = big[i];
        t.push_back({"aud_clap_" + std::to_string(n), 2, -2.5, [n] {
                         return BigClap(200 + n, 2.2 + 0.2 * (n % 4), 28 + 4 * (n % 3), 0.15 * (n % 2), 0);
                     }});
    }
    // Number 5 gets seed 305, 3.7 s, 55 people, a cheer of 0.65 and 3 whistles.
    for (int n = 1; n <= 8; ++n)
        t.push_back({"aud_clap_great_" + std::to_string(n), 2, -1.5, [n] {
                         return BigClap(300 + n, 3.2 + 0.25 * (n % 3), 45 + 5 * (n % 3), 0.6 + 0.05 * (n % 4),
                                        1 + n % 3);
                     }});
    // Odd numbers mix in claps at 0.8 and even ones are voices alone. Number 3 has 28 voices for
    // 1.1 s.
    for (int n = 1; n <= 8; ++n)
        t.push_back({"aud_exc_" + std::to_string(n), 2, -3, [n] {
                         return CrowdReaction(true, 22 + 2 * (n % 4), 1.1 + 0.1 * (n % 3), 400 + n,
                                              n % 2 ? 0.8 : 0.0);
                     }});
    add("aud_dis_1", 2, -4, [] { return CrowdReaction(false, 24, 1.4, 501, 0.0); });
    add("aud_dis_great_1", 2, -2.5, [] { return CrowdReaction(false, 40, 1.9, 502, 0.0); });
    // Music.
    add("music_menu", 2, -1.5, MenuTheme, true);
    add("music_wrapup", 2, -2, WrapUpTheme, true);
    add("music_game_open", 2, -1.5, GameOpening);
    add("music_intro", 2, -1.5, Intro);
    // The limit equals the length Think cuts itself to, so keep the two in step.
    add("music_think", 2, -2, Think, false, 31.0);
    return t;
}

} // namespace

const std::vector<SoundRecipe>& SoundTable()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. C++ guarantees that the setup runs once even if threads race to it.
    static const std::vector<SoundRecipe> table = MakeTable();
    return table;
}

} // namespace synth
