#pragma once

#include "platform/Component.h"
#include "platform/math/Vec3.h"

namespace platform {

// Shape for contacts; a trigger reports overlaps without pushing.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{};
    // Bouncing and friction of the contact surface.
    float friction = 0.5f;
    float bounciness = 0.0f;
};

}  // namespace platform
