/*
 * Mixes tones and filtered noise into an existing Wave, adding to its samples so that sounds can
 * overlap. AddTone and AddNoise share one pattern: turn the start time into a sample index, clip
 * the length to what the wave still holds, then multiply each generated sample by gain and
 * envelope. AddBell and AddPluck only fill in Tone settings and go through AddTone. Nothing here
 * limits the sum, so levels past ±1 stay in the buffer.
 */
#include "Synth.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Coefficient of a one-pole low-pass with the given cutoff.
double onePole(double hz, int rate) {
    // For 8000 Hz at 44100 samples per second this is 1 - exp(-1.14), about 0.68: each step covers
    // that share of the gap to the input.
    return 1.0 - std::exp(-kTwoPi * hz / rate);
}

}  // namespace

namespace {

// Walks an Envelope one sample at a time with a running product instead of exp() per sample.
class EnvelopeCursor {
  public:
    EnvelopeCursor(const Envelope& e, std::size_t count, int rate)
        : count_(count),
          attack_(static_cast<std::size_t>(e.attack * rate)),
          holdEnd_(attack_ + static_cast<std::size_t>(e.hold * rate)),
          release_(static_cast<std::size_t>(e.release * rate)),
          fall_(e.decay > 0.0 ? std::exp(-1.0 / (e.decay * rate)) : 1.0) {}

    // Call once per sample with i rising from 0, because the fall is accumulated in level_;
    // skipped or repeated calls would change the decay.
    double at(std::size_t i) {
        double level = level_;
        if (i < attack_) {
            // With a zero attack this branch is never entered, so there is no division by zero.
            level = static_cast<double>(i) / static_cast<double>(attack_);
        } else if (i >= holdEnd_) {
            level_ *= fall_;
        }
        // Measured from the clipped count, so a sound cut short by the end of the wave still fades
        // out.
        const std::size_t left = count_ - i;
        if (left < release_) level *= static_cast<double>(left) / static_cast<double>(release_);
        return level;
    }

  private:
    std::size_t count_;
    std::size_t attack_;
    std::size_t holdEnd_;
    std::size_t release_;
    double fall_;
    double level_ = 1.0;
};

}  // namespace

void AddTone(Wave& w, const Tone& tone) {
    const std::size_t first = w.index(tone.start);
    if (first >= w.size()) return;
    const std::size_t count = std::min(static_cast<std::size_t>(tone.length * w.rate), w.size() - first);
    const double to = tone.to > 0.0 ? tone.to : tone.from;
    // Per-sample pitch ratio, spread over the full requested length; clipping at the wave's end
    // therefore cuts the glide off instead of speeding it up.
    const double glide = std::pow(to / tone.from, 1.0 / std::max<double>(1.0, tone.length * w.rate));
    const double nyquist = 0.5 * w.rate;
    const double* partials = tone.partials.data();
    const std::size_t partialCount = tone.partials.size();
    EnvelopeCursor env(tone.env, count, w.rate);
    float* dst = w.data.data() + first;
    double hz = tone.from;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        double v = 0.0;
        for (std::size_t k = 0; k < partialCount; ++k) {
            const double n = static_cast<double>(k + 1);
            // Harmonics rise with k, so once one reaches Nyquist the rest would alias too.
            if (hz * n >= nyquist) break;
            if (partials[k] != 0.0) v += partials[k] * std::sin(phase * n);
        }
        dst[i] += static_cast<float>(v * tone.gain * env.at(i));
        phase += kTwoPi * hz / w.rate;
        // Dropping 64 whole turns keeps phase small and is inaudible, since n is an integer and
        // every harmonic also moves by whole turns.
        if (phase > kTwoPi * 64.0) phase -= kTwoPi * 64.0;
        hz *= glide;
    }
}

void AddNoise(Wave& w, const Hiss& hiss) {
    const std::size_t first = w.index(hiss.start);
    if (first >= w.size()) return;
    const std::size_t count = std::min(static_cast<std::size_t>(hiss.length * w.rate), w.size() - first);
    const double lowTo = hiss.lowTo > 0.0 ? hiss.lowTo : hiss.lowFrom;
    // The low-pass coefficient is swept directly: close enough to sweeping the cutoff for a whoosh.
    const double lowFrom = onePole(std::min(hiss.lowFrom, 0.45 * w.rate), w.rate);
    const double lowEnd = onePole(std::min(lowTo, 0.45 * w.rate), w.rate);
    const double sweep = std::pow(lowEnd / lowFrom, 1.0 / std::max<double>(1.0, hiss.length * w.rate));
    const double highCoef = hiss.high > 0.0 ? onePole(hiss.high, w.rate) : 0.0;
    EnvelopeCursor env(hiss.env, count, w.rate);
    Noise noise(hiss.seed);
    float* dst = w.data.data() + first;
    double coef = lowFrom;
    double low = 0.0;
    double lowSecond = 0.0;
    double lowOfHigh = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        low += coef * (noise.next() - low);
        lowSecond += coef * (low - lowSecond);
        double v = hiss.soft ? lowSecond * 1.5 : low;
        if (highCoef > 0.0) {
            // The high-pass is the signal minus its own low-passed copy.
            lowOfHigh += highCoef * (v - lowOfHigh);
            v -= lowOfHigh;
        }
        dst[i] += static_cast<float>(v * hiss.gain * env.at(i));
        coef *= sweep;
    }
}

void AddBell(Wave& w, double start, double hz, double gain, double decay) {
    struct Partial {
        double ratio, amp, decayScale;
    };
    static constexpr Partial kPartials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {2.76, 0.3, 0.45}, {5.4, 0.12, 0.25}, {8.93, 0.05, 0.15}};
    for (const auto& p : kPartials) {
        if (hz * p.ratio >= 0.45 * w.rate) continue;
        Tone t;
        t.start = start;
        // Six time constants bring the fall to exp(-6), about 0.25% of its peak, before the end
        // fade finishes it.
        t.length = std::min(decay * p.decayScale * 6.0, decay * 6.0) + 0.01;
        t.from = hz * p.ratio;
        t.gain = gain * p.amp;
        t.env = {0.001, 0.0, decay * p.decayScale, 0.02};
        AddTone(w, t);
    }
}

void AddPluck(Wave& w, double start, double hz, double gain, double decay) {
    Tone t;
    t.start = start;
    t.length = decay * 6.0;
    t.from = hz;
    t.gain = gain;
    t.env = {0.003, 0.0, decay, 0.02};
    t.partials = {1.0, 0.25, 0.08};
    AddTone(w, t);
}

}  // namespace soundgen
