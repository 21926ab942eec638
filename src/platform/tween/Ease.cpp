/*
 * Computes easing curves as pure functions of progress, with no state between calls. evaluateEase
 * clamps the input to 0..1 and picks a formula; the helpers above it hold the power, bounce and
 * elastic shapes that several cases share. In-out forms squeeze two half-size curves together so
 * that they meet at 0.5 halfway. Input is clamped but output is not: Back and Elastic can leave
 * the 0..1 range, and callers must accept that.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

float outBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Elastic curves after Penner: an amplitude below 1 cannot reach the target, so it is raised to 1
// and the phase shift falls back to a quarter period.
float elasticShift(float& amplitude, float period) {
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // The shift makes amplitude times sine equal 1 in size where the envelope is 1, so the curve
    // meets its end value. Amplitude 2 with period 0.3 gives 0.025; amplitude 1 gives the same
    // quarter period as above.
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

float inElastic(float t, float a, float p) {
    // The ends are pinned because the decaying envelope is still 2^-10 there, not zero.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (p <= 0.0f) p = 0.3f;
    float s = elasticShift(a, p);
    t -= 1.0f;
    return -(a * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float outElastic(float t, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (p <= 0.0f) p = 0.3f;
    float s = elasticShift(a, p);
    return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float inOutElastic(float t, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (p <= 0.0f) p = 0.3f * 1.5f;
    float s = elasticShift(a, p);
    t = t * 2.0f - 1.0f;
    // Both halves give 0.5 at the midpoint, where the remapped t is 0.
    if (t < 0.0f) return -0.5f * (a * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / p));
    return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1.0f;
}

float powIn(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
float powOut(float t, int n) {
    return 1.0f - powIn(1.0f - t, n);
}
// For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875, the mirror image.
float powInOut(float t, int n) {
    return t < 0.5f ? powIn(t * 2.0f, n) * 0.5f : 1.0f - powIn((1.0f - t) * 2.0f, n) * 0.5f;
}

}  // namespace

float evaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return powIn(t, 2);
        case Ease::OutQuad:
            return powOut(t, 2);
        case Ease::InOutQuad:
            return powInOut(t, 2);
        case Ease::InCubic:
            return powIn(t, 3);
        case Ease::OutCubic:
            return powOut(t, 3);
        case Ease::InOutCubic:
            return powInOut(t, 3);
        case Ease::InQuart:
            return powIn(t, 4);
        case Ease::OutQuart:
            return powOut(t, 4);
        case Ease::InOutQuart:
            return powInOut(t, 4);
        case Ease::InQuint:
            return powIn(t, 5);
        case Ease::OutQuint:
            return powOut(t, 5);
        case Ease::InOutQuint:
            return powInOut(t, 5);
        case Ease::InExpo:
            // Without the test the curve would start at 2^-10, about 0.001, and a tween would jump
            // on its first frame.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case Ease::InBack:
            // Negative while t is below s / (s + 1): with s = 1.70158, t = 0.5 gives about -0.088.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is enlarged to compensate: the
            // default still swings out by about 10 percent.
            float k = s * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
            u -= 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InElastic:
            return inElastic(t, s, period);
        case Ease::OutElastic:
            return outElastic(t, s, period);
        case Ease::InOutElastic:
            return inOutElastic(t, s, period);
        case Ease::InBounce:
            return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) * 0.5f
                            : outBounce(2.0f * t - 1.0f) * 0.5f + 0.5f;
    }
    // Reached just for a value that matches no case, which then acts as linear.
    return t;
}

}  // namespace platform
