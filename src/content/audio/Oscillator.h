#pragma once

#include <cstdint>

namespace content::audio {

inline constexpr int kSampleRate = 44100;
inline constexpr float kPi = 3.14159265358979f;

// Phase is a 32-bit fraction of a cycle so it wraps for free and stays exact over long loops.
inline constexpr double kPhasePerCycle = 4294967296.0;
inline constexpr int kSineBits = 11;
inline constexpr int kSineSize = 1 << kSineBits;

// Sine table of kSineSize + 1 entries (the last repeats the first for interpolation).
const float* sineTable();

inline uint32_t phaseStep(float hz) {
    double step = static_cast<double>(hz) / kSampleRate * kPhasePerCycle;
    if (step < 0) step = 0;
    if (step >= kPhasePerCycle / 2) step = kPhasePerCycle / 2 - 1;
    return static_cast<uint32_t>(step);
}

inline float sineAt(const float* table, uint32_t phase) {
    uint32_t index = phase >> (32 - kSineBits);
    float frac =
        static_cast<float>(phase & ((1u << (32 - kSineBits)) - 1)) * (1.0f / (1u << (32 - kSineBits)));
    float a = table[index];
    return a + (table[index + 1] - a) * frac;
}

// Phase offset in radians as a phase increment, for FM.
inline uint32_t radiansToPhase(float radians) {
    return static_cast<uint32_t>(
        static_cast<int64_t>(radians * static_cast<float>(kPhasePerCycle / 6.283185307179586)));
}

// Polynomial band-limited step: removes most aliasing of saw and square edges at a cost of a few
// multiplies. t is the phase in [0, 1), dt the phase step.
inline float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

inline float phaseToUnit(uint32_t phase) {
    return static_cast<float>(phase >> 8) * (1.0f / 16777216.0f);
}

inline float sawAt(uint32_t phase, float dt) {
    float t = phaseToUnit(phase);
    return 2.0f * t - 1.0f - polyBlep(t, dt);
}

// Pulse of the given duty cycle (0.5 = square).
inline float pulseAt(uint32_t phase, float dt, float duty) {
    float t = phaseToUnit(phase);
    float v = t < duty ? 1.0f : -1.0f;
    v += polyBlep(t, dt);
    float t2 = t + (1.0f - duty);
    if (t2 >= 1.0f) t2 -= 1.0f;
    v -= polyBlep(t2, dt);
    // A narrow pulse sits off centre; without this it would carry DC into the mix.
    return v - (2.0f * duty - 1.0f);
}

// Harmonics fall off as 1/n^2, so the naive form aliases little.
inline float triangleAt(uint32_t phase) {
    float t = phaseToUnit(phase);
    return t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t;
}

// Equal temperament, A4 = 69 = 440 Hz.
float midiToHz(float midi);

}  // namespace content::audio
