/*
 * Appends a field-of-view tween to the node's sequence, or returns an empty handle when the node
 * or its camera is missing.
 */
#include "framework/Tweener_Camera.h"

#include "framework/Node.h"
#include "framework/TweenFactory.h"
#include "framework/TweenProperties.h"

namespace Kestrow {

platform::TweenRef Tweener_Camera::Field(Node* node, double time, float value) {
    if (!node || !node->components.camera) return {};
    const float v[1] = {value};
    return TweenFactory::To(node, node->components.camera, TweenProperties::fieldOfView, v, time);
}

}  // namespace Kestrow
