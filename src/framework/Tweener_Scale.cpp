/*
 * Appends tweens of the node's local scale, to a value or by a difference.
 */
#include "framework/Tweener_Scale.h"

#include "framework/Node.h"
#include "framework/TweenFactory.h"
#include "framework/TweenProperties.h"
#include "platform/Object.h"

namespace Kestrow {

platform::TweenRef Tweener_Scale::Scale(Node* node, double time, float x, float y, float z) {
    if (!node) return {};
    const float v[3] = {x, y, z};
    return TweenFactory::To(node, &node->transform(), TweenProperties::localScale, v, time);
}

// The values are differences, not factors: 0.5 on a scale of 1 leads to 1.5, and 0 leaves an axis
// alone.
platform::TweenRef Tweener_Scale::ScaleBy(Node* node, double time, float x, float y, float z) {
    if (!node) return {};
    const float v[3] = {x, y, z};
    return TweenFactory::By(node, &node->transform(), TweenProperties::localScale, v, time);
}

}  // namespace Kestrow
