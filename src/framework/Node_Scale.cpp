/*
 * Reads and writes a node's local scale; the axis and flip setters rebuild the full vector from
 * the current one.
 */
#include "framework/Node_Scale.h"

#include <cmath>

#include "framework/Node.h"
#include "platform/Object.h"

namespace Kestrow {

platform::Vec3 Node_Scale::GetScale(Node* node) {
    // A null node reads as scale 0, not 1.
    return node ? node->transform().localScale() : platform::Vec3{};
}

void Node_Scale::SetScale(Node* node, platform::Vec3 s) {
    if (node) node->transform().setLocalScale(s);
}

void Node_Scale::SetScaleX(Node* node, float x) {
    platform::Vec3 s = GetScale(node);
    SetScale(node, {x, s.y, s.z});
}

void Node_Scale::SetScaleY(Node* node, float y) {
    platform::Vec3 s = GetScale(node);
    SetScale(node, {s.x, y, s.z});
}

void Node_Scale::SetScaleZ(Node* node, float z) {
    platform::Vec3 s = GetScale(node);
    SetScale(node, {s.x, s.y, z});
}

void Node_Scale::SetFlipX(Node* node, bool flip) {
    // Dropping the sign first makes repeated calls harmless: -2 flipped again becomes 2, then -2,
    // and unflipped stays 2.
    float x = std::fabs(GetScaleX(node));
    SetScaleX(node, flip ? -x : x);
}

void Node_Scale::SetFlipY(Node* node, bool flip) {
    float y = std::fabs(GetScaleY(node));
    SetScaleY(node, flip ? -y : y);
}

}  // namespace Kestrow
