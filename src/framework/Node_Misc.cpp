/*
 * Changes a node's place in the scene and what it draws with, directly on its platform object or
 * components, and skips a null node or a missing component.
 */
#include "framework/Node_Misc.h"

#include "framework/Node.h"
#include "platform/Object.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace Kestrow {

Node* Node_Misc::GetParent(Node* node) {
    if (!node) return nullptr;
    platform::Object* p = node->object().parent();
    // Looks one level up only: a parent object that carries no Node gives null, just like having
    // no parent.
    return p ? p->getComponent<Node>() : nullptr;
}

void Node_Misc::SetParent(Node* node, Node* parent) {
    if (node) node->object().setParent(parent ? &parent->object() : nullptr);
}

void Node_Misc::SetLayer(Node* node, int layer) {
    if (node) node->object().setLayer(layer);
}

void Node_Misc::SetMaterial(Node* node, const platform::Material& material) {
    // Replaces the whole material, including a colour or texture set on it earlier.
    if (node && node->components.renderer) node->components.renderer->material = material;
}

void Node_Misc::SetSprite(Node* node, std::string_view sprite) {
    if (!node) return;
    if (auto* s = node->components.spriteRenderer) s->sprite = std::string(sprite);
    if (auto* image = node->components.imageRenderer) {
        image->sprite = std::string(sprite);
        // Must follow the sprite assignment so that the size comes from the new sprite.
        image->setNativeSize();
    }
}

void Node_Misc::ChangeSprite(Node* node, std::string_view sprite) {
    if (node && node->components.imageRenderer) node->components.imageRenderer->sprite = std::string(sprite);
}

void Node_Misc::SetTexture(Node* node, std::string_view texture) {
    if (node && node->components.renderer) node->components.renderer->material.texture = std::string(texture);
}

}  // namespace Kestrow
