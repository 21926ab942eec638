/*
 * Appends a fill tween for the node's UI image, or returns an empty handle when the node or image
 * is missing.
 */
#include "framework/Tweener_Progress.h"

#include "framework/Node.h"
#include "framework/TweenFactory.h"
#include "framework/TweenProperties.h"

namespace Kestrow {

platform::TweenRef Tweener_Progress::Progress(Node* node, double time, float value) {
    if (!node || !node->components.imageRenderer) return {};
    const float v[1] = {value};
    return TweenFactory::To(node, node->components.imageRenderer, TweenProperties::fillAmount, v, time);
}

}  // namespace Kestrow
