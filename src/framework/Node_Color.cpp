/*
 * Reads and writes colour and alpha at two levels. The component overloads find the concrete type
 * by dynamic_cast; the node overloads look through the node's component pointers and mostly hand
 * over to them. SetColor on a node reaches each drawing component it checks for, while SetFade and
 * the getters stop at the first one found. Setters ignore a null target.
 */
#include "framework/Node_Color.h"

#include "framework/Node.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace Kestrow {

using platform::Color;

// A null c fails each cast, so it is ignored just like a component of another kind. SpriteRenderer
// is tested before Renderer so that its own color is written, not the material's, should both
// casts succeed.
void Node_Color::SetColor(platform::Component* c, Color color) {
    if (auto* s = dynamic_cast<platform::SpriteRenderer*>(c)) {
        s->color = color;
    } else if (auto* g = dynamic_cast<platform::Graphic*>(c)) {
        g->color = color;
    } else if (auto* r = dynamic_cast<platform::Renderer*>(c)) {
        r->material.color = color;
    }
}

void Node_Color::SetColor(Node* node, Color color) {
    if (!node) return;
    const Components& k = node->components;
    if (k.spriteRenderer) k.spriteRenderer->color = color;
    if (k.imageRenderer) SetColor(static_cast<platform::Component*>(k.imageRenderer), color);
    if (k.meshRenderer) SetColor(static_cast<platform::Component*>(k.meshRenderer), color);
    if (k.text) SetColor(static_cast<platform::Component*>(k.text), color);
}

void Node_Color::SetFade(platform::Component* c, float fade) {
    if (auto* g = dynamic_cast<platform::CanvasGroup*>(c)) {
        g->alpha = fade;
        return;
    }
    // Alpha is part of the colour here, so the current colour is read and written back with red,
    // green and blue unchanged.
    Color color = GetColor(c);
    color.a = fade;
    SetColor(c, color);
}

void Node_Color::SetFade(Node* node, float fade) {
    if (!node) return;
    const Components& k = node->components;
    // Only the first component present is faded, with canvasRenderer ahead of the rest; text is
    // reached only when the node has none of the others.
    platform::Component* first = k.canvasRenderer   ? static_cast<platform::Component*>(k.canvasRenderer)
                                 : k.spriteRenderer ? static_cast<platform::Component*>(k.spriteRenderer)
                                 : k.imageRenderer  ? static_cast<platform::Component*>(k.imageRenderer)
                                 : k.meshRenderer   ? static_cast<platform::Component*>(k.meshRenderer)
                                 : k.text           ? static_cast<platform::Component*>(k.text)
                                                    : nullptr;
    if (first) SetFade(first, fade);
}

Color Node_Color::GetColor(platform::Component* c) {
    if (auto* s = dynamic_cast<platform::SpriteRenderer*>(c)) return s->color;
    if (auto* g = dynamic_cast<platform::Graphic*>(c)) return g->color;
    if (auto* r = dynamic_cast<platform::Renderer*>(c)) return r->material.color;
    return Color::black();
}

Color Node_Color::GetColor(Node* node) {
    if (!node) return Color::black();
    const Components& k = node->components;
    // The image is asked before the sprite, so a node with both reports the image's colour.
    if (k.imageRenderer) return GetColor(static_cast<platform::Component*>(k.imageRenderer));
    if (k.spriteRenderer) return k.spriteRenderer->color;
    if (k.meshRenderer) return GetColor(static_cast<platform::Component*>(k.meshRenderer));
    return Color::black();
}

float Node_Color::GetFade(platform::Component* c) {
    if (auto* g = dynamic_cast<platform::CanvasGroup*>(c)) return g->alpha;
    return GetColor(c).a;
}

float Node_Color::GetFade(Node* node) {
    if (!node) return 0.0f;
    const Components& k = node->components;
    // The sprite answers first here, and canvasRenderer only after sprite, image and mesh. A node
    // with none of the five gives 0, which reads the same as fully transparent.
    if (k.spriteRenderer) return k.spriteRenderer->color.a;
    if (k.imageRenderer) return GetFade(static_cast<platform::Component*>(k.imageRenderer));
    if (k.meshRenderer) return GetFade(static_cast<platform::Component*>(k.meshRenderer));
    if (k.canvasRenderer) return k.canvasRenderer->alpha;
    if (k.text) return GetFade(static_cast<platform::Component*>(k.text));
    return 0.0f;
}

}  // namespace Kestrow
