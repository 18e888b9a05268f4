/*
 * Measures a clip and multiplies it by one gain that meets its level's loudness target or its peak
 * ceiling, whichever asks for less. Normalise fades the edges before measuring, so the statistics
 * describe the samples that are scaled. Effects are judged by their loudest 50 ms, music by its
 * overall RMS.
 */
#include "Levels.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

struct Target {
    double loudnessDb;
    double ceilingDb;
};

Target targetFor(Level level) {
    switch (level) {
        case Level::Ui:
            return {-15.0, -6.0};
        case Level::Jingle:
            return {-16.0, -6.0};
        case Level::Frequent:
            return {-19.0, -10.0};
        case Level::Music:
            break;
    }
    // Music is measured over the whole loop: it plays under the effects for a long time.
    return {-21.0, -4.0};
}

void fadeEdges(Wave& w) {
    // At 44100 Hz this is 88 samples; the cap of a quarter keeps the two ramps apart in tiny
    // clips.
    const std::size_t n = std::min(w.size() / 4, static_cast<std::size_t>(0.002 * w.rate));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        w.data[i] *= g;
        w.data[w.size() - 1 - i] *= g;
    }
}

}  // namespace

LevelStats Measure(const Wave& w) {
    LevelStats s;
    const std::size_t n = w.size();
    if (n == 0) return s;
    const float* d = w.data.data();
    double sum = 0.0;
    float peak = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float a = d[i] < 0.0f ? -d[i] : d[i];
        if (a > peak) peak = a;
        sum += static_cast<double>(d[i]) * d[i];
    }
    s.peak = peak;
    s.rms = std::sqrt(sum / static_cast<double>(n));
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(0.05 * w.rate));
    if (window >= n) {
        s.loudest = s.rms;
        return s;
    }
    double run = 0.0;
    double loudestSum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        run += static_cast<double>(d[i]) * d[i];
        // Dropping the sample that left the window keeps the sum current without adding up the
        // whole window again.
        if (i >= window) run -= static_cast<double>(d[i - window]) * d[i - window];
        if (run > loudestSum) loudestSum = run;
    }
    s.loudest = std::sqrt(loudestSum / static_cast<double>(window));
    return s;
}

void Normalise(Wave& w, Level level) {
    // Music must loop seamlessly, so its edges are left as they are.
    if (level != Level::Music) fadeEdges(w);
    const LevelStats s = Measure(w);
    // Silence has no level to scale and would divide by zero below.
    if (s.peak <= 0.0) return;
    const Target t = targetFor(level);
    const double loudness = level == Level::Music ? s.rms : s.loudest;
    // A Frequent clip with peak 0.8 and loudest 0.2 gets min(0.316 / 0.8, 0.112 / 0.2) = 0.395, so
    // the ceiling decides.
    const double gain = std::min(DbToGain(t.ceilingDb) / s.peak, DbToGain(t.loudnessDb) / loudness);
    float* d = w.data.data();
    for (std::size_t i = 0, n = w.size(); i < n; ++i) d[i] = static_cast<float>(d[i] * gain);
}

}  // namespace soundgen
