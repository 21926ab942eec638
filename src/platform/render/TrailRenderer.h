#pragma once

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace platform {

// A ribbon left behind a moving object; the points live in the render backend.
class TrailRenderer : public Renderer {
public:
    float time = 0.4f;  // seconds a point lives
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color::white().withAlpha(0.0f);
    bool emitting = true;

    // Forget the points laid so far (after a teleport).
    void clear() { ++clearCount; }
    int clearCount = 0;
};

}  // namespace platform
