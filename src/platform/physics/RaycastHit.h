#pragma once

#include "platform/math/Vec3.h"

namespace platform {

class Object;
class Collider;
class Rigidbody;

// Result of PhysicsWorld::raycast; `collider` is null when nothing was hit.
struct RaycastHit {
    Object* object = nullptr;  // the object of the hit collider
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    Vec3 point{};
    Vec3 normal{};
    float distance = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace platform
