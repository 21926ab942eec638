/*
 * Keeps a collider registered with the physics world while enabled; disabling raises the exits of
 * its contacts, destruction drops them silently.
 */
#include "platform/physics/Collider.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Collider::~Collider() {
    if (world_) world_->removeCollider(*this, false);
}

void Collider::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this, true);
}

}  // namespace platform
