#pragma once

#include "platform/Component.h"
#include "platform/math/Vec3.h"

namespace platform {

class PhysicsWorld;

// A simulated body. The physics backend reads and writes these fields around each step (game code
// may set velocity, flags and mass at any time); without a backend they are plain values. Colliders
// on its object and on its children make up its shape.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    Vec3 velocity{};
    Vec3 angularVelocity{};
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool isKinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;

    // Forces accumulated for the next step (cleared by the backend).
    Vec3 pendingForce{};
    Vec3 pendingTorque{};

    void addForce(Vec3 force) { pendingForce += force; }
    void addTorque(Vec3 torque) { pendingTorque += torque; }
    // Pushes away from `center`, weaker with distance up to `radius`, as an impulse.
    void addExplosionForce(float force, Vec3 center, float radius);

    void onEnable() override;
    void onDisable() override;

private:
    friend class BulletPhysics;
    PhysicsWorld* world_ = nullptr;  // set while registered
    int physicsSlot_ = -1;
};

}  // namespace platform
