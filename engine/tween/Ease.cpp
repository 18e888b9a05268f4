/*
 * Maps progress t onto an eased fraction for each Ease value and converts between eases and their
 * names. The short Evaluate looks up the curve's default parameters and calls the full one, which
 * settles both ends first, so the formulas only see t strictly between 0 and 1. Back and elastic
 * curves can leave the 0 to 1 range on the way. Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"

#include <array>
#include <cmath>
#include <string>

namespace dv {

namespace {

constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;
constexpr float kElasticPeriod = 0.3f;
// Measured in InOutElastic's u, which covers 2 units while t covers 1, so 0.45 here is 0.225 of
// the whole tween.
constexpr float kElasticInOutPeriod = 0.45f;

// In the enum's order, one family per line.
// clang-format off
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
    "Flash", "InFlash", "OutFlash", "InOutFlash",
};
// clang-format on

float OutBounce(float t) {
    // Four parabolas share one steepness, and n1 is d1 squared, so the first reaches 1 at t =
    // 1/2.75. Each later arc shifts t to its own centre and adds its lowest height: the second is
    // 0.75 at its centre and, 0.5/2.75 to either side, 0.25 + 0.75 = 1, so neighbouring arcs meet
    // at 1.
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Penner's elastic: `s` shifts the sine so that the wave meets the curve's end exactly; an amplitude
// below 1 would leave the end point, so it reads as 1.
struct ElasticShape {
    float amplitude;
    float period;
    float shift;
};

ElasticShape MakeElastic(float amplitude, float period, float defaultPeriod) {
    ElasticShape e{amplitude, period > 0 ? period : defaultPeriod, 0};
    // Must come before the asin, which gives NaN for an argument above 1. At amplitude 1 the asin
    // is a quarter turn, so a period of 0.3 yields a shift of 0.075.
    if (e.amplitude < 1.0f) e.amplitude = 1.0f;
    e.shift = e.period / kTwoPi * std::asin(1.0f / e.amplitude);
    return e;
}

float InElastic(float t, const ElasticShape& e) {
    // At t = 1, u is 0 and the sine is -1/amplitude, so the result is 1 whatever the amplitude.
    // Near t = 0 the 2^-10 factor leaves a residue of up to about a thousandth of the amplitude.
    float u = t - 1.0f;
    return -(e.amplitude * std::exp2(10.0f * u) * std::sin((u - e.shift) * kTwoPi / e.period));
}

float OutElastic(float t, const ElasticShape& e) {
    // At t = 0 the sine is -1/amplitude, which cancels the added 1; from there the wave dies down
    // around 1.
    return e.amplitude * std::exp2(-10.0f * t) * std::sin((t - e.shift) * kTwoPi / e.period) + 1.0f;
}

float InOutElastic(float t, const ElasticShape& e) {
    // Runs from -1 to 1 with the halves joined at 0, where both formulas give 0.5.
    float u = 2.0f * t - 1.0f;
    if (u < 0)
        return -0.5f * e.amplitude * std::exp2(10.0f * u) * std::sin((u - e.shift) * kTwoPi / e.period);
    return 0.5f * e.amplitude * std::exp2(-10.0f * u) * std::sin((u - e.shift) * kTwoPi / e.period) + 1.0f;
}

float InQuad(float s) {
    return s * s;
}
float OutQuad(float s) {
    return 1.0f - (1.0f - s) * (1.0f - s);
}
float InOutQuad(float s) {
    return s < 0.5f ? 2.0f * s * s : 1.0f - std::pow(-2.0f * s + 2.0f, 2.0f) / 2.0f;
}

// Segment k of `count` rises when k is even and falls when it is odd; `shape` eases the travel.
template <class Shape>
float FlashCurve(float t, float count, Shape shape) {
    // The count is rounded, and anything below 1 becomes a single rise. With count 4 and t = 0.3,
    // phase is 1.2: segment 1, a falling one, is 0.2 through, so a linear shape gives 0.8.
    int n = static_cast<int>(std::lround(count));
    if (n < 1) n = 1;
    float phase = t * static_cast<float>(n);
    int segment = static_cast<int>(std::floor(phase));
    // Should phase reach n, this stays on the last segment and the clamp below puts s at its end.
    if (segment >= n) segment = n - 1;
    float s = math::Clamp01(phase - static_cast<float>(segment));
    float travelled = shape(s);
    return segment % 2 == 0 ? travelled : 1.0f - travelled;
}

}  // namespace

// The one parameter means overshoot for the back curves, amplitude for the elastic ones and
// segment count for the flashes; the other curves ignore it.
float DefaultOvershootOrAmplitude(Ease ease) {
    switch (ease) {
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
            return kBackOvershoot;
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return 1.0f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return static_cast<float>(kDefaultFlashCount);
        default:
            return 0.0f;
    }
}

float DefaultPeriod(Ease ease) {
    switch (ease) {
        case Ease::InElastic:
        case Ease::OutElastic:
            return kElasticPeriod;
        case Ease::InOutElastic:
            return kElasticInOutPeriod;
        default:
            return 0.0f;
    }
}

float Evaluate(Ease ease, float t) {
    return Evaluate(ease, t, DefaultOvershootOrAmplitude(ease), DefaultPeriod(ease));
}

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // NaN progress reads as the start.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) {
        // An even flash count ends back where it started.
        bool flash = ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash ||
                     ease == Ease::InOutFlash;
        if (flash) {
            // Agrees with FlashCurve's parity: count 4 ends on a fall at 0, count 3 on a rise at
            // 1, and a count below 1 is a single rise, so also 1.
            long n = std::lround(overshootOrAmplitude);
            return n >= 1 && n % 2 == 0 ? 0.0f : 1.0f;
        }
        // Returned outright because some formulas only come near it: OutExpo at t = 1 would give 1
        // - 2^-10, about 0.999.
        return 1.0f;
    }

    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return OutQuad(t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            // The second half is the first turned about (0.5, 0.5): t = 0.25 gives 0.0625 and t =
            // 0.75 gives 0.9375. The quartic and quintic versions work alike.
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        case Ease::InExpo:
            // Close to t = 0 this is about 0.001, a tiny step up from the 0 returned at the start.
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            // The root needs t within -1 to 1, which the end checks above ensure.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic:
            return InElastic(t, MakeElastic(s, period, kElasticPeriod));
        case Ease::OutElastic:
            return OutElastic(t, MakeElastic(s, period, kElasticPeriod));
        case Ease::InOutElastic:
            return InOutElastic(t, MakeElastic(s, period, kElasticInOutPeriod));
        case Ease::InBack:
            // Negative while t is below s / (s + 1), which is the pull backwards: s = 1 at t =
            // 0.25 gives -0.03125. With s = 0 it is a plain cubic.
            return (s + 1.0f) * t * t * t - s * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            // InBack turned about (0.5, 0.5), so it passes 1 and comes back to it.
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // Penner scales the overshoot so the in-out curve bends as far as the one-sided ones.
            float c = s * 1.525f;
            float u = 2.0f * t;
            // Both halves give 0.5 at u = 1, whatever c is, so the curve has no jump in the
            // middle.
            if (u < 1.0f) return (u * u * ((c + 1.0f) * u - c)) / 2.0f;
            u -= 2.0f;
            return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Flash:
            return FlashCurve(t, s, [](float x) { return x; });
        case Ease::InFlash:
            return FlashCurve(t, s, InQuad);
        case Ease::OutFlash:
            return FlashCurve(t, s, OutQuad);
        case Ease::InOutFlash:
            return FlashCurve(t, s, InOutQuad);
    }
    // Reached only by a value that matches no case; it then moves linearly.
    return t;
}

bool TryEaseFromName(std::string_view name, Ease& out) {
    for (int i = 0; i < kEaseCount; ++i) {
        // The position in kNames becomes the enum value, so the two orders must stay in step. The
        // match is exact, case included, and `out` is left untouched when nothing matches.
        if (kNames[static_cast<std::size_t>(i)] == name) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

Ease EaseFromName(std::string_view name) {
    // This starting value is the fallback, since a failed lookup does not write to it.
    Ease ease = Ease::Linear;
    if (!TryEaseFromName(name, ease)) Log::Warning("Unknown ease '" + std::string(name) + "', using Linear");
    return ease;
}

std::string_view EaseName(Ease ease) {
    auto index = static_cast<std::size_t>(ease);
    // The bounds check gives a value outside the table the name Linear instead of reading past its
    // end.
    return index < kNames.size() ? kNames[index] : std::string_view("Linear");
}

}  // namespace dv
