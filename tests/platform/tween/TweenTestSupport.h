#pragma once

#include "platform/math/Vec3.h"
#include "platform/tween/TweenEngine.h"

namespace tweentest {

// A stand-in scene object with a float and a vector property.
struct Thing {
    float value = 0.0f;
    platform::Vec3 position;
};

inline const platform::TweenProperty kValue{
    [](void* t, float* out) { out[0] = static_cast<Thing*>(t)->value; },
    [](void* t, const float* in) { static_cast<Thing*>(t)->value = in[0]; },
    1,
};

inline const platform::TweenProperty kPosition{
    [](void* t, float* out) {
        const platform::Vec3& p = static_cast<Thing*>(t)->position;
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
    },
    [](void* t, const float* in) {
        static_cast<Thing*>(t)->position = {in[0], in[1], in[2]};
    },
    3,
};

inline platform::TweenRef to(platform::TweenEngine& e, Thing& t, float end, float duration) {
    return e.to(&t, kValue, &end, duration);
}

inline platform::TweenRef by(platform::TweenEngine& e, Thing& t, float delta, float duration) {
    return e.by(&t, kValue, &delta, duration);
}

// Advances in fixed steps of binary-exact length so that event times are exact.
inline void run(platform::TweenEngine& e, float seconds, float step = 0.125f) {
    for (float done = 0.0f; done < seconds; done += step) e.update(step, step);
}

}  // namespace tweentest
