/*
 * Adds waits to a node's sequence as idle tweens.
 */
#include "framework/Tweener_Delay.h"

#include "framework/Math.h"
#include "framework/TweenFactory.h"

namespace Kestrow {

platform::TweenRef Tweener_Delay::Delay(Node* node, double time) {
    return TweenFactory::Idle(node, time);
}

platform::TweenRef Tweener_Delay::Delay(Node* node, double min, double max) {
    // Drawn at call time, so a looping sequence repeats the same wait.
    return TweenFactory::Idle(node, Math::Random(static_cast<float>(min), static_cast<float>(max)));
}

}  // namespace Kestrow
