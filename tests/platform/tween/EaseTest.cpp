/*
 * Checks evaluateEase at sampled points, against literal numbers or against another call of
 * itself. The first test sweeps the enum for the fixed ends, the second takes single points on
 * named curves, and the third varies the optional arguments that shape Back and Elastic. The tests
 * share no state.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using platform::Ease;
using platform::evaluateEase;

TEST(Tween_Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walking the integers reaches each curve only while the enum has no gaps and InOutBounce
    // stays last; a curve declared after it would not be visited.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(evaluateEase(e, 0.0f), 0.0f, 1e-5f) << "ease " << i;
        EXPECT_NEAR(evaluateEase(e, 1.0f), 1.0f, 1e-5f) << "ease " << i;
        // Outside [0, 1] the curve holds its ends.
        EXPECT_NEAR(evaluateEase(e, -0.5f), 0.0f, 1e-5f) << "ease " << i;
        EXPECT_NEAR(evaluateEase(e, 2.0f), 1.0f, 1e-5f) << "ease " << i;
    }
}

TEST(Tween_Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Back cases use the default overshoot s = 1.70158: t*t*((s + 1)*t - s) at 0.5 is 0.25 *
    // (1.35079 - 1.70158) = -0.0876975, and OutBack is 1 minus that.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease);
    }
}

TEST(Tween_Ease, BackOvershootAndElasticParametersShapeTheCurve) {
    // No overshoot turns Back into a plain cubic.
    EXPECT_NEAR(evaluateEase(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
    // Overshoot 3 gives 0.25 * (2 - 3) = -0.25, a deeper dip below zero than the default's
    // -0.0877.
    EXPECT_LT(evaluateEase(Ease::InBack, 0.5f, 3.0f), evaluateEase(Ease::InBack, 0.5f, 1.70158f));
    // OutElastic with amplitude 1 and period 0.3: 2^-1 * sin((0.1 - 0.075) * 2pi / 0.3) + 1.
    EXPECT_NEAR(evaluateEase(Ease::OutElastic, 0.1f, 1.0f, 0.3f), 1.0f + 0.5f * 0.5f, 1e-4f);
    // Period 0 falls back to 0.3.
    EXPECT_NEAR(evaluateEase(Ease::OutElastic, 0.1f, 1.0f, 0.0f), 1.25f, 1e-4f);
    // Larger amplitude overshoots further.
    float peakSmall = 0.0f, peakLarge = 0.0f;
    // Only the order of the two peaks matters, so samples near each crest are enough.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        peakSmall = std::max(peakSmall, evaluateEase(Ease::OutElastic, t, 1.0f, 0.3f));
        peakLarge = std::max(peakLarge, evaluateEase(Ease::OutElastic, t, 2.0f, 0.3f));
    }
    EXPECT_GT(peakLarge, peakSmall);
    EXPECT_GT(peakSmall, 1.0f);
}
