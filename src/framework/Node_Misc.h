#pragma once

#include <string>
#include <string_view>

#include "platform/render/Material.h"

namespace Kestrow {

class Node;

// Parenting, layer, material, sprite and texture of a node.
class Node_Misc {
public:
    static Node* GetParent(Node* node);
    static void SetParent(Node* node, Node* parent);
    static void SetLayer(Node* node, int layer);
    static void SetMaterial(Node* node, const platform::Material& material);
    // Sprite renderer and UI image (whichever exist), then the image takes the sprite's size.
    static void SetSprite(Node* node, std::string_view sprite);
    // UI image only.
    static void ChangeSprite(Node* node, std::string_view sprite);
    static void SetTexture(Node* node, std::string_view texture);
};

}  // namespace Kestrow
