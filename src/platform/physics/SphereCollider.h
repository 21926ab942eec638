/*
 * Adds a radius, half a unit by default, to Collider.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
};

}  // namespace platform
