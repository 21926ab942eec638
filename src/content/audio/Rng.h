#pragma once

#include <cstdint>

namespace content::audio {

// Small seeded generator: every sound gets its own, so the output is the same on every run and
// on whichever thread the factory happens to run.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1).
    float bipolar() { return static_cast<float>(static_cast<int32_t>(next())) * (1.0f / 2147483648.0f); }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

private:
    uint32_t state_;
};

}  // namespace content::audio
