/*
 * Moves nodes through one getter and one full setter that choose between the anchored position and
 * the transform; the partial setters read, change and write back through that pair.
 */
#include "framework/Node_Position.h"

#include "framework/Node.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow {

platform::Vec3 Node_Position::GetPosition(Node* node) {
    if (!node) return {};
    platform::Vec3 local = node->transform().localPosition();
    if (auto* rt = node->components.rectTransform)
        return {rt->anchoredPosition.x, rt->anchoredPosition.y, local.z};
    return local;
}

void Node_Position::SetPosition(Node* node, platform::Vec3 p) {
    if (!node) return;
    if (auto* rt = node->components.rectTransform) {
        rt->anchoredPosition = {p.x, p.y};
        // Read after the anchored position is written, so that x and y go back as they now stand
        // and only z changes.
        platform::Vec3 local = node->transform().localPosition();
        node->transform().setLocalPosition({local.x, local.y, p.z});
        return;
    }
    node->transform().setLocalPosition(p);
}

void Node_Position::SetPosition(Node* node, float x, float y) {
    // Fetched for its z; a null node gives zeros here and is ignored by the setter.
    platform::Vec3 p = GetPosition(node);
    SetPosition(node, {x, y, p.z});
}

void Node_Position::SetPositionX(Node* node, float x) {
    platform::Vec3 p = GetPosition(node);
    SetPosition(node, {x, p.y, p.z});
}

void Node_Position::SetPositionY(Node* node, float y) {
    platform::Vec3 p = GetPosition(node);
    SetPosition(node, {p.x, y, p.z});
}

void Node_Position::SetPositionZ(Node* node, float z) {
    platform::Vec3 p = GetPosition(node);
    SetPosition(node, {p.x, p.y, z});
}

}  // namespace Kestrow
