#pragma once

namespace platform {

// Standard easing curves. Back takes an overshoot, Elastic an amplitude and a period (see TweenRef).
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The easing used when a tween sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Maps t in [0, 1] through the curve. overshootOrAmplitude and period follow the usual meaning:
// overshoot for Back (default 1.70158), amplitude and period for Elastic (defaults 1 and 0 = auto).
float evaluateEase(Ease ease, float t, float overshootOrAmplitude = 1.70158f, float period = 0.0f);

}  // namespace platform
