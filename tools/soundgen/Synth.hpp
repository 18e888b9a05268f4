#pragma once

#include "Wave.hpp"

#include <cstdint>
#include <vector>

namespace soundgen {

// Amplitude over a sound's life: a linear rise, an optional hold, an exponential fall, and a
// short linear fade at the very end so that no sound stops on a click.
struct Envelope {
    double attack = 0.002;
    double hold = 0.0;
    // Time constant of the fall in seconds; 0 keeps the level until the end fade.
    double decay = 0.1;
    double release = 0.01;
};

// A sine, or a few harmonics of one, gliding exponentially from one pitch to another.
struct Tone {
    double start = 0.0;
    double length = 0.1;
    double from = 440.0;
    // 0 means no glide.
    double to = 0.0;
    double gain = 1.0;
    Envelope env;
    // Amplitudes of harmonics 1, 2, 3...; those above the Nyquist limit are skipped.
    std::vector<double> partials{1.0};
};

// White noise through a one-pole low-pass (cutoff may sweep) and an optional one-pole high-pass.
struct Hiss {
    double start = 0.0;
    double length = 0.1;
    double gain = 1.0;
    Envelope env;
    double lowFrom = 8000.0;
    // 0 means no sweep.
    double lowTo = 0.0;
    // 0 means no high-pass.
    double high = 0.0;
    // A second low-pass stage: a darker, rounder hiss for breath and wind.
    bool soft = false;
    std::uint32_t seed = 1;
};

void AddTone(Wave& w, const Tone& tone);
void AddNoise(Wave& w, const Hiss& hiss);
// A struck glass or bell: inharmonic partials that fade faster the higher they are.
void AddBell(Wave& w, double start, double hz, double gain, double decay);
// A soft plucked note: fundamental with a little second and third harmonic.
void AddPluck(Wave& w, double start, double hz, double gain, double decay);

}  // namespace soundgen
