#pragma once

#include "platform/tween/TweenRef.h"

namespace Kestrow {

class Node;

class Tweener_Progress {
public:
    // Fill amount of the node's UI image.
    static platform::TweenRef Progress(Node* node, double time, float value);
};

}  // namespace Kestrow
