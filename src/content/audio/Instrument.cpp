#include "content/audio/Instrument.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/audio/Adsr.h"
#include "content/audio/Oscillator.h"
#include "content/audio/Svf.h"

namespace content::audio {

namespace {

// Pitch and filter move slowly next to the audio rate, so they are updated once per block.
constexpr int kBlock = 16;

}  // namespace

void renderNote(const Instrument& in, float hz, int gateSamples, float velocity, std::vector<float>& out,
                int maxSamples) {
    gateSamples = std::max(gateSamples, 1);
    Adsr env(in.attack, in.decay, in.sustain, in.release, gateSamples);
    const int length = std::max(1, std::min(env.length(), maxSamples));
    out.assign(static_cast<size_t>(length), 0.0f);

    const float* sine = sineTable();
    const int voices = std::clamp(in.unison, 1, 4);
    std::array<uint32_t, 4> phase{};
    std::array<uint32_t, 4> modPhase{};
    std::array<float, 4> detune{};
    for (int v = 0; v < voices; ++v) {
        float spread = voices == 1 ? 0.0f : (2.0f * v / (voices - 1) - 1.0f);
        detune[v] = std::exp2(spread * in.detuneCents / 1200.0f);
        // Fixed, different start phases: no two copies cancel at the note start.
        phase[v] = static_cast<uint32_t>(v) * 0x5A3C1F00u;
    }
    const float voiceGain = 1.0f / std::sqrt(static_cast<float>(voices));
    const bool movesPitch = in.glideSemis != 0.0f || in.slideSemis != 0.0f || in.vibratoCents != 0.0f;
    const float glideCoef =
        in.glideTime > 0 ? std::exp(-static_cast<float>(kBlock) / (in.glideTime * kSampleRate)) : 0.0f;
    float glide = in.glideSemis;
    const float fmCoef =
        in.fmIndexDecay > 0 ? std::exp(-static_cast<float>(kBlock) / (in.fmIndexDecay * kSampleRate)) : 0.0f;
    float fmExtra = in.fmIndex - in.fmIndexSustain;
    uint32_t subPhase = 0;

    for (int start = 0; start < length; start += kBlock) {
        const int end = std::min(start + kBlock, length);
        float mult = 1.0f;
        if (movesPitch) {
            const float t = static_cast<float>(start) / kSampleRate;
            float semis = glide;
            if (in.slideSemis != 0.0f)
                semis += in.slideSemis * std::min(1.0f, static_cast<float>(start) / gateSamples);
            float cents = 0.0f;
            if (in.vibratoCents != 0.0f && t > in.vibratoDelay) {
                float fade = std::min(1.0f, (t - in.vibratoDelay) / 0.2f);
                cents = fade * in.vibratoCents * std::sin(6.2831853f * in.vibratoHz * t);
            }
            mult = std::exp2(semis / 12.0f + cents / 1200.0f);
            glide *= glideCoef;
        }
        for (int v = 0; v < voices; ++v) {
            const float f = hz * mult * detune[v];
            const uint32_t step = phaseStep(f);
            const float dt = f / kSampleRate;
            uint32_t p = phase[v];
            float* o = out.data();
            switch (in.wave) {
                case Wave::Sine:
                    for (int i = start; i < end; ++i, p += step) o[i] += sineAt(sine, p);
                    break;
                case Wave::Triangle:
                    for (int i = start; i < end; ++i, p += step) o[i] += triangleAt(p);
                    break;
                case Wave::Saw:
                    for (int i = start; i < end; ++i, p += step) o[i] += sawAt(p, dt);
                    break;
                case Wave::Pulse:
                    for (int i = start; i < end; ++i, p += step) o[i] += pulseAt(p, dt, in.pulseWidth);
                    break;
                case Wave::Fm: {
                    const uint32_t mstep = phaseStep(f * in.fmRatio);
                    const float index = in.fmIndexSustain + fmExtra;
                    uint32_t mp = modPhase[v];
                    for (int i = start; i < end; ++i, p += step, mp += mstep)
                        o[i] += sineAt(sine, p + radiansToPhase(index * sineAt(sine, mp)));
                    modPhase[v] = mp;
                    break;
                }
            }
            phase[v] = p;
        }
        if (in.sub > 0.0f) {
            const uint32_t step = phaseStep(hz * mult * 0.5f);
            for (int i = start; i < end; ++i, subPhase += step) out[i] += in.sub * sineAt(sine, subPhase);
        }
        fmExtra *= fmCoef;
    }

    const float gain = in.gain * velocity * voiceGain;
    if (in.cutoff > 0.0f) {
        Svf filter;
        const float keyScale = in.keyTrack != 0.0f ? std::pow(hz / 440.0f, in.keyTrack) : 1.0f;
        const float envCoef = in.filterDecay > 0
                                  ? std::exp(-static_cast<float>(kBlock) / (in.filterDecay * kSampleRate))
                                  : 0.0f;
        float envHz = in.cutoffEnv * velocity;
        for (int start = 0; start < length; start += kBlock) {
            filter.set(in.cutoff * keyScale + envHz, in.resonance);
            envHz *= envCoef;
            const int end = std::min(start + kBlock, length);
            for (int i = start; i < end; ++i) out[i] = filter.low(out[i]) * env.next() * gain;
        }
    } else {
        for (int i = 0; i < length; ++i) out[i] *= env.next() * gain;
    }
}

}  // namespace content::audio
