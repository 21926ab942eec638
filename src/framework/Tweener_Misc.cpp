/*
 * Sets callbacks, loops and a name on the node's current sequence. GetSequence opens one if none
 * is active, so these calls may precede the first tween.
 */
#include "framework/Tweener_Misc.h"

#include "framework/Node.h"

namespace Kestrow {

platform::TweenRef Tweener_Misc::Finish(Node* node, std::function<void()> callback) {
    if (node) node->GetSequence().appendCallback(std::move(callback));
    return {};
}

platform::TweenRef Tweener_Misc::Complete(Node* node, std::function<void()> callback) {
    if (node) node->GetSequence().onComplete(std::move(callback));
    return {};
}

platform::TweenRef Tweener_Misc::Loops(Node* node, int count, platform::LoopType type) {
    if (node) node->GetSequence().setLoops(count, type);
    return {};
}

// StopTween and GetTween look sequences up by this name.
platform::TweenRef Tweener_Misc::Name(Node* node, std::string_view name) {
    if (node) node->GetSequence().setId(name);
    return {};
}

}  // namespace Kestrow
