/*
 * Gives a collider a box size, one unit per axis by default.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
};

}  // namespace platform
