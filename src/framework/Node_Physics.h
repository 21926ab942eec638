/*
 * Declares static access to a node's motion, forces, gravity and simulation, with small inline
 * overloads that forward to the functions in the source file.
 */
#pragma once

#include "platform/math/Vec3.h"

namespace Kestrow {

// A forward declaration is enough because only pointers to Node are used here.
class Node;

// The node's rigid body; every call does nothing without one.
class Node_Physics {
public:
    static platform::Vec3 GetVelocity(Node* node);
    static void SetVelocity(Node* node, platform::Vec3 v);
    // Replaces all three axes; the single-axis setters leave the other two as they are.
    static void SetVelocity(Node* node, float x, float y, float z) { SetVelocity(node, {x, y, z}); }
    static void SetVelocityX(Node* node, float x);
    static void SetVelocityY(Node* node, float y);
    static void SetVelocityZ(Node* node, float z);
    static platform::Vec3 GetAngularVelocity(Node* node);
    static void SetAngularVelocity(Node* node, platform::Vec3 v);
    static void SetForce(Node* node, platform::Vec3 force);
    static void SetExplosionForce(Node* node, float force, platform::Vec3 center, float radius);
    static void SetTorque(Node* node, platform::Vec3 torque);
    static bool GetGravity(Node* node);
    static void SetGravity(Node* node, bool gravity);
    // Simulated = not kinematic.
    static bool GetSimulate(Node* node);
    static void SetSimulate(Node* node, bool simulate);
    // Makes the body kinematic, which is also how Node_Pause holds a frozen node's body.
    static void DisableSimulations(Node* node) { SetSimulate(node, false); }
    static void EnableSimulations(Node* node) { SetSimulate(node, true); }
    static void ResetVelocity(Node* node);
};

}  // namespace Kestrow
