/*
 * Declares scale access in which a flip has no flag of its own, so writing a scale also sets or
 * clears it.
 */
#pragma once

#include "platform/math/Vec3.h"

namespace Kestrow {

class Node;

// Local scale of a node; a flip is a negative scale on that axis.
class Node_Scale {
public:
    static platform::Vec3 GetScale(Node* node);
    static float GetScaleX(Node* node) { return GetScale(node).x; }
    static float GetScaleY(Node* node) { return GetScale(node).y; }
    static float GetScaleZ(Node* node) { return GetScale(node).z; }
    static void SetScale(Node* node, platform::Vec3 s);
    // Uniform scale; a positive s therefore also undoes a flip on either axis.
    static void SetScale(Node* node, float s) { SetScale(node, {s, s, s}); }
    static void SetScaleX(Node* node, float x);
    static void SetScaleY(Node* node, float y);
    static void SetScaleZ(Node* node, float z);
    // A scale of 0 is never reported as flipped.
    static bool GetFlipX(Node* node) { return GetScale(node).x < 0; }
    static bool GetFlipY(Node* node) { return GetScale(node).y < 0; }
    static void SetFlipX(Node* node, bool flip);
    static void SetFlipY(Node* node, bool flip);
};

}  // namespace Kestrow
