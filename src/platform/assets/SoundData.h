/*
 * Holds one clip as plain samples and derives its length: 88200 samples in 2 channels at 44100 Hz
 * last 1.0 second.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Interleaved signed 16-bit PCM.
struct SoundData {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<int16_t> samples;

    double seconds() const {
        return channels > 0 && sampleRate > 0 ? static_cast<double>(samples.size()) / channels / sampleRate
                                              : 0.0;
    }
};

}  // namespace platform
