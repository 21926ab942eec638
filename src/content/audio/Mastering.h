#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/assets/SoundData.h"

namespace content::audio {

struct Loudness {
    float peakDb = -120.0f;          // highest absolute sample
    float rmsDb = -120.0f;           // over the whole sound
    float shortTermRmsDb = -120.0f;  // loudest 50 ms window
};

Loudness measure(const std::vector<float>& samples, int channels);
Loudness measure(const platform::SoundData& sound);

struct MasterTarget {
    float rmsDb;      // aimed-for loudness
    bool shortTerm;   // aim the loudest 50 ms (effects) instead of the whole (music)
    float ceilingDb;  // nothing goes above this
    float driveDb;    // how far peaks may be pushed into the soft knee before gain is held back
};

// Peak and whole-sound level summed as the samples come, a block at a time: the same figures
// measure() gives for all of them at once (no short-term window).
struct LevelSum {
    double peak = 0.0, sum = 0.0;
    size_t count = 0;
    void add(const float* samples, size_t n);
    Loudness loudness() const;
};

// The gain and soft knee master() applies, from the level of the whole sound.
struct MasterCurve {
    bool active = false;  // a silent sound is left as it is
    float gain = 1.0f, knee = 1.0f, room = 0.0f;
    float apply(float v) const {
        float x = v * gain;
        const float a = std::abs(x);
        if (a > knee) x = std::copysign(knee + room * std::tanh((a - knee) / room), x);
        return x;
    }
};
MasterCurve masterCurve(const Loudness& now, const MasterTarget& target);

// Brings the sound to its target loudness, then rounds peaks off with a memoryless soft knee that
// never reaches the ceiling. Memoryless, so a loop stays seamless.
void master(std::vector<float>& samples, int channels, const MasterTarget& target);

// One sample to 16 bits, clamped, as toSoundData makes it.
inline int16_t toPcm(float v) {
    return static_cast<int16_t>(std::lrint(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Fades the last `frames` frames to silence (one-shot sounds that were cut).
void fadeOut(std::vector<float>& samples, int channels, int frames);

platform::SoundData toSoundData(const std::vector<float>& samples, int channels);

}  // namespace content::audio
