#pragma once

#include "Wave.hpp"

#include <cstdint>
#include <vector>

namespace soundgen {

// Music is mono at half the effect rate: soft pads and bells lose nothing, files stay small and
// the build stays quick.
inline constexpr int kMusicRate = 22050;

enum class Drums { None, Shaker, Light, Steady, Driving };

// A loop described by its key, tempo and chords; everything else is derived from the seed.
struct Track {
    int tonic = 48;  // MIDI note of the key's root
    bool minor = false;
    double bpm = 100.0;
    int bars = 12;
    // Scale degrees (0 = tonic), one chord per bar, repeated to fill the loop.
    std::vector<int> progression;
    Drums drums = Drums::Light;
    bool arpeggio = false;
    // Chance that a melody onset is kept; lower is sparser and calmer.
    double melodyDensity = 0.8;
    std::uint32_t seed = 1;
};

// Renders one seamless loop: the sound that rings past the end is folded onto the start, so the
// loop played back to back is exactly the endless piece.
Wave ComposeMusic(const Track& track);

// Loop length in seconds (a whole number of bars).
double LoopSeconds(const Track& track);

}  // namespace soundgen
