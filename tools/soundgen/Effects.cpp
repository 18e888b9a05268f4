/*
 * Renders short sound effects by layering tones, bells, plucks and filtered noise in a Wave whose
 * length is fixed before the first layer is added. Small helpers turn positional arguments into
 * the parameter structs of Synth, and the public functions place layers at start times in seconds,
 * often advancing a running time `t` so that a final chord lands where a run of notes ends. Gains
 * set the balance between the layers of one clip, since its overall level is set later. The
 * functions share no mutable state, and random seeds are constants or derived from the arguments.
 */
#include "Effects.hpp"

#include "Synth.hpp"

#include <array>

namespace soundgen {

namespace {

// Packs a pitched layer. `from` and `to` are in hertz; calls that name a single pitch pass 0 as
// `to`. `partials` is taken by value and moved, so a braced list and a vector reused across
// several notes both work.
Tone tone(double start, double length, double from, double to, double gain, Envelope env,
          std::vector<double> partials = {1.0}) {
    Tone t;
    t.start = start;
    t.length = length;
    t.from = from;
    t.to = to;
    t.gain = gain;
    t.env = env;
    t.partials = std::move(partials);
    return t;
}

// Packs a noise layer. Nearly all parameters are plain doubles, so the compiler can't catch two
// swapped arguments. The seed comes last; layers that should not share the same noise need
// different seeds.
Hiss hiss(double start, double length, double gain, Envelope env, double lowFrom, double lowTo, double high,
          std::uint32_t seed) {
    Hiss h;
    h.start = start;
    h.length = length;
    h.gain = gain;
    h.env = env;
    h.lowFrom = lowFrom;
    h.lowTo = lowTo;
    h.high = high;
    h.seed = seed;
    return h;
}

// Marks a number as a MIDI note. A bare number given to tone() is in hertz, while chord() and
// arpeggio() take MIDI notes and convert them here.
double hz(double midi) {
    return MidiToHz(midi);
}

// A short soft click that gives a blip its front edge.
void click(Wave& w, double start, double gain, std::uint32_t seed) {
    AddNoise(w, hiss(start, 0.006, gain, {0.0005, 0.0, 0.0015, 0.001}, 9000, 0, 1500, seed));
}

// Strums plucks in list order, each 4 ms after the one before, so the fifth note of a chord starts
// 16 ms late. The gain applies per note and is not divided by the number of notes.
void chord(Wave& w, double start, std::initializer_list<double> midis, double gain, double decay) {
    double i = 0.0;
    for (double m : midis) {
        AddPluck(w, start + i * 0.004, hz(m), gain, decay);
        i += 1.0;
    }
}

// Plays bells `step` seconds apart. In Revive five notes from 0.05 s with a step of 0.07 s put the
// last one at 0.33 s.
void arpeggio(Wave& w, double start, double step, std::initializer_list<double> midis, double gain,
              double decay) {
    double t = start;
    for (double m : midis) {
        AddBell(w, t, hz(m), gain, decay);
        t += step;
    }
}

// Semitone offsets of the major pentatonic scale. Runs climb past one octave with kPentatonic[i %
// 5] + 12 * (i / 5): i = 7 gives 4 + 12 = 16 semitones above the start.
constexpr std::array<int, 5> kPentatonic = {0, 2, 4, 7, 9};

}  // namespace

Wave ButtonIn() {
    Wave w(kEffectRate, 0.12);
    AddTone(w, tone(0.0, 0.09, 620, 980, 0.8, {0.002, 0.0, 0.035, 0.01}, {1.0, 0.15}));
    click(w, 0.0, 0.25, 11);
    return w;
}

// Uses the layers of ButtonIn with the glide turned around: 900 down to 520 Hz instead of 620 up
// to 980.
Wave ButtonClose() {
    Wave w(kEffectRate, 0.12);
    AddTone(w, tone(0.0, 0.09, 900, 520, 0.8, {0.002, 0.0, 0.035, 0.01}, {1.0, 0.15}));
    click(w, 0.0, 0.25, 12);
    return w;
}

// A held C major triad under a bell run that climbs through the same chord from C5 to E6, with a
// quiet hiss on top.
Wave Revive() {
    Wave w(kEffectRate, 1.4);
    for (double m : {60.0, 64.0, 67.0}) {
        AddTone(w, tone(0.0, 1.3, hz(m), 0, 0.22, {0.35, 0.3, 0.35, 0.2}, {1.0, 0.2}));
    }
    arpeggio(w, 0.05, 0.07, {72, 76, 79, 84, 88}, 0.35, 0.25);
    AddNoise(w, hiss(0.0, 1.0, 0.12, {0.5, 0.0, 0.2, 0.1}, 3000, 9000, 2500, 13));
    return w;
}

// The rush of noise lasts 0.4 s and the G major chord enters at 0.3 s, so the two overlap and
// leave no gap.
Wave RunStart() {
    Wave w(kEffectRate, 0.95);
    AddNoise(w, hiss(0.0, 0.4, 0.5, {0.28, 0.0, 0.05, 0.05}, 400, 5000, 200, 21));
    chord(w, 0.3, {67, 71, 74, 79}, 0.3, 0.18);
    AddBell(w, 0.3, hz(86), 0.15, 0.2);
    return w;
}

Wave AddBall() {
    Wave w(kEffectRate, 0.4);
    AddTone(w, tone(0.0, 0.06, 420, 900, 0.6, {0.002, 0.0, 0.03, 0.01}));
    // Both bells start 15 ms before the rising blip reaches its full length, which joins the two
    // parts into one sound.
    AddBell(w, 0.045, hz(88), 0.45, 0.09);
    AddBell(w, 0.045, hz(83), 0.2, 0.07);
    return w;
}

// The tone drops a whole octave, from 300 to 150 Hz, with a short low noise at its front.
Wave BlockDown() {
    Wave w(kEffectRate, 0.32);
    AddTone(w, tone(0.0, 0.3, 300, 150, 0.8, {0.004, 0.0, 0.09, 0.03}, {1.0, 0.3}));
    AddNoise(w, hiss(0.0, 0.12, 0.3, {0.005, 0.0, 0.04, 0.02}, 700, 300, 0, 31));
    return w;
}

Wave BallComeBack() {
    Wave w(kEffectRate, 0.1);
    AddTone(w, tone(0.0, 0.05, 1500, 1150, 0.5, {0.001, 0.0, 0.012, 0.005}));
    AddTone(w, tone(0.0, 0.09, 760, 720, 0.5, {0.002, 0.0, 0.025, 0.01}));
    return w;
}

Wave Swipe() {
    Wave w(kEffectRate, 0.3);
    AddNoise(w, hiss(0.0, 0.28, 0.9, {0.11, 0.0, 0.06, 0.04}, 700, 5500, 350, 41));
    return w;
}

// Two bells a fifth apart, A5 then E6, behind a soft click.
Wave Equip() {
    Wave w(kEffectRate, 0.55);
    click(w, 0.0, 0.3, 51);
    AddBell(w, 0.0, hz(81), 0.45, 0.12);
    AddBell(w, 0.08, hz(88), 0.45, 0.16);
    return w;
}

Wave LevelUp() {
    Wave w(kEffectRate, 1.2);
    // Weights of the partials; the zeros silence the second and fourth.
    const std::vector<double> brass = {1.0, 0.0, 0.3, 0.0, 0.12};
    double t = 0.0;
    for (double m : {72.0, 76.0, 79.0}) {
        AddTone(w, tone(t, 0.12, hz(m), 0, 0.4, {0.005, 0.04, 0.06, 0.02}, brass));
        t += 0.075;
    }
    // The three run notes have moved `t` to 0.225 s. The chord repeats their C, E and G an octave
    // higher and its 0.9 s end at 1.125 s, inside the 1.2 s wave.
    for (double m : {84.0, 88.0, 91.0}) {
        AddTone(w, tone(t, 0.9, hz(m), 0, 0.22, {0.008, 0.05, 0.28, 0.08}, brass));
    }
    AddBell(w, t, hz(96), 0.12, 0.2);
    return w;
}

// B5 and then E6, a fourth higher. The second note starts 5 ms before the first one's length is
// over and ends at 0.49 s of 0.5 s.
Wave Coin() {
    Wave w(kEffectRate, 0.5);
    AddTone(w, tone(0.0, 0.075, hz(83), 0, 0.5, {0.001, 0.05, 0.0, 0.01}, {1.0, 0.0, 0.2}));
    AddTone(w, tone(0.07, 0.42, hz(88), 0, 0.5, {0.001, 0.0, 0.11, 0.04}, {1.0, 0.0, 0.2}));
    return w;
}

Wave Gem() {
    Wave w(kEffectRate, 0.7);
    AddBell(w, 0.0, hz(91), 0.4, 0.16);
    AddBell(w, 0.05, hz(98), 0.3, 0.14);
    // The fixed seed gives the same six sparkle notes on each render. They are drawn from MIDI 100
    // to 105 and start between 0.08 and 0.33 s.
    Noise rnd(61);
    for (int i = 0; i < 6; ++i) {
        const double at = 0.08 + 0.05 * i;
        AddTone(w, tone(at, 0.05, hz(100 + rnd.below(6)), 0, 0.12, {0.001, 0.0, 0.012, 0.005}));
    }
    return w;
}

// Two buzzes with a 40 ms pause between them; the second is lower and sinks further, from 140 to
// 118 Hz.
Wave Error() {
    Wave w(kEffectRate, 0.32);
    const std::vector<double> buzz = {1.0, 0.55, 0.4, 0.28, 0.2, 0.14, 0.1};
    AddTone(w, tone(0.0, 0.12, 150, 140, 0.5, {0.004, 0.08, 0.05, 0.02}, buzz));
    AddTone(w, tone(0.16, 0.14, 140, 118, 0.5, {0.004, 0.08, 0.06, 0.03}, buzz));
    return w;
}

Wave RewardShown() {
    Wave w(kEffectRate, 1.3);
    double t = 0.0;
    // Eight quick notes climb from MIDI 79 to 95 and leave `t` at 0.256 s, where the chord and
    // bell come in.
    for (int i = 0; i < 8; ++i) {
        const double m = 79 + kPentatonic[i % 5] + 12 * (i / 5);
        AddTone(w, tone(t, 0.08, hz(m), 0, 0.2, {0.002, 0.0, 0.03, 0.01}, {1.0, 0.2}));
        t += 0.032;
    }
    chord(w, t, {72, 76, 79, 84}, 0.25, 0.32);
    AddBell(w, t, hz(91), 0.22, 0.3);
    AddNoise(w, hiss(0.0, 0.6, 0.06, {0.25, 0.0, 0.15, 0.05}, 6000, 0, 3000, 71));
    return w;
}

Wave Lucky() {
    Wave w(kEffectRate, 0.8);
    double t = 0.0;
    // Six steps cover exactly one octave, 84 to 96, because the sixth takes offset 0 plus 12.
    for (int i = 0; i < 6; ++i) {
        AddBell(w, t, hz(84 + kPentatonic[i % 5] + 12 * (i / 5)), 0.35, 0.1);
        t += 0.045;
    }
    // A short trill that alternates 93 and 96, continuing from where the climb stopped.
    for (int i = 0; i < 4; ++i) {
        AddBell(w, t, hz(i % 2 ? 96 : 93), 0.22, 0.06);
        t += 0.04;
    }
    return w;
}

// `kind` picks the root and the lead-in, and a value other than 1 or 2 behaves like 0. Kind 1 runs
// four bells up an octave first, kind 2 strikes an extra chord, and kind 0 goes straight to the
// main chord. `t` carries the length of the lead-in: 0.2, 0.15 or 0 s.
Wave AllClear(int kind) {
    Wave w(kEffectRate, 1.4);
    const double root = kind == 1 ? 62.0 : (kind == 2 ? 64.0 : 60.0);
    double t = 0.0;
    if (kind == 1) {
        for (double step : {0.0, 4.0, 7.0, 12.0}) {
            AddBell(w, t, hz(root + 12 + step), 0.25, 0.08);
            t += 0.05;
        }
    } else if (kind == 2) {
        chord(w, 0.0, {root, root + 7, root + 12}, 0.25, 0.06);
        t = 0.15;
    }
    // The noise is stretched with the lead-in so that it still spans the main chord's entry: for
    // kind 1 it lasts 0.5 s while the chord enters at 0.2 s.
    AddNoise(w, hiss(0.0, t + 0.3, 0.2, {t + 0.2, 0.0, 0.05, 0.05}, 500, 6000, 300, 81 + kind));
    chord(w, t, {root - 12, root - 5, root, root + 4, root + 7}, 0.2, 0.45);
    AddBell(w, t, hz(root + 24), 0.22, 0.3);
    AddBell(w, t + 0.08, hz(root + 28), 0.16, 0.3);
    return w;
}

Wave BallCollect() {
    Wave w(kEffectRate, 0.5);
    AddNoise(w, hiss(0.0, 0.35, 0.4, {0.04, 0.0, 0.12, 0.05}, 5000, 600, 250, 91));
    double t = 0.02;
    // Five blips fall in steps of 160 Hz, from 1400 to 760 Hz, over the noise.
    for (int i = 0; i < 5; ++i) {
        AddTone(w, tone(t, 0.04, 1400.0 - 160.0 * i, 0, 0.3, {0.001, 0.0, 0.01, 0.005}));
        t += 0.045;
    }
    return w;
}

// G5 and then D6, a fifth higher; the noise lasts 0.22 s and so covers both entries, at 0.05 and
// 0.14 s.
Wave HomeStart() {
    Wave w(kEffectRate, 0.65);
    AddNoise(w, hiss(0.0, 0.22, 0.35, {0.12, 0.0, 0.05, 0.03}, 500, 4500, 250, 101));
    AddTone(w, tone(0.05, 0.12, hz(79), 0, 0.4, {0.003, 0.04, 0.05, 0.02}, {1.0, 0.2, 0.1}));
    AddTone(w, tone(0.14, 0.45, hz(86), 0, 0.4, {0.003, 0.0, 0.14, 0.04}, {1.0, 0.2, 0.1}));
    AddBell(w, 0.14, hz(91), 0.12, 0.15);
    return w;
}

Wave PopupOpen() {
    Wave w(kEffectRate, 0.9);
    AddBell(w, 0.0, hz(76), 0.4, 0.22);
    AddBell(w, 0.11, hz(81), 0.4, 0.26);
    return w;
}

Wave NewHighScore() {
    Wave w(kEffectRate, 1.6);
    const std::vector<double> brass = {1.0, 0.0, 0.3, 0.0, 0.12};
    double t = 0.0;
    for (double m : {72.0, 76.0, 79.0}) {
        AddTone(w, tone(t, 0.1, hz(m), 0, 0.35, {0.005, 0.03, 0.05, 0.02}, brass));
        t += 0.1;
    }
    // A single F5 at 0.3 s delays the return to C major. The chord follows 0.14 s later, at 0.44
    // s, and its 1 s length fits the 1.6 s wave.
    AddTone(w, tone(t, 0.12, hz(77), 0, 0.35, {0.005, 0.03, 0.06, 0.02}, brass));
    t += 0.14;
    for (double m : {72.0, 76.0, 79.0, 84.0}) {
        AddTone(w, tone(t, 1.0, hz(m), 0, 0.2, {0.01, 0.15, 0.3, 0.1}, brass));
    }
    // Seven bells on random pentatonic notes above MIDI 96 are scattered over the start of the
    // held chord, the last at 0.8 s.
    Noise rnd(111);
    for (int i = 0; i < 7; ++i) AddBell(w, t + 0.06 * i, hz(96 + kPentatonic[rnd.below(5)]), 0.1, 0.07);
    return w;
}

// Bells step down through G5, E5 and C5, then a C major chord enters at 0.36 s.
Wave ResultStart() {
    Wave w(kEffectRate, 1.2);
    double t = 0.0;
    for (double m : {79.0, 76.0, 72.0}) {
        AddBell(w, t, hz(m), 0.35, 0.18);
        t += 0.12;
    }
    chord(w, t, {60, 67, 72, 76}, 0.22, 0.35);
    return w;
}

Wave Revival() {
    Wave w(kEffectRate, 1.0);
    double t = 0.0;
    // Twelve notes rise from MIDI 72 to 98. Each is 0.12 s long but the next follows after 0.042
    // s, so about three sound together.
    for (int i = 0; i < 12; ++i) {
        AddTone(w, tone(t, 0.12, hz(72 + kPentatonic[i % 5] + 12 * (i / 5)), 0, 0.16,
                        {0.004, 0.0, 0.05, 0.02}, {1.0, 0.3}));
        t += 0.042;
    }
    AddNoise(w, hiss(0.0, 0.8, 0.15, {0.45, 0.0, 0.12, 0.08}, 2000, 9000, 1800, 121));
    AddBell(w, t, hz(96), 0.2, 0.2);
    return w;
}

// Twelve ticks rise from 900 to 1560 Hz; the last ends at 0.525 s, within the 0.62 s wave.
Wave ScoreCount() {
    Wave w(kEffectRate, 0.62);
    for (int i = 0; i < 12; ++i) {
        const double at = i * 0.045;
        AddTone(w, tone(at, 0.03, 900.0 + 60.0 * i, 0, 0.45, {0.001, 0.0, 0.008, 0.004}, {1.0, 0.2}));
    }
    return w;
}

Wave RocketCharged() {
    Wave w(kEffectRate, 0.7);
    AddTone(w, tone(0.0, 0.26, 300, 1200, 0.35, {0.05, 0.15, 0.0, 0.02}, {1.0, 0.3, 0.1}));
    // The bell enters 10 ms before the sweep's length runs out, so the rise leads straight into
    // it.
    AddBell(w, 0.25, hz(91), 0.45, 0.14);
    return w;
}

Wave RocketReady() {
    Wave w(kEffectRate, 0.3);
    AddNoise(w, hiss(0.0, 0.012, 0.6, {0.0005, 0.0, 0.003, 0.002}, 7000, 0, 1200, 131));
    AddTone(w, tone(0.03, 0.06, hz(84), 0, 0.35, {0.002, 0.04, 0.0, 0.01}, {1.0, 0.0, 0.25}));
    AddTone(w, tone(0.11, 0.14, hz(88), 0, 0.35, {0.002, 0.05, 0.04, 0.02}, {1.0, 0.0, 0.25}));
    return w;
}

Wave Breath() {
    Wave w(kEffectRate, 1.0);
    Hiss rush = hiss(0.0, 0.95, 0.8, {0.08, 0.1, 0.25, 0.1}, 400, 2800, 120, 141);
    // hiss() has no argument for `soft`, so it is set on the struct before the layer is added.
    rush.soft = true;
    AddNoise(w, rush);
    AddNoise(w, hiss(0.02, 0.5, 0.3, {0.03, 0.0, 0.12, 0.05}, 5000, 1500, 1500, 142));
    AddTone(w, tone(0.0, 0.8, 95, 50, 0.45, {0.03, 0.05, 0.25, 0.1}, {1.0, 0.4, 0.2}));
    return w;
}

Wave BlockBreak(int grade, int variant) {
    // Each grade sits one step higher on the pentatonic scale, so a rising combo sounds like a run.
    static constexpr std::array<double, 5> kGradeNote = {72, 74, 76, 79, 81};
    // Grades start at 1, and one below that would give a negative index. Grade 3 reads entry 2,
    // MIDI 76; a grade above 5 wraps around to the lowest note.
    const double note = kGradeNote[static_cast<std::size_t>((grade - 1) % 5)];
    Wave w(kEffectRate, 0.3);
    // The pop starts at 520, 600 or 680 Hz and drops to 55 percent of that, for example 520 to 286
    // Hz.
    const double popFrom = 520.0 + 80.0 * variant;
    AddTone(w, tone(0.0, 0.05, popFrom, popFrom * 0.55, 0.7, {0.001, 0.0, 0.015, 0.01}));
    AddNoise(w, hiss(0.0, 0.02, 0.35, {0.0005, 0.0, 0.005, 0.004}, 6000, 2000, 800,
                     static_cast<std::uint32_t>(200 + 10 * grade + variant)));
    // The pitched part separates the variants: a bell, a pluck with a faint octave, or a bell
    // followed by its fifth 24 ms later.
    switch (variant) {
        case 0:
            AddBell(w, 0.006, hz(note), 0.35, 0.07);
            break;
        case 1:
            AddPluck(w, 0.006, hz(note), 0.35, 0.06);
            AddBell(w, 0.006, hz(note + 12), 0.12, 0.04);
            break;
        default:
            AddBell(w, 0.006, hz(note), 0.28, 0.06);
            AddBell(w, 0.03, hz(note + 7), 0.14, 0.05);
            break;
    }
    return w;
}

Wave CameraFlash(int variant) {
    Wave w(kEffectRate, 0.14);
    // Each variant moves the second click later and makes both brighter. For variant 4 the gap is
    // 0.067 s, so that click ends at 0.087 s, well inside the wave.
    const double gap = 0.035 + 0.008 * variant;
    const double cutoff = 4000.0 + 700.0 * variant;
    // A flash uses two seeds, `seed` and `seed + 1`, hence the step of 2: variant 0 takes 301 and
    // 302, variant 1 takes 303 and 304.
    const auto seed = static_cast<std::uint32_t>(301 + variant * 2);
    AddNoise(w, hiss(0.0, 0.014, 0.8, {0.0005, 0.0, 0.004, 0.003}, cutoff * 1.6, 0, 900, seed));
    AddTone(w, tone(0.0, 0.02, 2400 - 150 * variant, 1800, 0.15, {0.0005, 0.0, 0.005, 0.004}));
    // The mirror's body: a short wooden knock under the two clicks.
    AddTone(w, tone(0.0, 0.05, 520 + 30 * variant, 380, 0.35, {0.001, 0.0, 0.012, 0.008}, {1.0, 0.3}));
    AddNoise(w, hiss(gap, 0.02, 0.6, {0.0005, 0.0, 0.006, 0.004}, cutoff, 0, 600, seed + 1));
    return w;
}

Wave BallShot() {
    Wave w(kEffectRate, 0.07);
    AddTone(w, tone(0.0, 0.035, 900, 640, 0.45, {0.001, 0.0, 0.01, 0.005}));
    AddNoise(w, hiss(0.0, 0.05, 0.3, {0.004, 0.0, 0.012, 0.01}, 3500, 1800, 900, 401));
    return w;
}

// Picks one of four separate recipes; a variant other than 0 selects the second of its kind. The
// offset of 10 keeps the special seeds apart from the normal ones.
Wave BossSpell(bool special, int variant) {
    Wave w(kEffectRate, special ? 1.1 : 0.75);
    const auto seed = static_cast<std::uint32_t>(501 + variant + (special ? 10 : 0));
    if (!special && variant == 0) {
        // A heavy swing: air rushing, then a dull impact.
        AddNoise(w, hiss(0.0, 0.35, 0.5, {0.2, 0.0, 0.06, 0.04}, 400, 2500, 150, seed));
        // The impact starts at 0.25 s, while the swing still has 0.1 s to run.
        AddTone(w, tone(0.25, 0.4, 180, 60, 0.7, {0.003, 0.0, 0.1, 0.05}, {1.0, 0.3}));
    } else if (!special) {
        // A magic bolt falling in pitch.
        AddTone(w, tone(0.0, 0.45, 1300, 280, 0.35, {0.01, 0.0, 0.16, 0.05}, {1.0, 0.4, 0.25, 0.1}));
        AddNoise(w, hiss(0.0, 0.4, 0.15, {0.01, 0.0, 0.12, 0.05}, 6000, 1500, 1200, seed));
    } else if (variant == 0) {
        // A roar: low growl under a rising hiss.
        AddTone(w, tone(0.0, 1.0, 70, 55, 0.6, {0.1, 0.2, 0.3, 0.1}, {1.0, 0.6, 0.45, 0.3, 0.2}));
        AddNoise(w, hiss(0.0, 1.0, 0.5, {0.25, 0.1, 0.3, 0.1}, 300, 3000, 100, seed));
        // The two bells are six semitones apart, a tritone, which adds a dissonant ring to the
        // growl.
        AddBell(w, 0.2, hz(61), 0.15, 0.3);
        AddBell(w, 0.2, hz(67), 0.15, 0.3);
    } else {
        // A thunder crack with a long rumble.
        AddNoise(w, hiss(0.0, 0.06, 0.8, {0.001, 0.0, 0.02, 0.01}, 9000, 0, 800, seed));
        // The rumble takes its own seed so that it doesn't repeat the noise of the crack it
        // overlaps.
        AddNoise(w, hiss(0.02, 1.05, 0.7, {0.05, 0.0, 0.3, 0.1}, 900, 200, 40, seed + 1));
        AddTone(w, tone(0.0, 0.8, 90, 45, 0.4, {0.01, 0.0, 0.25, 0.1}));
    }
    return w;
}

}  // namespace soundgen
