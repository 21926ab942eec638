/*
 * Freezes a node by saving its body's motion in node->pause and making the body kinematic, and
 * thaws it from there.
 */
#include "framework/Node_Pause.h"

#include "framework/Node.h"
#include "platform/physics/Rigidbody.h"

namespace Kestrow {

void Node_Pause::Pause(Node* node) {
    // A second Pause must not get through, or it would overwrite the saved velocities with those
    // of the frozen body.
    if (!node || node->pause.state) return;
    node->pause.state = true;
    if (platform::Rigidbody* body = node->components.rigidBody) {
        node->pause.velocity = body->velocity;
        node->pause.angularVelocity = body->angularVelocity;
        body->isKinematic = true;
    }
    node->PauseTweens();
}

void Node_Pause::Resume(Node* node) {
    if (!node || !node->pause.state) return;
    node->pause.state = false;
    if (platform::Rigidbody* body = node->components.rigidBody) {
        body->velocity = node->pause.velocity;
        body->angularVelocity = node->pause.angularVelocity;
        body->isKinematic = false;
    }
    node->ResumeTweens();
}

}  // namespace Kestrow
