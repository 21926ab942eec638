#include "framework/Node.h"

#include "framework/Pool.h"
#include "platform/Object.h"
#include "platform/physics/Rigidbody.h"

namespace Kestrow {

void Node::onInstantiate() {
    Base::onInstantiate();
    OnStart();
}

void Node::onStart() {
    if (states.create || (autocreate && !dismissed_)) {
        Create(true);
    } else {
        Destroy(false);
    }
    Start();
}

void Node::onEnable() {
    OnEnable();
}

void Node::onDisable() {
    StopTweens(false);
    OnDisable();
}

void Node::Create(bool action) {
    if (states.create) return;
    dismissed_ = false;
    states.create = true;
    object().setActive(true);
    if (action) {
        if (components.rigidBody) {
            components.rigidBody->velocity = {};
            components.rigidBody->angularVelocity = {};
        }
        OnCreate();
    }
}

void Node::Destroy(bool action) {
    if (!states.create && action) {
        // Not shown yet: its first frame would show it after all (autocreate), so it is put
        // away now and stays away until someone creates it.
        if (!hasStarted()) {
            dismissed_ = true;
            object().setActive(false);
        }
        return;
    }
    states.create = false;
    object().setActive(false);
    if (states.pool && pool) pool->Destroy(poolIndex);
    if (action) {
        StopTweens(true);
        OnDestroy();
    }
}

}  // namespace Kestrow
