#pragma once

#include "platform/math/Color.h"
#include "platform/tween/TweenRef.h"

namespace platform {
class Component;
}

namespace Kestrow {

class Node;

// Colour and alpha tweens act on one component only; with none present nothing is appended and
// an empty handle comes back.
class Tweener_Color {
public:
    // Alpha of the first present of: canvas group, sprite renderer, UI image, UI text, material.
    static platform::TweenRef Fade(Node* node, double time, float fade);
    static platform::TweenRef Fade(Node* node, platform::Component* component, double time, float fade);
    // Colour of the first present of: sprite renderer, mesh material, material, UI image, UI text.
    static platform::TweenRef Color(Node* node, double time, float r, float g, float b, float a);
    static platform::TweenRef Color(Node* node, double time, platform::Color color);
    static platform::TweenRef Color(Node* node, platform::Component* component, double time,
                                    platform::Color color);
};

}  // namespace Kestrow
