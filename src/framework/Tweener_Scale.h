/*
 * Declares scale tweens on a node's transform, to given values or by a difference, each with a
 * shorthand that applies one number to all three axes.
 */
#pragma once

#include "platform/tween/TweenRef.h"

namespace Kestrow {

class Node;

class Tweener_Scale {
public:
    static platform::TweenRef Scale(Node* node, double time, float x, float y, float z);
    static platform::TweenRef Scale(Node* node, double time, float scale) {
        return Scale(node, time, scale, scale, scale);
    }
    static platform::TweenRef ScaleBy(Node* node, double time, float x, float y, float z);
    static platform::TweenRef ScaleBy(Node* node, double time, float scale) {
        return ScaleBy(node, time, scale, scale, scale);
    }
};

}  // namespace Kestrow
