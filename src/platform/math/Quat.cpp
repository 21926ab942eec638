/*
 * Makes, combines and interpolates rotations held as quaternions, and converts them to and from
 * Euler angles in degrees. In a product the right operand turns first, which fixes the order that
 * fromEuler() composes and toEuler() undoes.
 */
#include "platform/math/Quat.h"

#include <cmath>

namespace platform {

namespace {
constexpr float kDegToRad = 0.01745329238474369f;
constexpr float kRadToDeg = 57.295780181884766f;

float wrapDegrees(float d) {
    // fmod keeps the sign of its argument, so -450 becomes -90 here and 270 after the next line.
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    return d;
}
}  // namespace

Quat Quat::fromAxisAngle(Vec3 axis, float degrees) {
    // A zero axis stays zero, and the result is then not a unit quaternion unless the angle is 0.
    Vec3 n = axis.normalized();
    float h = degrees * kDegToRad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::fromEuler(Vec3 d) {
    // q = qy * qx * qz
    Quat qx = fromAxisAngle({1, 0, 0}, d.x);
    Quat qy = fromAxisAngle({0, 1, 0}, d.y);
    Quat qz = fromAxisAngle({0, 0, 1}, d.z);
    return qy * qx * qz;
}

Vec3 Quat::toEuler() const {
    // Inverse of fromEuler (y * x * z).
    float sinX = 2.0f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // Near a pitch of 90 degrees either way, yaw and roll turn about the same axis, so roll is set
    // to 0 and yaw takes the whole turn. This also keeps asin's argument inside its domain.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives q * v * conjugate(q) with two cross products; it holds for unit quaternions only.
Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = u.cross(v) * 2.0f;
    return v + t * w + u.cross(t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return {};
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; negating one end makes the path the shorter way round.
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0;
    float s1;
    if (1.0f - cosom > 1e-5f) {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        s0 = std::sin((1.0f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    } else {
        // For nearly equal ends sin(omega) approaches 0, so plain weights replace the division,
        // and normalizing restores unit length.
        s0 = 1.0f - t;
        s1 = t;
    }
    return Quat{a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1}
        .normalized();
}

}  // namespace platform
