/*
 * Checks the easing curves through Evaluate, which maps progress to an eased value. Some tests run
 * over every ease by its number, some over the in, out and in-out families, and the rest pin
 * single points worked out from the formulas. The last two cover the authored names, read back
 * through EaseFromName and TryEaseFromName.
 */
#include "engine/core/Log.hpp"
#include "engine/tween/Ease.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dv;

namespace {

// Relies on the enum's values running from 0 to kEaseCount - 1 without gaps.
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int i = 0; i < kEaseCount; ++i) all.push_back(static_cast<Ease>(i));
    return all;
}

// The three variants of one curve, kept together so that the symmetry tests can compare them.
// Linear and Flash have no such variants and are not in the list.
struct Family {
    Ease in, out, inOut;
};

// clang-format off
const std::vector<Family> kFamilies = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},          {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},       {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},       {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},          {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},          {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    {Ease::InFlash, Ease::OutFlash, Ease::InOutFlash},
};
// clang-format on

std::string Name(Ease e) {
    return std::string(EaseName(e));
}

}  // namespace

// Compared exactly, with no tolerance, and for the default shape only: Flash with two flashes ends
// at 0, as a later test shows.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : AllEases()) {
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << Name(e);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << Name(e);
    }
}

TEST(EaseTest, ProgressOutsideTheRangeIsClamped) {
    for (Ease e : AllEases()) {
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << Name(e);
        EXPECT_EQ(Evaluate(e, 2.0f), 1.0f) << Name(e);
    }
}

// The expected values follow from the formulas. InOutQuad at 0.25 is half of InQuad at 0.5, so
// 0.25 / 2 = 0.125. InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. InExpo at 0.5 is 2^-5 = 0.03125.
// Flash by default has three legs, up, down and up, so it peaks at 1/3 and is back at 0 at 2/3.
// InFlash at 0.5 is halfway down the second leg: 1 - 0.5^2 = 0.75.
TEST(EaseTest, KnownPointsOfTheUsualCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710677f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        // Back with s = 1.70158: (s + 1) t^3 - s t^2.
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        // Elastic at a whole number of periods before the end sits on the exponential envelope's zero
        // crossing.
        {Ease::OutElastic, 0.075f + 0.3f, 1.0f},
        {Ease::Flash, 1.0f / 6.0f, 0.5f},
        {Ease::Flash, 1.0f / 3.0f, 1.0f},
        {Ease::Flash, 2.0f / 3.0f, 0.0f},
        {Ease::InFlash, 1.0f / 6.0f, 0.25f},
        {Ease::InFlash, 0.5f, 0.75f},
        {Ease::OutFlash, 1.0f / 6.0f, 0.75f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << Name(c.ease) << " at " << c.t;
    }
}

// Progress just short of 1 tests the curve itself, which the exact end value cannot. The first
// landing is where 7.5625 t^2 reaches 1, at t = 1 / 2.75.
TEST(EaseTest, OutBounceReachesOneAtTheEndOfItsFormula) {
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.99999f), 1.0f, 1e-4f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);  // the first landing
}

TEST(EaseTest, OvershootingCurvesLeaveTheUnitRange) {
    float outBackMax = 0, inBackMin = 0, outElasticMax = 0;
    // The ends are left out, so the extremes come from inside the curve. OutElastic passes 1 +
    // 2^-1.5, about 1.35, at t = 0.15, well over the limit below.
    for (int i = 1; i < 1000; ++i) {
        float t = static_cast<float>(i) / 1000.0f;
        outBackMax = std::max(outBackMax, Evaluate(Ease::OutBack, t));
        inBackMin = std::min(inBackMin, Evaluate(Ease::InBack, t));
        outElasticMax = std::max(outElasticMax, Evaluate(Ease::OutElastic, t));
    }
    EXPECT_GT(outBackMax, 1.05f);
    EXPECT_LT(outBackMax, 1.15f);  // the usual overshoot is about 10%
    EXPECT_LT(inBackMin, -0.05f);
    EXPECT_GT(outElasticMax, 1.2f);
}

