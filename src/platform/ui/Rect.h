/*
 * Plain rectangle whose corners, centre and point test are worked out from its origin and size.
 */
#pragma once

#include "platform/math/Vec2.h"

namespace platform {

// Axis-aligned rectangle; y grows upward (UI space).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, and a negative width or height contains nothing.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

}  // namespace platform
