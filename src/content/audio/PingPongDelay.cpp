/*
 * Feeds the mono sum of the input into the left delay line, whose damped output feeds the right
 * line, which feeds the left again.
 */
#include "content/audio/PingPongDelay.h"

#include <algorithm>
#include <cmath>

namespace content::audio {

PingPongDelay::PingPongDelay(int delayFrames, float feedback, float damping)
    : left_(static_cast<size_t>(std::max(delayFrames, 1)), 0.0f),
      right_(static_cast<size_t>(std::max(delayFrames, 1)), 0.0f),
      delay_(std::max(delayFrames, 1)),
      feedback_(std::clamp(feedback, 0.0f, 0.9f)),
      damp_(std::clamp(damping, 0.0f, 0.95f)) {}

void PingPongDelay::tick(float inL, float inR, float& outL, float& outR) {
    outL = left_[pos_];
    outR = right_[pos_];
    lowL_ += (outL - lowL_) * (1.0f - damp_);
    lowR_ += (outR - lowR_) * (1.0f - damp_);
    // Inputs of 1 with feedback 0.5 and no damping come out as 1 left, 0.5 right, then 0.25 left,
    // one delay apart.
    left_[pos_] = 0.5f * (inL + inR) + lowR_ * feedback_;
    right_[pos_] = lowL_ * feedback_;
    if (++pos_ == delay_) pos_ = 0;
}

int PingPongDelay::tailFrames() const {
    const float repeats = feedback_ > 0.0f ? std::log(0.001f) / std::log(feedback_) : 1.0f;
    return static_cast<int>((repeats + 2.0f) * delay_);
}

}  // namespace content::audio
