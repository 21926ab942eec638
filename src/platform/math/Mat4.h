#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {

// Column-major 4x4 matrix, as GL expects: m[col * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
    // View matrix looking from eye along the rotation's forward (+z) axis.
    static Mat4 view(Vec3 eye, Quat rotation);

    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const;
    Mat4 inverse() const;
    Vec3 translation() const { return {m[12], m[13], m[14]}; }
};

}  // namespace platform
