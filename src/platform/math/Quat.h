#pragma once

#include "platform/math/Vec3.h"

namespace platform {

// Unit quaternion. Euler angles are in degrees and follow the common game-engine order:
// roll about z, then pitch about x, then yaw about y.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat identity() { return {}; }
    static Quat fromEuler(Vec3 degrees);
    static Quat fromAxisAngle(Vec3 axis, float degrees);
    static Quat slerp(Quat a, Quat b, float t);

    Vec3 toEuler() const;
    Quat operator*(Quat o) const;
    Vec3 rotate(Vec3 v) const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
};

}  // namespace platform
