#pragma once

#include <algorithm>
#include <cmath>

#include "content/audio/Oscillator.h"

namespace content::audio {

// Linear attack, exponential decay towards sustain, exponential release after the gate closes.
// Decay and release are time constants in seconds; the note is rendered for five time constants
// of release (-43 dB under the note, far under the mix) or until a percussive decay has died.
class Adsr {
public:
    Adsr(float attack, float decay, float sustain, float release, int gateSamples)
        : attackSamples_(attack > 0 ? static_cast<int>(attack * kSampleRate) : 0),
          gate_(gateSamples),
          sustain_(sustain),
          decayCoef_(decay > 0 ? std::exp(-1.0f / (decay * kSampleRate)) : 0.0f),
          releaseCoef_(release > 0 ? std::exp(-1.0f / (release * kSampleRate)) : 0.0f),
          releaseSamples_(release > 0 ? static_cast<int>(5.0f * release * kSampleRate) : 64) {}

    // Samples worth rendering: the gate plus the audible release.
    int length() const {
        const int held = gate_ + releaseSamples_;
        // Percussive voices are silent once the decay has run out, however long the gate.
        if (sustain_ <= 0.0f && decayCoef_ > 0.0f) {
            const int decayed = attackSamples_ + static_cast<int>(-5.0f / std::log(decayCoef_));
            return std::min(held, decayed);
        }
        return held;
    }

    float next() {
        float out;
        if (pos_ < gate_) {
            if (pos_ < attackSamples_) {
                level_ = static_cast<float>(pos_ + 1) / static_cast<float>(attackSamples_);
            } else {
                level_ = sustain_ + (level_ - sustain_) * decayCoef_;
            }
            out = level_;
        } else {
            level_ *= releaseCoef_;
            out = level_;
        }
        ++pos_;
        return out;
    }

private:
    int attackSamples_;
    int gate_;
    float sustain_;
    float decayCoef_;
    float releaseCoef_;
    int releaseSamples_;
    int pos_ = 0;
    float level_ = 0.0f;
};

}  // namespace content::audio
