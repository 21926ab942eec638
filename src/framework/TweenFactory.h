#pragma once

#include "platform/tween/TweenProperty.h"
#include "platform/tween/TweenRef.h"

namespace Kestrow {

class Node;

// Makes one tween on an engine property and appends it to the node's current sequence.
class TweenFactory {
public:
    static platform::TweenRef To(Node* node, void* target, const platform::TweenProperty& property,
                                 const float* end, double time);
    static platform::TweenRef By(Node* node, void* target, const platform::TweenProperty& property,
                                 const float* delta, double time);
    // A tween that changes nothing, for intervals that must behave like tweens.
    static platform::TweenRef Idle(Node* node, double time);
};

}  // namespace Kestrow
