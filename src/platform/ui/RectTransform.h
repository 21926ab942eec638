#pragma once

#include "platform/Component.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;

// UI layout of an object inside its parent's rectangle: anchors (fractions of the parent rect),
// pivot (fraction of its own rect), anchored position of the pivot from the anchors, and size
// delta. The Transform's local scale scales the rect about the pivot; its rotation is drawn but
// ignored by hit tests.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};
    // Drawn with its pivot on a whole screen pixel, children with it: a slow move (a bob of a
    // fraction of a pixel a frame) then steps a pixel now and then instead of changing the
    // picture every frame.
    bool wholePixels = false;

    // Fills the parent rect (anchors 0..1, no size delta).
    void stretch();
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // Own size after anchors, in own units.
    Vec2 size() const;
    // Own rect relative to the pivot, in own units.
    Rect localRect() const;
    // Rect in canvas units (reference pixels, origin bottom-left of the canvas, y up).
    Rect canvasRect() const;
    // Canvas position of the pivot and the accumulated scale of own units.
    Vec2 canvasPivot() const;
    Vec2 canvasScale() const;
    // Screen pixels (origin top-left, y down), as the pointer reports them.
    Rect screenRect() const;
    bool containsScreenPoint(Vec2 screen) const;

    // The canvas this rect belongs to (nearest Canvas at or above), or null.
    Canvas* canvas() const;
    RectTransform* parentRect() const;

private:
    struct Placement {
        Vec2 offset;  // canvas position of the pivot
        Vec2 scale;   // canvas units per own unit
        Vec2 size;    // own size
    };
    Placement placement() const;
};

}  // namespace platform
