#pragma once

#include "platform/tween/TweenRef.h"

namespace Kestrow {

class Node;

class Tweener_Rotate {
public:
    // To Euler angles in degrees.
    static platform::TweenRef Rotate(Node* node, double time, float x, float y, float z);
    // To an angle about z, keeping the current x and y angles.
    static platform::TweenRef Rotate(Node* node, double time, float rotation);
    static platform::TweenRef RotateBy(Node* node, double time, float x, float y, float z);
    static platform::TweenRef RotateBy(Node* node, double time, float rotation) {
        return RotateBy(node, time, 0, 0, rotation);
    }
};

}  // namespace Kestrow
