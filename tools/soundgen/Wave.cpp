/*
 * Converts times to sample indices, notes to pitches and gains to decibels, and generates
 * repeatable noise.
 */
#include "Wave.hpp"

#include <cmath>

namespace soundgen {

Wave::Wave(int sampleRate, double seconds)
    : rate(sampleRate), data(static_cast<std::size_t>(std::ceil(seconds * sampleRate)), 0.0f) {}

std::size_t Wave::index(double t) const {
    if (t <= 0.0) return 0;
    return static_cast<std::size_t>(t * rate + 0.5);
}

double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

double GainToDb(double gain) {
    // Zero gain has no finite logarithm, so silence reports -200 dB.
    return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0;
}

float Noise::next() {
    // These shifts never turn a nonzero state into zero, so the constructor's nonzero seed is
    // enough.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
}

int Noise::below(int bound) {
    if (bound <= 1) return 0;
    next();
    return static_cast<int>(state_ % static_cast<std::uint32_t>(bound));
}

}  // namespace soundgen
