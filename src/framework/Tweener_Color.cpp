/*
 * Turns a fade or colour request into one tween on one component. The overloads without a
 * component pick the first one present on the node and hand it to the overload that takes one,
 * which finds its type by dynamic_cast and chooses the matching property.
 */
#include "framework/Tweener_Color.h"

#include "framework/Node.h"
#include "framework/TweenFactory.h"
#include "framework/TweenProperties.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace Kestrow {

using platform::TweenRef;

TweenRef Tweener_Color::Fade(Node* node, platform::Component* c, double time, float fade) {
    if (!node || !c) return {};
    const float v[1] = {fade};
    if (auto* g = dynamic_cast<platform::CanvasGroup*>(c))
        return TweenFactory::To(node, g, TweenProperties::groupAlpha, v, time);
    // Tried before the Renderer cast below, so a component that matches both fades its sprite
    // colour and not its material.
    if (auto* s = dynamic_cast<platform::SpriteRenderer*>(c))
        return TweenFactory::To(node, s, TweenProperties::spriteAlpha, v, time);
    // One cast serves both UI images and UI texts, since the colour belongs to Graphic.
    if (auto* g = dynamic_cast<platform::Graphic*>(c))
        return TweenFactory::To(node, g, TweenProperties::graphicAlpha, v, time);
    if (auto* r = dynamic_cast<platform::Renderer*>(c))
        return TweenFactory::To(node, r, TweenProperties::materialAlpha, v, time);
    return {};
}

TweenRef Tweener_Color::Fade(Node* node, double time, float fade) {
    if (!node) return {};
    const Components& k = node->components;
    platform::Component* first = nullptr;
    if (k.canvasRenderer) {
        first = k.canvasRenderer;
    } else if (k.spriteRenderer) {
        first = k.spriteRenderer;
    } else if (k.imageRenderer) {
        first = k.imageRenderer;
    } else if (k.text) {
        first = k.text;
    } else if (k.renderer) {
        first = k.renderer;
    }
    // `first` is still null when the node has none of these, and the overload then returns an
    // empty handle.
    return Fade(node, first, time, fade);
}

TweenRef Tweener_Color::Color(Node* node, platform::Component* c, double time, platform::Color color) {
    if (!node || !c) return {};
    // Same channel order as takeColor reads.
    const float v[4] = {color.r, color.g, color.b, color.a};
    if (auto* s = dynamic_cast<platform::SpriteRenderer*>(c))
        return TweenFactory::To(node, s, TweenProperties::spriteColor, v, time);
    if (auto* g = dynamic_cast<platform::Graphic*>(c))
        return TweenFactory::To(node, g, TweenProperties::graphicColor, v, time);
    if (auto* r = dynamic_cast<platform::Renderer*>(c))
        return TweenFactory::To(node, r, TweenProperties::materialColor, v, time);
    return {};
}

// The order differs from Fade: a node with both a mesh renderer and a UI image is coloured on the
// mesh renderer but faded on the image. A canvas group is not considered, as it has no colour
// property here.
TweenRef Tweener_Color::Color(Node* node, double time, platform::Color color) {
    if (!node) return {};
    const Components& k = node->components;
    platform::Component* first = nullptr;
    if (k.spriteRenderer) {
        first = k.spriteRenderer;
    } else if (k.meshRenderer) {
        first = k.meshRenderer;
    } else if (k.renderer) {
        first = k.renderer;
    } else if (k.imageRenderer) {
        first = k.imageRenderer;
    } else if (k.text) {
        first = k.text;
    }
    return Color(node, first, time, color);
}

TweenRef Tweener_Color::Color(Node* node, double time, float r, float g, float b, float a) {
    return Color(node, time, platform::Color{r, g, b, a});
}

}  // namespace Kestrow
