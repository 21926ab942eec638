/*
 * Derives one scale, in screen pixels per reference unit, that both conversions below divide by,
 * so sizes and pointer positions stay consistent.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Canvas::scaleFactor(int screenWidth, int screenHeight) const {
    float lw = std::log2(static_cast<float>(std::max(1, screenWidth)) / referenceResolution.x);
    float lh = std::log2(static_cast<float>(std::max(1, screenHeight)) / referenceResolution.y);
    float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes opposite ratios cancel: twice the width and half the height at t =
    // 0.5 give 2^(1 - 1) = 1.
    return std::exp2(lw + (lh - lw) * t);
}

Vec2 Canvas::canvasSize(int screenWidth, int screenHeight) const {
    float s = scaleFactor(screenWidth, screenHeight);
    return {static_cast<float>(screenWidth) / s, static_cast<float>(screenHeight) / s};
}

Vec2 Canvas::screenToCanvas(Vec2 screen, int screenWidth, int screenHeight) const {
    float s = scaleFactor(screenWidth, screenHeight);
    return {screen.x / s, (static_cast<float>(screenHeight) - screen.y) / s};
}

}  // namespace platform
