#pragma once

#include "platform/tween/TweenRef.h"

namespace Kestrow {

class Node;

class Tweener_Shake {
public:
    // Shakes the position (anchored for UI nodes) by up to `strength`, `vibrate` times a second.
    static platform::TweenRef Shake(Node* node, double time, float strength, int vibrate, float randomness,
                                    bool fade);
};

}  // namespace Kestrow
