/*
 * Registers a body with the physics world while enabled and turns explosions into velocity
 * changes.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Rigidbody::~Rigidbody() {
    if (world_) world_->removeBody(*this, false);
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this, true);
}

void Rigidbody::addExplosionForce(float force, Vec3 center, float radius) {
    Vec3 d = transform().position() - center;
    float dist = d.length();
    if (radius > 0 && dist > radius) return;
    // Without a positive radius the push has no limit or falloff. Force 100, mass 2, radius 10 and
    // distance 5 add 100 * 0.5 / 2 = 25.
    float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
    Vec3 dir = dist > 1e-5f ? d / dist : Vec3::up();
    if (mass > 0) velocity += dir * (force * falloff / mass);
}

}  // namespace platform
