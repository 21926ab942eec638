#pragma once

#include "platform/Component.h"
#include "platform/math/Vec3.h"

namespace platform {

class PhysicsWorld;

// Shape for contacts; a trigger reports overlaps without pushing. Fields may be changed at any
// time: the physics backend compares them each step and rebuilds what changed.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{};
    // Bouncing and friction of the contact surface.
    float friction = 0.5f;
    float bounciness = 0.0f;

    void onEnable() override;
    void onDisable() override;

private:
    friend class BulletPhysics;
    PhysicsWorld* world_ = nullptr;  // set while registered
    int physicsSlot_ = -1;
};

}  // namespace platform
