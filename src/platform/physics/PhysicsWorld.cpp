/*
 * Looks up the engine's physics system; the cast yields null for other kinds.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/Engine.h"

namespace platform {

PhysicsWorld* PhysicsWorld::of(Engine& engine) {
    return dynamic_cast<PhysicsWorld*>(engine.physics());
}

}  // namespace platform
