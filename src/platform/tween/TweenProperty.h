#pragma once

namespace platform {

// How a tween reads and writes up to four floats of its target, without allocating: a pair of
// plain functions and the number of channels (1 = float, 2 = Vec2, 3 = Vec3, 4 = Color).
struct TweenProperty {
    void (*get)(void* target, float* out) = nullptr;
    void (*set)(void* target, const float* in) = nullptr;
    int channels = 1;
};

}  // namespace platform
