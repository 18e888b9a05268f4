#pragma once

namespace dv::math {

// The angle of (x, y) in radians, in [-pi, pi], like std::atan2 for floats, but the same bits on every
// CPU and C library. The C libraries' atan2f round differently from one another (glibc's x86-64 and
// ARM64 builds disagree on about one input in a thousand, Android's is another implementation
// again), and an aim a bit off plays a different run; this one uses only the basic operations and
// square roots, which IEEE 754 rounds alike everywhere (with contraction off, as the build has it).
// Works in double and rounds once to float, so the result is the correctly rounded angle but in
// cases too rare to matter for accuracy, and always the same one.
// Signed zeros, infinities and NaN behave as std::atan2 has them.
float Atan2(float y, float x);

}  // namespace dv::math
