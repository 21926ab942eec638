#pragma once

#include "platform/math/Vec2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextFit.h"

namespace platform {

class Label;
class TextRasterizer;

// Fits a label's text to its rect as the renderer draws it. The rect is the label's own size, so
// a scale animation stretches the fitted block instead of fitting it again every frame. The
// result is kept on the label and recomputed only when its text, size, style, rect or the
// screen's scale changes.
class LabelLayout {
public:
    // size: the label's own rect size in reference units; pxPerUnit: screen pixels per unit.
    // Null when there is nothing to draw (no text, no font).
    static const TextFit* fit(TextRasterizer& text, const Label& label, Vec2 size, float pxPerUnit);
    // The label's designed size in (fractional) screen pixels.
    static float designPixels(const Label& label, float pxPerUnit);
    // Where a block of width x height sits in the label's rect by its alignment (one space).
    static Rect place(const Label& label, const Rect& rect, float width, float height);
};

}  // namespace platform
