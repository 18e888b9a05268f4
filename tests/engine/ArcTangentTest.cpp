/*
 * Compares dv::math::Atan2 with the double-precision std::atan2 rounded to float, demanding
 * equality rather than a tolerance. One test covers signed zeros, infinities, extreme ratios and
 * NaN; the other draws many random pairs over a wide range of scales.
 */
#include "engine/core/ArcTangent.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(ArcTangentTest, EdgesOfTheDomainAsTheCLibraryHasThem) {
    struct Case {
        float y, x;
    };
    // With 1e-30 over 1e30 the quotient, 1e-60, is too small for a float, and 1e-45f rounds to the
    // smallest subnormal float.
    const Case cases[] = {
        {0.0f, 0.0f},    {-0.0f, 0.0f},  {0.0f, -0.0f},   {-0.0f, -0.0f},  {0.0f, 3.0f},      {-0.0f, 3.0f},
        {0.0f, -3.0f},   {-0.0f, -3.0f}, {2.0f, 0.0f},    {2.0f, -0.0f},   {-2.0f, 0.0f},     {-2.0f, -0.0f},
        {1.0f, 1.0f},    {1.0f, -1.0f},  {-1.0f, -1.0f},  {-1.0f, 1.0f},   {kInf, kInf},      {kInf, -kInf},
        {-kInf, kInf},   {-kInf, -kInf}, {5.0f, kInf},    {5.0f, -kInf},   {-5.0f, kInf},     {-5.0f, -kInf},
        {kInf, 5.0f},    {-kInf, -5.0f}, {1e-30f, 1e30f}, {1e30f, 1e-30f}, {-1e-30f, -1e30f}, {1e-45f, 1.0f},
        {1.0f, -1e-45f},
    };
    for (const Case& c : cases) {
        const float expected =
            static_cast<float>(std::atan2(static_cast<double>(c.y), static_cast<double>(c.x)));
        const float got = dv::math::Atan2(c.y, c.x);
        EXPECT_EQ(got, expected) << c.y << ", " << c.x;
        // Equality treats 0 and -0 as the same, so the sign needs its own check.
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << c.y << ", " << c.x;
    }
    // NaN equals nothing, itself included, so these inputs cannot be rows of the table.
    EXPECT_TRUE(std::isnan(dv::math::Atan2(std::nanf(""), 1.0f)));
    EXPECT_TRUE(std::isnan(dv::math::Atan2(1.0f, std::nanf(""))));
}

// Every octant and scales from the tiny to the huge: the correctly rounded float of the double-precision
// angle, bit for bit (the C library's atan2f misses it on about one input in six).
TEST(ArcTangentTest, CorrectlyRoundedAcrossOctantsAndScales) {
    // A fixed seed repeats the same pairs on each run.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-40, 40);
    int wrong = 0;
    for (int i = 0; i < 200000; ++i) {
        // Scales a value from -1 to 1 by a power of two between 2^-40 and 2^40.
        const float y = std::ldexp(unit(random), exponent(random));
        const float x = std::ldexp(unit(random), exponent(random));
        const float expected = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
        // The counter rises only on a mismatch; the first five are printed in exact hexadecimal
        // and the rest are only counted.
        if (dv::math::Atan2(y, x) != expected && ++wrong <= 5)
            ADD_FAILURE() << std::hexfloat << y << ", " << x << ": " << dv::math::Atan2(y, x) << " not "
                          << expected;
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
