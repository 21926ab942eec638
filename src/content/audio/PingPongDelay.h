#pragma once

#include <vector>

namespace content::audio {

// Echoes that bounce between left and right, each a little darker than the last.
class PingPongDelay {
public:
    PingPongDelay(int delayFrames, float feedback, float damping);

    void tick(float inL, float inR, float& outL, float& outR);

    // Frames after the input stops until the echoes are below about -60 dB.
    int tailFrames() const;

private:
    std::vector<float> left_, right_;
    int pos_ = 0;
    int delay_;
    float feedback_;
    float damp_;
    float lowL_ = 0.0f, lowR_ = 0.0f;
};

}  // namespace content::audio
