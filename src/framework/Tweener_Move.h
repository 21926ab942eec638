#pragma once

#include "platform/tween/TweenRef.h"

namespace Kestrow {

class Node;

class Tweener_Move {
public:
    // To a position: the anchored position for UI nodes, else the local position.
    static platform::TweenRef Move(Node* node, double time, float x, float y, float z);
    // By an offset; several relative moves add up.
    static platform::TweenRef MoveBy(Node* node, double time, float x, float y, float z);
    static platform::TweenRef MoveBy(Node* node, double time, float x, float y) {
        return MoveBy(node, time, x, y, 0);
    }
};

}  // namespace Kestrow
