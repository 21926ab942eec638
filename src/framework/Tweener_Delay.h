#pragma once

#include "platform/tween/TweenRef.h"

namespace Kestrow {

class Node;

class Tweener_Delay {
public:
    static platform::TweenRef Delay(Node* node, double time);
    // A wait drawn once, uniformly in [min, max].
    static platform::TweenRef Delay(Node* node, double min, double max);
};

}  // namespace Kestrow
