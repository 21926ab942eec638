/*
 * Makes a room sound by summing the input to mono, running it through four parallel combs and then
 * two all-passes in series for each side. The state lives in the delay lines, so tick() must be
 * called once per frame, in order, with silence as input to hear the tail.
 */
#include "content/audio/Reverb.h"

#include <algorithm>
#include <cmath>

namespace content::audio {

namespace {

// Mutually prime lengths at 44.1 kHz; the right side is offset for width.
constexpr std::array<int, 4> kCombLengths = {1116, 1277, 1422, 1557};
constexpr std::array<int, 2> kAllPassLengths = {556, 441};
constexpr int kStereoSpread = 23;
// Combs build up a steady input, 50 times at the top feedback of 0.98, so it goes in quietly.
constexpr float kInputGain = 0.03f;

}  // namespace

Reverb::Reverb(float size, float damping, bool stereo)
    : feedback_(0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f)),
      damp_(0.05f + 0.5f * std::clamp(damping, 0.0f, 1.0f)),
      stereo_(stereo) {
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 4; ++i)
            combs_[side * 4 + i].buffer.assign(kCombLengths[i] + side * kStereoSpread, 0.0f);
        for (int i = 0; i < 2; ++i)
            allPasses_[side * 2 + i].buffer.assign(kAllPassLengths[i] + side * kStereoSpread, 0.0f);
    }
}

float Reverb::comb(Comb& c, float x, float feedback, float damp) {
    float y = c.buffer[c.pos];
    c.store = y * (1.0f - damp) + c.store * damp;
    c.buffer[c.pos] = x + c.store * feedback;
    if (++c.pos == static_cast<int>(c.buffer.size())) c.pos = 0;
    return y;
}

float Reverb::allPass(AllPass& a, float x) {
    float buffered = a.buffer[a.pos];
    float y = buffered - x;
    a.buffer[a.pos] = x + buffered * 0.5f;
    if (++a.pos == static_cast<int>(a.buffer.size())) a.pos = 0;
    return y;
}

void Reverb::tick(float inL, float inR, float& outL, float& outR) {
    const float in = (inL + inR) * kInputGain;
    float l = 0.0f, r = 0.0f;
    for (int i = 0; i < 4; ++i) l += comb(combs_[i], in, feedback_, damp_);
    l = allPass(allPasses_[1], allPass(allPasses_[0], l));
    outL = l;
    // In mono the right side's lines are never run, and both outputs carry the left.
    if (!stereo_) {
        outR = l;
        return;
    }
    for (int i = 0; i < 4; ++i) r += comb(combs_[4 + i], in, feedback_, damp_);
    r = allPass(allPasses_[3], allPass(allPasses_[2], r));
    outR = r;
}

int Reverb::tailFrames() const {
    // Loops of the longest comb until its feedback has fallen by 60 dB, plus the all-passes.
    const float loops = std::log(0.001f) / std::log(feedback_);
    return static_cast<int>(loops * (kCombLengths.back() + kStereoSpread)) + 4000;
}

}  // namespace content::audio
