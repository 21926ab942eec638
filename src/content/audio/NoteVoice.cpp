/*
 * Synthesises one note in order, in blocks of 16 samples. The constructor turns the instrument's
 * settings into start values and per-block decay factors. render() copies finished samples out and
 * calls makeBlock() when its block is used up. makeBlock() carries the oscillator phases, pitch
 * glide, FM depth, filter and envelope forward from the block before, so blocks must be made in
 * order and a note cannot be rewound.
 */
#include "content/audio/NoteVoice.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Oscillator.h"

namespace content::audio {

NoteVoice::NoteVoice(const Instrument& in, float hz, int gateSamples, float velocity, int maxSamples)
    : in_(in),
      hz_(hz),
      gate_(std::max(gateSamples, 1)),
      env_(in.attack, in.decay, in.sustain, in.release, gate_),
      length_(std::max(1, std::min(env_.length(), maxSamples))),
      voices_(std::clamp(in.unison, 1, 4)) {
    for (int v = 0; v < voices_; ++v) {
        // Copies are spread evenly from -1 to +1 times the detune: three copies sit at -1, 0 and
        // +1, and a lone copy stays in tune.
        float spread = voices_ == 1 ? 0.0f : (2.0f * v / (voices_ - 1) - 1.0f);
        detune_[v] = std::exp2(spread * in.detuneCents / 1200.0f);
        // Fixed, different start phases: no two copies cancel at the note start.
        phase_[v] = static_cast<uint32_t>(v) * 0x5A3C1F00u;
    }
    // Detuned copies drift apart in phase, so their power adds rather than their amplitude;
    // dividing by the root keeps loudness about level: four copies get 0.5 each.
    voiceGain_ = 1.0f / std::sqrt(static_cast<float>(voices_));
    movesPitch_ = in.glideSemis != 0.0f || in.slideSemis != 0.0f || in.vibratoCents != 0.0f;
    // The factor for one block: the glide falls to about 37% of its offset after glideTime
    // seconds. With no time it is 0, so the offset lasts for the first block alone.
    glideCoef_ =
        in.glideTime > 0 ? std::exp(-static_cast<float>(kBlock) / (in.glideTime * kSampleRate)) : 0.0f;
    glide_ = in.glideSemis;
    fmCoef_ =
        in.fmIndexDecay > 0 ? std::exp(-static_cast<float>(kBlock) / (in.fmIndexDecay * kSampleRate)) : 0.0f;
    fmExtra_ = in.fmIndex - in.fmIndexSustain;
    gain_ = in.gain * velocity * voiceGain_;
    if (in.cutoff > 0.0f) {
        keyScale_ = in.keyTrack != 0.0f ? std::pow(hz / 440.0f, in.keyTrack) : 1.0f;
        envCoef_ = in.filterDecay > 0 ? std::exp(-static_cast<float>(kBlock) / (in.filterDecay * kSampleRate))
                                      : 0.0f;
        envHz_ = in.cutoffEnv * velocity;
    }
}

void NoteVoice::makeBlock() {
    const Instrument& in = in_;
    const int start = blockStart_ + blockLength_;
    const int n = std::min(kBlock, length_ - start);
    blockStart_ = start;
    blockLength_ = n;
    float* o = block_.data();
    std::fill(block_.begin(), block_.end(), 0.0f);

    const float* sine = sineTable();
    float mult = 1.0f;
    if (movesPitch_) {
        const float t = static_cast<float>(start) / kSampleRate;
        float semis = glide_;
        // The slide runs in a straight line over the gate and then holds its full offset through
        // the release.
        if (in.slideSemis != 0.0f) semis += in.slideSemis * std::min(1.0f, static_cast<float>(start) / gate_);
        float cents = 0.0f;
        if (in.vibratoCents != 0.0f && t > in.vibratoDelay) {
            float fade = std::min(1.0f, (t - in.vibratoDelay) / 0.2f);
            cents = fade * in.vibratoCents * std::sin(6.2831853f * in.vibratoHz * t);
        }
        mult = std::exp2(semis / 12.0f + cents / 1200.0f);
        glide_ *= glideCoef_;
    }
    for (int v = 0; v < voices_; ++v) {
        const float f = hz_ * mult * detune_[v];
        const uint32_t step = phaseStep(f);
        const float dt = f / kSampleRate;
        uint32_t p = phase_[v];
        switch (in.wave) {
            case Wave::Sine:
                for (int i = 0; i < n; ++i, p += step) o[i] += sineAt(sine, p);
                break;
            case Wave::Triangle:
                for (int i = 0; i < n; ++i, p += step) o[i] += triangleAt(p);
                break;
            case Wave::Saw:
                for (int i = 0; i < n; ++i, p += step) o[i] += sawAt(p, dt);
                break;
            case Wave::Pulse:
                for (int i = 0; i < n; ++i, p += step) o[i] += pulseAt(p, dt, in.pulseWidth);
                break;
            case Wave::Fm: {
                const uint32_t mstep = phaseStep(f * in.fmRatio);
                const float index = in.fmIndexSustain + fmExtra_;
                uint32_t mp = modPhase_[v];
                for (int i = 0; i < n; ++i, p += step, mp += mstep)
                    o[i] += sineAt(sine, p + radiansToPhase(index * sineAt(sine, mp)));
                modPhase_[v] = mp;
                break;
            }
        }
        phase_[v] = p;
    }
    // The sub sine follows glide, slide and vibrato an octave down, but not the unison detune.
    if (in.sub > 0.0f) {
        const uint32_t step = phaseStep(hz_ * mult * 0.5f);
        for (int i = 0; i < n; ++i, subPhase_ += step) o[i] += in.sub * sineAt(sine, subPhase_);
    }
    fmExtra_ *= fmCoef_;

    if (in.cutoff > 0.0f) {
        filter_.set(in.cutoff * keyScale_ + envHz_, in.resonance);
        envHz_ *= envCoef_;
        for (int i = 0; i < n; ++i) o[i] = filter_.low(o[i]) * env_.next() * gain_;
    } else {
        for (int i = 0; i < n; ++i) o[i] *= env_.next() * gain_;
    }
}

// A call may end in the middle of a block; the rest waits in block_, so the samples do not depend
// on how the note is split into calls. Asking past the end writes just what is left.
void NoteVoice::render(float* out, int count) {
    count = std::min(count, length_ - position_);
    while (count > 0) {
        if (position_ == blockStart_ + blockLength_) makeBlock();
        const int at = position_ - blockStart_;
        const int n = std::min(count, blockLength_ - at);
        std::copy(block_.data() + at, block_.data() + at + n, out);
        out += n;
        position_ += n;
        count -= n;
    }
}

}  // namespace content::audio
