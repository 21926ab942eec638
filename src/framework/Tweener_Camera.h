#pragma once

#include "platform/tween/TweenRef.h"

namespace Kestrow {

class Node;

class Tweener_Camera {
public:
    // Field of view of the node's camera, in degrees.
    static platform::TweenRef Field(Node* node, double time, float value);
};

}  // namespace Kestrow
