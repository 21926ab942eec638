#pragma once

#include <array>
#include <cstdint>

#include "content/audio/Adsr.h"
#include "content/audio/Instrument.h"
#include "content/audio/Svf.h"

namespace content::audio {

// One note of an instrument made in order, a few samples at a time: renderNote's samples without
// holding the note. Pitch, FM depth and the filter move once per block of 16 samples.
class NoteVoice {
public:
    NoteVoice(const Instrument& instrument, float hz, int gateSamples, float velocity,
              int maxSamples = 1 << 30);

    // Samples of the whole note.
    int length() const { return length_; }
    // Samples made so far.
    int position() const { return position_; }
    // The next `count` samples (no more than are left).
    void render(float* out, int count);

private:
    static constexpr int kBlock = 16;
    void makeBlock();

    Instrument in_;
    float hz_;
    int gate_;
    Adsr env_;
    int length_;
    int position_ = 0;
    int blockStart_ = 0;  // first sample of block_
    int blockLength_ = 0;
    std::array<float, kBlock> block_{};

    int voices_;
    std::array<uint32_t, 4> phase_{};
    std::array<uint32_t, 4> modPhase_{};
    std::array<float, 4> detune_{};
    float voiceGain_;
    bool movesPitch_;
    float glideCoef_, glide_;
    float fmCoef_, fmExtra_;
    uint32_t subPhase_ = 0;
    float gain_;
    Svf filter_;
    float keyScale_ = 1.0f, envCoef_ = 0.0f, envHz_ = 0.0f;
};

}  // namespace content::audio
