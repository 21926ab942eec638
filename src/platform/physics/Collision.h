#pragma once

#include "platform/math/Vec3.h"

namespace platform {

class Object;
class Collider;

// A contact as handed to collision hooks.
struct Collision {
    Object* other = nullptr;
    Collider* collider = nullptr;  // the other object's collider
    Vec3 point{};
    Vec3 normal{};
    Vec3 relativeVelocity{};
};

}  // namespace platform
