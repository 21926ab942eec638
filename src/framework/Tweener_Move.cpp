/*
 * Appends position tweens, absolute or relative, to the node's sequence. Both methods choose the
 * target the same way, so they can be mixed on one node.
 */
#include "framework/Tweener_Move.h"

#include "framework/Node.h"
#include "framework/TweenFactory.h"
#include "framework/TweenProperties.h"
#include "platform/Object.h"

namespace Kestrow {

platform::TweenRef Tweener_Move::Move(Node* node, double time, float x, float y, float z) {
    if (!node) return {};
    const float v[3] = {x, y, z};
    // A rect transform takes precedence over the plain transform. Its property also carries three
    // floats, so z is still applied for UI nodes.
    if (auto* rt = node->components.rectTransform)
        return TweenFactory::To(node, rt, TweenProperties::anchoredPosition, v, time);
    return TweenFactory::To(node, &node->transform(), TweenProperties::localPosition, v, time);
}

platform::TweenRef Tweener_Move::MoveBy(Node* node, double time, float x, float y, float z) {
    if (!node) return {};
    const float v[3] = {x, y, z};
    // A UI node's layout position is its anchored position; moving "locally" moves that.
    if (auto* rt = node->components.rectTransform)
        return TweenFactory::By(node, rt, TweenProperties::anchoredPosition, v, time);
    return TweenFactory::By(node, &node->transform(), TweenProperties::localPosition, v, time);
}

}  // namespace Kestrow
