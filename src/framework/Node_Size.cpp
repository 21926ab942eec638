/*
 * Reads and writes sizeDelta on a node's rectTransform; the width and height calls build on
 * GetSize and SetSize. A null node, or one without a rectTransform, reads as zero and ignores
 * writes.
 */
#include "framework/Node_Size.h"

#include "framework/Node.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow {

platform::Vec2 Node_Size::GetSize(Node* node) {
    return node && node->components.rectTransform ? node->components.rectTransform->sizeDelta
                                                  : platform::Vec2{};
}

float Node_Size::GetWidthScaled(Node* node) {
    // A width of 100 at local scale 0.5 gives 50.
    return node ? GetWidth(node) * node->transform().localScale().x : 0.0f;
}

float Node_Size::GetHeightScaled(Node* node) {
    return node ? GetHeight(node) * node->transform().localScale().y : 0.0f;
}

void Node_Size::SetSize(Node* node, platform::Vec2 size) {
    if (node && node->components.rectTransform) node->components.rectTransform->sizeDelta = size;
}

void Node_Size::SetWidth(Node* node, float w) {
    // SetSize replaces both axes, so the height is read back first to keep it.
    SetSize(node, {w, GetHeight(node)});
}

void Node_Size::SetHeight(Node* node, float h) {
    SetSize(node, {GetWidth(node), h});
}

}  // namespace Kestrow
