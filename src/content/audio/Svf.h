#pragma once

#include <algorithm>
#include <cmath>

#include "content/audio/Oscillator.h"

namespace content::audio {

// Trapezoidal state-variable filter: stays stable while its cutoff moves, which the plucks and
// sweeps rely on. Set the cutoff every few samples, not every sample (tan is not free).
class Svf {
public:
    struct Out {
        float low, band, high;
    };

    void set(float cutoffHz, float q) {
        cutoffHz = std::clamp(cutoffHz, 10.0f, 0.45f * kSampleRate);
        float g = std::tan(kPi * cutoffHz / kSampleRate);
        k_ = 1.0f / std::max(q, 0.3f);
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    Out process(float x) {
        float v3 = x - ic2_;
        float v1 = a1_ * ic1_ + a2_ * v3;
        float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }
    float low(float x) { return process(x).low; }
    float band(float x) { return process(x).band; }
    float high(float x) { return process(x).high; }

private:
    float k_ = 1.4f, a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

}  // namespace content::audio
