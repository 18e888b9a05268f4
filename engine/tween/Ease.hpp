#pragma once

#include <string_view>

namespace dv {

// The named easing curves. Each is a pure function of progress t in [0, 1] with f(0) = 0 and f(1) = 1
// (Elastic and Back overshoot in between). The definitions are the usual ones (Penner's equations as
// drawn on easings.net).
//
// Flash family, our own definition: the curve runs N flashes, each a straight segment between 0 and 1
// that alternates direction (up, down, up, ...). N defaults to 3, an odd count, so the curve ends on 1.
// Flash traverses every segment linearly; InFlash, OutFlash and InOutFlash traverse every segment with
// the quadratic in, out or in-out curve in the direction of travel. Passing an explicit flash count
// (the overshoot argument) may make it even, and an even count ends back on 0.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};
// clang-format on

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;

// Back's usual overshoot: about 10% past the end.
inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr int kDefaultFlashCount = 3;

// The curve's own default for its one shape parameter: Back's overshoot, Elastic's amplitude, the Flash
// family's flash count; 0 for curves that take none.
float DefaultOvershootOrAmplitude(Ease ease);
// Elastic's period as a fraction of the duration (0.3, or 0.45 for InOut); 0 for the others.
float DefaultPeriod(Ease ease);

// t is clamped to [0, 1]; the end points are returned exactly.
float Evaluate(Ease ease, float t);
// The same with an explicit shape: `overshootOrAmplitude` is Back's overshoot, Elastic's amplitude
// (below 1 reads as 1) or the Flash family's flash count (rounded, at least 1); `period` is Elastic's
// period (0 or less reads as its default). Other curves ignore both.
float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period);

// "Linear", "OutBack", ... as authored. An unknown name logs a warning and answers Linear.
Ease EaseFromName(std::string_view name);
// False (and `out` untouched) for an unknown name; nothing is logged.
bool TryEaseFromName(std::string_view name, Ease& out);
std::string_view EaseName(Ease ease);

}  // namespace dv
