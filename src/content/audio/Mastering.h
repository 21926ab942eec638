#pragma once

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

// Brings the sound to its target loudness, then rounds peaks off with a memoryless soft knee that
// never reaches the ceiling. Memoryless, so a loop stays seamless.
void master(std::vector<float>& samples, int channels, const MasterTarget& target);

// Fades the last `frames` frames to silence (one-shot sounds that were cut).
void fadeOut(std::vector<float>& samples, int channels, int frames);

platform::SoundData toSoundData(const std::vector<float>& samples, int channels);

}  // namespace content::audio
