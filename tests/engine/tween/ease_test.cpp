/*
 * Compares ease functions and keyed curves with values worked out by hand. EaseValue maps a time
 * fraction to progress, shaped by the optional overshoot and period in EaseParams; AnimationCurve
 * interpolates between keys with tangents. A second test sweeps the eases with extreme parameters,
 * where exact values matter less than finite results and fixed ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

using engine::Ease;
using engine::EaseParams;
using engine::EaseValue;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
    float overshoot;  // NaN: not set
};

// NaN marks "not set" because 0 is an overshoot the table needs. It has to be tested with isnan,
// as NaN is unequal even to itself.
constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

// Leaves the default overshoot in place when the argument is NaN.
EaseParams Params(float overshoot) {
    EaseParams p;
    if (!std::isnan(overshoot)) p.overshoot = overshoot;
    return p;
}

}  // namespace

TEST(Ease, KnownValues) {
    // OutElastic at 0.1 with the default period 0.3 shows the working: s = 0.3 / 4 = 0.075, the
    // sine of (0.1 - 0.075) / 0.3 of a turn, 30°, is 0.5, and the decay 2^-1 halves it, giving
    // 1.25. InOutBounce at 0.25 is the mirrored OutBounce at 0.5: (1 - 0.765625) / 2.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f, kUnset},
        {Ease::InSine, 0.5f, 0.29289322f, kUnset},
        {Ease::OutSine, 0.5f, 0.70710678f, kUnset},
        {Ease::InOutSine, 0.25f, 0.14644661f, kUnset},
        {Ease::InOutSine, 0.5f, 0.5f, kUnset},
        {Ease::OutQuad, 0.5f, 0.75f, kUnset},
        {Ease::InOutQuad, 0.25f, 0.125f, kUnset},
        {Ease::InOutCubic, 0.75f, 0.9375f, kUnset},
        {Ease::OutBack, 0.5f, 1.0876975f, kUnset},
        {Ease::InBack, 0.5f, -0.0876975f, kUnset},
        {Ease::OutBack, 0.5f, 0.875f, 0.0f},  // no overshoot: out-cubic
        {Ease::OutElastic, 0.1f, 1.25f, kUnset},
        {Ease::OutElastic, 0.5f, 1.015625f, kUnset},
        {Ease::OutElastic, 0.1f, 1.25f, 0.4f},  // amplitude below 1 acts as 1
        {Ease::OutElastic, 0.1f, 2.0f, 2.0f},   // amplitude 2: s = p / 12, the first crest is 2
        {Ease::InOutBounce, 0.25f, 0.1171875f, kUnset},
        {Ease::InOutBounce, 0.75f, 0.8828125f, kUnset},
        {Ease::OutBounce, 0.5f, 0.765625f, kUnset},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t, Params(c.overshoot)), c.expected, 1e-5)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, EveryShapeRunsFromZeroToOneAndNeverNaN) {
    // 5 / 0 is infinity, a strength the zero-distance tween test passes in as well.
    const float overshoots[] = {kUnset, 0.0f, 1.0f, 5.0f / 0.0f, 0.0f / 0.0f, -3.0f, 1e9f};
    const float periods[] = {0.3f, 0.0f, -1.0f, std::numeric_limits<float>::infinity()};
    // Walks the enum by number, so an ease is covered only if its value lies between these two.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        auto ease = static_cast<Ease>(e);
        for (float o : overshoots)
            for (float period : periods) {
                EaseParams p = Params(o);
                p.period = period;
                EXPECT_NEAR(EaseValue(ease, 0.0f, p), 0.0f, 1e-5) << e;
                EXPECT_NEAR(EaseValue(ease, 1.0f, p), 1.0f, 1e-5) << e;
                // t is a running float sum and may miss 1 by a rounding error, so the ends have
                // their own checks above.
                for (float t = 0.0f; t <= 1.0f; t += 0.05f)
                    EXPECT_TRUE(std::isfinite(EaseValue(ease, t, p))) << e;
            }
    }
}

TEST(AnimationCurve, HermitePiecesAndFlatEnds) {
    using engine::AnimationCurve;
    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);
    // An infinite tangent makes the piece a step: it holds 1 until the key at time 1, then gives
    // 3.
    AnimationCurve step{{0.0f, 1.0f, 0.0f, INFINITY}, {1.0f, 3.0f, INFINITY, 0.0f}};
    AnimationCurve bumps;
    // The keys go in out of order on purpose; the check on Keys()[1] shows that they are kept
    // sorted by time.
    bumps.AddKey({1.0f, 0.0f, 0.0f, 0.0f});
    bumps.AddKey({0.0f, 0.0f, 0.0f, 0.0f});
    bumps.AddKey({0.5f, 1.0f, 0.0f, 0.0f});
    struct Case {
        const AnimationCurve* curve;
        float t;
        float expected;
    } cases[] = {
        {&smooth, 0.25f, 0.15625f}, {&smooth, 0.5f, 0.5f}, {&smooth, -1.0f, 0.0f}, {&smooth, 2.0f, 1.0f},
        {&line, 0.5f, 3.0f},        {&line, 1.5f, 5.0f},   {&step, 0.7f, 1.0f},    {&step, 1.0f, 3.0f},
        {&bumps, 0.5f, 1.0f},       {&bumps, 0.75f, 0.5f}, {&bumps, 0.25f, 0.5f},
    };
    // smooth at 0.25 is 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625. Times before the first key or
    // after the last give that key's value.
    for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5) << c.t;
    EXPECT_EQ(bumps.Keys()[1].time, 0.5f);
    // A curve without keys gives 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}
