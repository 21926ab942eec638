/*
 * Appends a size tween for a UI node, or returns an empty handle when the node has no rect
 * transform.
 */
#include "framework/Tweener_Size.h"

#include "framework/Node.h"
#include "framework/TweenFactory.h"
#include "framework/TweenProperties.h"

namespace Kestrow {

platform::TweenRef Tweener_Size::Size(Node* node, double time, float x, float y) {
    if (!node || !node->components.rectTransform) return {};
    const float v[2] = {x, y};
    return TweenFactory::To(node, node->components.rectTransform, TweenProperties::sizeDelta, v, time);
}

}  // namespace Kestrow
