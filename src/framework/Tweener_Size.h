#pragma once

#include "platform/tween/TweenRef.h"

namespace Kestrow {

class Node;

class Tweener_Size {
public:
    // UI size (size delta of the rect).
    static platform::TweenRef Size(Node* node, double time, float x, float y);
};

}  // namespace Kestrow
