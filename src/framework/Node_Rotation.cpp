/*
 * Passes a node's local rotation to and from its transform; a null node reads as zero angles and
 * ignores writes.
 */
#include "framework/Node_Rotation.h"

#include "framework/Node.h"
#include "platform/Object.h"

namespace Kestrow {

platform::Vec3 Node_Rotation::GetRotation(Node* node) {
    return node ? node->transform().localEulerAngles() : platform::Vec3{};
}

void Node_Rotation::SetRotation(Node* node, platform::Vec3 euler) {
    if (node) node->transform().setLocalEulerAngles(euler);
}

void Node_Rotation::SetRotation(Node* node, platform::Quat q) {
    if (node) node->transform().setLocalRotation(q);
}

void Node_Rotation::SetRotationX(Node* node, float x) {
    // The other two angles are written back as the transform reports them now, not as a caller
    // last set them.
    platform::Vec3 r = GetRotation(node);
    SetRotation(node, platform::Vec3{x, r.y, r.z});
}

void Node_Rotation::SetRotationY(Node* node, float y) {
    platform::Vec3 r = GetRotation(node);
    SetRotation(node, platform::Vec3{r.x, y, r.z});
}

void Node_Rotation::SetRotationZ(Node* node, float z) {
    platform::Vec3 r = GetRotation(node);
    SetRotation(node, platform::Vec3{r.x, r.y, z});
}

}  // namespace Kestrow
