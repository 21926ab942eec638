/*
 * Appends rotation tweens on the node's local Euler angles.
 */
#include "framework/Tweener_Rotate.h"

#include "framework/Node.h"
#include "framework/TweenFactory.h"
#include "framework/TweenProperties.h"
#include "platform/Object.h"

namespace Kestrow {

platform::TweenRef Tweener_Rotate::Rotate(Node* node, double time, float x, float y, float z) {
    if (!node) return {};
    const float v[3] = {x, y, z};
    return TweenFactory::To(node, &node->transform(), TweenProperties::localEuler, v, time);
}

platform::TweenRef Tweener_Rotate::Rotate(Node* node, double time, float rotation) {
    if (!node) return {};
    // x and y are sampled at call time, not when the tween starts. With x at 0 now and a queued
    // turn to x = 30, this tween still carries 0 as its x target.
    platform::Vec3 e = node->transform().localEulerAngles();
    return Rotate(node, time, e.x, e.y, rotation);
}

platform::TweenRef Tweener_Rotate::RotateBy(Node* node, double time, float x, float y, float z) {
    if (!node) return {};
    const float v[3] = {x, y, z};
    return TweenFactory::By(node, &node->transform(), TweenProperties::localEuler, v, time);
}

}  // namespace Kestrow
