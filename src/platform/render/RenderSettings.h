/*
 * Plain data with defaults for the scene's fog and ambient light: fog starts switched off, with a
 * linear mode already chosen.
 */
#pragma once

#include "platform/math/Color.h"

namespace platform {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide lighting and fog.
struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.8f, 0.85f, 0.95f, 1.0f};
    float fogDensity = 0.01f;
    float fogStart = 30.0f;
    float fogEnd = 120.0f;
    Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
};

}  // namespace platform
