#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextFit.h"

namespace platform {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// UI text (UTF-8). Drawn by the renderer with the font fallback chain, fitted to its rect: at
// fontSize on one line when it fits, else smaller or broken into lines, but never below
// kMinFitScale of fontSize (see LabelLayout).
class Label : public Graphic {
public:
    // The smallest share of fontSize a text is drawn at; below it a text stops being readable.
    static constexpr float kMinFitScale = 0.6f;

    Label() { raycastTarget = false; }

    std::string text;
    float fontSize = 48.0f;  // reference pixels
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    bool wrap = true;         // may break into lines at the rect width when one line does not fit
    bool shrinkToFit = true;  // may be drawn smaller when it does not fit
    Color outlineColor = Color::clear();
    float outlineWidth = 0.0f;

    // The layout last fitted to the rect, redone only when what it depends on changes.
    mutable TextFit layout;
    mutable uint64_t layoutKey = 0;
};

}  // namespace platform
