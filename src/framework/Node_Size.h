#pragma once

#include "platform/math/Vec2.h"

namespace Kestrow {

class Node;

// UI size of a node (the rect's size delta); "scaled" multiplies by the local scale.
class Node_Size {
public:
    static platform::Vec2 GetSize(Node* node);
    static float GetWidth(Node* node) { return GetSize(node).x; }
    static float GetHeight(Node* node) { return GetSize(node).y; }
    static float GetWidthScaled(Node* node);
    static float GetHeightScaled(Node* node);
    static void SetSize(Node* node, platform::Vec2 size);
    static void SetSize(Node* node, float w, float h) { SetSize(node, {w, h}); }
    static void SetWidth(Node* node, float w);
    static void SetHeight(Node* node, float h);
};

}  // namespace Kestrow