// Point symmetry means f(1 - t) = 1 - f(t): InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
TEST(EaseTest, InOutCurvesArePointSymmetricAboutTheMiddle) {
    for (const Family& f : kFamilies) {
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f) << Name(f.inOut);
        for (float t : {0.05f, 0.1f, 0.2f, 0.3f, 0.37f, 0.45f}) {
            EXPECT_NEAR(Evaluate(f.inOut, 1.0f - t), 1.0f - Evaluate(f.inOut, t), 1e-4f)
                << Name(f.inOut) << " at " << t;
        }
    }
    // With three legs, 0.2 is 0.6 of the way up the first and 0.8 is 0.4 of the way up the last.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.8f), 1.0f - Evaluate(Ease::Flash, 0.2f), 1e-5f);
}

// An out curve is its in curve turned half round: OutQuad at 0.25 is 1 - 0.75^2 = 0.4375.
TEST(EaseTest, OutCurvesMirrorTheirInCurves) {
    for (const Family& f : kFamilies) {
        for (float t : {0.1f, 0.25f, 0.5f, 0.66f, 0.9f}) {
            EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-4f)
                << Name(f.out) << " at " << t;
        }
    }
}

// Back, Elastic, Bounce and Flash are absent because they do turn back on their way.
TEST(EaseTest, PlainCurvesNeverTurnBack) {
    const Ease monotonic[] = {
        Ease::Linear,     Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,  Ease::OutQuad,
        Ease::InOutQuad,  Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart, Ease::OutQuart,
        Ease::InOutQuart, Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,  Ease::OutExpo,
        Ease::InOutExpo,  Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc};
    for (Ease e : monotonic) {
        float previous = 0;
        for (int i = 1; i <= 200; ++i) {
            float value = Evaluate(e, static_cast<float>(i) / 200.0f);
            // The small slack lets rounding on flat stretches pass without hiding a real fall.
            ASSERT_GE(value, previous - 1e-6f) << Name(e) << " at step " << i;
            previous = value;
        }
    }
}

TEST(EaseTest, FlashCountSetsTheNumberOfFlashes) {
    // Two flashes: up and back down, ending where it started.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.5f, 2, 0), 1.0f, 1e-5f);
    // An even count finishes on a downward leg, so here the end value is 0 and not 1.
    EXPECT_EQ(Evaluate(Ease::Flash, 1.0f, 2, 0), 0.0f);
    // Five flashes peak at 1/5, 3/5 and the end.
    EXPECT_NEAR(Evaluate(Ease::InOutFlash, 0.2f, 5, 0), 1.0f, 1e-5f);
    // Each of the five legs takes 0.2 of the progress, so the second one is back at the bottom at
    // 0.4.
    EXPECT_NEAR(Evaluate(Ease::InOutFlash, 0.4f, 5, 0), 0.0f, 1e-5f);
    EXPECT_EQ(Evaluate(Ease::InOutFlash, 1.0f, 5, 0), 1.0f);
}

TEST(EaseTest, ElasticShapeStillEndsOnTheEndPoints) {
    for (Ease e : {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}) {
        for (float amplitude : {0.5f, 1.0f, 2.0f}) {
            EXPECT_EQ(Evaluate(e, 0.0f, amplitude, 0.5f), 0.0f);
            EXPECT_EQ(Evaluate(e, 1.0f, amplitude, 0.5f), 1.0f);
            // Near the end the curve must already be close to 1, so a jump onto the end point
            // would fail here.
            EXPECT_NEAR(Evaluate(e, 0.999f, amplitude, 0.5f), 1.0f, 0.05f) << Name(e);
        }
    }
}

TEST(EaseTest, AuthoredNamesReadBackEveryEase) {
    for (Ease e : AllEases()) EXPECT_EQ(EaseFromName(EaseName(e)), e) << Name(e);
    // Literal names pin the spelling, since the round trip above would also pass if both
    // directions shared a misspelt name.
    EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("InOutFlash"), Ease::InOutFlash);
}

TEST(EaseTest, UnknownNameIsLoggedAndReadsAsLinear) {
    // Has to exist before the lookup, or the warning would go by uncaptured.
    LogCapture log;
    EXPECT_EQ(EaseFromName("OutBackwards"), Ease::Linear);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "OutBackwards"));
    // Starts as something other than Linear, so that a failed lookup writing the fallback into it
    // would show.
    Ease e = Ease::OutBack;
    EXPECT_FALSE(TryEaseFromName("outback", e));  // names are case-sensitive, as authored
    EXPECT_EQ(e, Ease::OutBack);
}
