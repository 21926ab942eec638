#pragma once

#include "platform/math/Color.h"

namespace platform {
class Component;
}

namespace Kestrow {

class Node;

// Colour and alpha of whatever draws the node (sprite, UI image, material, UI text, canvas group).
class Node_Color {
public:
    static void SetColor(Node* node, platform::Color color);
    static void SetColor(Node* node, float r, float g, float b, float a) { SetColor(node, {r, g, b, a}); }
    static void SetColor(platform::Component* component, platform::Color color);
    static void SetFade(Node* node, float fade);
    static void SetFade(platform::Component* component, float fade);
    static platform::Color GetColor(Node* node);
    static platform::Color GetColor(platform::Component* component);
    static float GetFade(Node* node);
    static float GetFade(platform::Component* component);
};

}  // namespace Kestrow
