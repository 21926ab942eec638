/*
 * Declares rotation access in which the per-axis calls all go through the Euler form, so changing
 * one axis rewrites the full rotation.
 */
#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace Kestrow {

class Node;

// Local rotation of a node, as Euler angles in degrees or a quaternion.
class Node_Rotation {
public:
    static platform::Vec3 GetRotation(Node* node);
    static float GetRotationX(Node* node) { return GetRotation(node).x; }
    static float GetRotationY(Node* node) { return GetRotation(node).y; }
    static float GetRotationZ(Node* node) { return GetRotation(node).z; }
    static void SetRotation(Node* node, platform::Vec3 euler);
    static void SetRotation(Node* node, platform::Quat q);
    static void SetRotation(Node* node, float x, float y, float z) {
        // Vec3 is named so that the braces cannot be matched against the Quat overload.
        SetRotation(node, platform::Vec3{x, y, z});
    }
    static void SetRotationX(Node* node, float x);
    static void SetRotationY(Node* node, float y);
    static void SetRotationZ(Node* node, float z);
};

}  // namespace Kestrow
