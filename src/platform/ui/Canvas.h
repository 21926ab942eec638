#pragma once

#include "platform/Component.h"
#include "platform/math/Vec2.h"

namespace platform {

// Root of a UI tree. Scales the reference resolution to the screen, matching width (0), height
// (1) or a blend, as a canvas scaler does.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    float scaleFactor(int screenWidth, int screenHeight) const;
    // Canvas size in reference units.
    Vec2 canvasSize(int screenWidth, int screenHeight) const;
    // Screen pixels (y down) to canvas units (y up).
    Vec2 screenToCanvas(Vec2 screen, int screenWidth, int screenHeight) const;
};

}  // namespace platform
