/*
 * Holds a colour as four floats, usable in constant expressions. Nothing clamps the channels, so
 * arithmetic can take them outside 0..1.
 */
#pragma once

#include <cstdint>

namespace platform {

// Linear RGBA in 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    // 0xRRGGBB or 0xRRGGBBAA when hasAlpha.
    static constexpr Color hex(uint32_t rgb, float alpha = 1.0f) {
        // Alpha comes from the parameter alone: 0xFF8000 gives r 1, g 128/255 (about 0.502), b 0
        // and a 1.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color lerp(Color a, Color b, float t) {
        // Alpha blends like the other channels, and t outside 0..1 extrapolates.
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace platform
