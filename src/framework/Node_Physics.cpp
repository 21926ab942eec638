/*
 * Passes reads and writes straight to a node's rigid body, found through one helper, body(), which
 * lets a null node and a node without a body share the same path.
 */
#include "framework/Node_Physics.h"

#include "framework/Node.h"
#include "platform/physics/Rigidbody.h"

namespace Kestrow {

namespace {
platform::Rigidbody* body(Node* node) {
    return node ? node->components.rigidBody : nullptr;
}
}  // namespace

// A zero vector can mean a body at rest or no body at all.
platform::Vec3 Node_Physics::GetVelocity(Node* node) {
    auto* b = body(node);
    return b ? b->velocity : platform::Vec3{};
}

// On a node frozen by Node_Pause this does not last: Resume writes the saved velocities over it.
void Node_Physics::SetVelocity(Node* node, platform::Vec3 v) {
    if (auto* b = body(node)) b->velocity = v;
}

void Node_Physics::SetVelocityX(Node* node, float x) {
    if (auto* b = body(node)) b->velocity.x = x;
}

void Node_Physics::SetVelocityY(Node* node, float y) {
    if (auto* b = body(node)) b->velocity.y = y;
}

void Node_Physics::SetVelocityZ(Node* node, float z) {
    if (auto* b = body(node)) b->velocity.z = z;
}

platform::Vec3 Node_Physics::GetAngularVelocity(Node* node) {
    auto* b = body(node);
    return b ? b->angularVelocity : platform::Vec3{};
}

void Node_Physics::SetAngularVelocity(Node* node, platform::Vec3 v) {
    if (auto* b = body(node)) b->angularVelocity = v;
}

void Node_Physics::SetForce(Node* node, platform::Vec3 force) {
    if (auto* b = body(node)) b->addForce(force);
}

void Node_Physics::SetExplosionForce(Node* node, float force, platform::Vec3 center, float radius) {
    if (auto* b = body(node)) b->addExplosionForce(force, center, radius);
}

void Node_Physics::SetTorque(Node* node, platform::Vec3 torque) {
    if (auto* b = body(node)) b->addTorque(torque);
}

bool Node_Physics::GetGravity(Node* node) {
    auto* b = body(node);
    return b && b->useGravity;
}

void Node_Physics::SetGravity(Node* node, bool gravity) {
    if (auto* b = body(node)) b->useGravity = gravity;
}

// False covers both a kinematic body and no body.
bool Node_Physics::GetSimulate(Node* node) {
    auto* b = body(node);
    return b && !b->isKinematic;
}

void Node_Physics::SetSimulate(Node* node, bool simulate) {
    if (auto* b = body(node)) b->isKinematic = !simulate;
}

// Clears the same two fields as Node::Create(true).
void Node_Physics::ResetVelocity(Node* node) {
    if (auto* b = body(node)) {
        b->velocity = {};
        b->angularVelocity = {};
    }
}

}  // namespace Kestrow
