/*
 * Appends a position shake to the node's sequence. It calls the engine directly instead of going
 * through TweenFactory, so it checks for the engine and appends the result itself.
 */
#include "framework/Tweener_Shake.h"

#include "framework/Node.h"
#include "framework/TweenProperties.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/tween/TweenEngine.h"

namespace Kestrow {

platform::TweenRef Tweener_Shake::Shake(Node* node, double time, float strength, int vibrate,
                                        float randomness, bool fade) {
    platform::TweenEngine* engine = platform::services().tweens;
    if (!node || !engine) return {};
    // UI nodes shake in x and y only; others shake on all three axes.
    platform::Vec3 s{strength, strength, node->components.rectTransform ? 0.0f : strength};
    platform::TweenRef t =
        node->components.rectTransform
            ? engine->shake(node->components.rectTransform, TweenProperties::anchoredPosition,
                            static_cast<float>(time), s, vibrate, randomness, fade)
            : engine->shake(&node->transform(), TweenProperties::localPosition, static_cast<float>(time), s,
                            vibrate, randomness, fade);
    return node->Append(t);
}

}  // namespace Kestrow
