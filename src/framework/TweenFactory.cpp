/*
 * Starts tweens on the engine's tween service and passes each one to the node's Append, whose
 * result is returned. Without a node, a tween service or, where one is needed, a target, nothing
 * is started and an empty TweenRef comes back.
 */
#include "framework/TweenFactory.h"

#include "framework/Node.h"
#include "platform/Services.h"
#include "platform/tween/TweenEngine.h"

namespace Kestrow {

using platform::TweenRef;

TweenRef TweenFactory::To(Node* node, void* target, const platform::TweenProperty& property, const float* end,
                          double time) {
    platform::TweenEngine* engine = platform::services().tweens;
    if (!node || !target || !engine) return {};
    return node->Append(engine->to(target, property, end, static_cast<float>(time)));
}

TweenRef TweenFactory::By(Node* node, void* target, const platform::TweenProperty& property,
                          const float* delta, double time) {
    platform::TweenEngine* engine = platform::services().tweens;
    if (!node || !target || !engine) return {};
    return node->Append(engine->by(target, property, delta, static_cast<float>(time)));
}

TweenRef TweenFactory::Idle(Node* node, double time) {
    platform::TweenEngine* engine = platform::services().tweens;
    if (!node || !engine) return {};
    // Only takes up time: the getter reports 0 and the setter drops its value, so the run toward 1
    // changes nothing.
    return node->Append(engine->toFloat([] { return 0.0f; }, [](float) {}, 1.0f, static_cast<float>(time)));
}

}  // namespace Kestrow
