#include "engine/core/ArcTangent.hpp"

#include <cmath>
#include <limits>

namespace dv::math {

namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kHalfPiD = kPiD / 2;
constexpr double kQuarterPiD = kPiD / 4;
constexpr double kTanEighthPi = 0.41421356237309504880;  // sqrt(2) - 1

// atan(t) for 0 <= t <= 1. Above tan(pi/8) the argument moves to (t - 1) / (t + 1) around pi/4; the
// half-angle identity atan(u) = 2 atan(u / (1 + sqrt(1 + u^2))) then brings it under 0.2, where the
// Taylor series has shrunk below double precision by its 14th term.
double AtanUnit(double t) {
    double base = 0;
    double u = t;
    if (t > kTanEighthPi) {
        base = kQuarterPiD;
        u = (t - 1) / (t + 1);
    }
    double v = u / (1 + std::sqrt(1 + u * u));
    double v2 = v * v;
    double series = 0;
    for (int k = 27; k >= 3; k -= 2) series = 1.0 / k - v2 * series;
    double atanV = v - v * v2 * series;
    return base + 2 * atanV;
}

}  // namespace

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
    const bool negativeY = std::signbit(y);
    const bool negativeX = std::signbit(x);
    const double ay = std::fabs(static_cast<double>(y));
    const double ax = std::fabs(static_cast<double>(x));
    double angle;
    if (ay == 0) {
        angle = negativeX ? kPiD : 0;  // atan2(+-0, -0) is +-pi, atan2(+-0, +0) is +-0
    } else if (std::isinf(ax) && std::isinf(ay)) {
        angle = negativeX ? 3 * kQuarterPiD : kQuarterPiD;
    } else if (std::isinf(ax)) {
        angle = negativeX ? kPiD : 0;
    } else if (std::isinf(ay) || ax == 0) {
        angle = kHalfPiD;
    } else {
        // The quotient is rounded once, at double precision; the steep half mirrors about pi/4.
        angle = ay <= ax ? AtanUnit(ay / ax) : kHalfPiD - AtanUnit(ax / ay);
        if (negativeX) angle = kPiD - angle;
    }
    const auto result = static_cast<float>(angle);
    return negativeY ? -result : result;
}

}  // namespace dv::math
