/*
 * Copies components straight across in the same order, with no axis flip or unit scaling.
 */
#pragma once

// Conversions between the engine's math types and Bullet's; only for physics sources.
#include <btBulletDynamicsCommon.h>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform toBt(Vec3 position, Quat rotation) {
    // btTransform takes the rotation first, the reverse of this function's parameters, and carries
    // no scale.
    return btTransform(toBt(rotation), toBt(position));
}
inline Vec3 fromBt(const btVector3& v) {
    // btScalar is double in double-precision Bullet builds, where braces would reject the implicit
    // narrowing.
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quat fromBt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}

}  // namespace platform
