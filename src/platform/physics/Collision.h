#pragma once

#include "platform/math/Vec3.h"

namespace platform {

class Object;
class Collider;
class Rigidbody;

// A contact as handed to collision hooks.
struct Collision {
    Object* other = nullptr;
    Collider* collider = nullptr;    // the other object's collider
    Rigidbody* rigidbody = nullptr;  // the body the other collider belongs to, if any
    Vec3 point{};                    // deepest contact point, world space
    Vec3 normal{};                   // from the other object towards this one
    Vec3 relativeVelocity{};         // the other body's velocity minus this one's, before the step
};

}  // namespace platform
