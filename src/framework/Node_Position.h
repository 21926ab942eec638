#pragma once

#include "platform/math/Vec3.h"

namespace Kestrow {

class Node;

// Local position of a node; for UI nodes the anchored position (z stays on the transform).
class Node_Position {
public:
    static platform::Vec3 GetPosition(Node* node);
    static float GetPositionX(Node* node) { return GetPosition(node).x; }
    static float GetPositionY(Node* node) { return GetPosition(node).y; }
    static float GetPositionZ(Node* node) { return GetPosition(node).z; }
    static void SetPosition(Node* node, platform::Vec3 p);
    static void SetPosition(Node* node, float x, float y, float z) { SetPosition(node, {x, y, z}); }
    static void SetPosition(Node* node, float x, float y);
    static void SetPositionX(Node* node, float x);
    static void SetPositionY(Node* node, float y);
    static void SetPositionZ(Node* node, float z);
};

}  // namespace Kestrow
