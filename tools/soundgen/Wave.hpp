#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

// A mono signal in floating point, full scale at ±1.
struct Wave {
    int rate = 44100;
    std::vector<float> data;

    Wave() = default;
    Wave(int sampleRate, double seconds);

    std::size_t size() const { return data.size(); }
    double seconds() const { return static_cast<double>(data.size()) / rate; }
    std::size_t index(double t) const;
};

double MidiToHz(double midi);
double DbToGain(double db);
double GainToDb(double gain);

// A small deterministic generator (xorshift32): the output must not change between runs or
// standard libraries, so no std distributions.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    // Uniform in [-1, 1].
    float next();
    // Uniform integer in [0, bound).
    int below(int bound);

  private:
    std::uint32_t state_;
};

}  // namespace soundgen
