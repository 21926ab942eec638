#pragma once

#include "platform/EngineSystems.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Engine;
class Collider;
class Rigidbody;

// The physics backend as the physics components see it: colliders and bodies register
// themselves while they are active, and game code asks it for gravity and ray casts.
class PhysicsWorld : public PhysicsSystem {
public:
    // The world installed in the engine, or null when it has none (or another kind).
    static PhysicsWorld* of(Engine& engine);

    virtual void setGravity(Vec3 gravity) = 0;
    virtual Vec3 gravity() const = 0;
    // Closest hit along a ray; direction need not be unit length. Triggers are skipped unless
    // asked for.
    virtual RaycastHit raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers = false) = 0;
    // Makes room now for `count` colliders in play at once, so that a busy stretch later does not
    // allocate.
    virtual void reserveColliders(int /*count*/) {}

    // Registration, called by the components themselves. `notify` raises the exits of their
    // current contacts; without it (destruction at shutdown) the contacts are dropped silently.
    virtual void addCollider(Collider& collider) = 0;
    virtual void removeCollider(Collider& collider, bool notify) = 0;
    virtual void addBody(Rigidbody& body) = 0;
    virtual void removeBody(Rigidbody& body, bool notify) = 0;
};

}  // namespace platform
