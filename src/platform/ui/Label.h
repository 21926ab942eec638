#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// UI text (UTF-8). Drawn by the renderer with the font fallback chain.
class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    std::string text;
    float fontSize = 48.0f;  // reference pixels
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    bool wrap = false;
    bool shrinkToFit = true;  // scale down when the text is wider than the rect
    Color outlineColor = Color::clear();
    float outlineWidth = 0.0f;
};

}  // namespace platform
