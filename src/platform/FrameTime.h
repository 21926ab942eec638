#pragma once

#include <cstdint>

namespace platform {

// Engine time, updated at the start of each frame.
struct FrameTime {
    float deltaTime = 0.0f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    float timeScale = 1.0f;
    double time = 0.0;          // scaled seconds since start
    double unscaledTime = 0.0;  // unscaled seconds since start
    double realtimeSinceStartup = 0.0;
    int64_t frameCount = 0;
    float fixedDeltaTime = 1.0f / 60.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long stall is not simulated in full
    bool inFixedStep = false;
};

}  // namespace platform
