#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/assets/SoundData.h"

namespace platform {

// Converts a clip to the device's interleaved stereo int16 format at a given pitch. A pitch p
// plays the clip p times faster (and higher), so the result lasts duration / p.
class AudioResampler {
public:
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.0f;
    // Pitches are cached in steps of 1/kPitchSteps; repeated sounds step their pitch by 0.02.
    static constexpr int kPitchSteps = 100;

    static int quantizePitch(float pitch);
    static float pitchOf(int quantized) { return static_cast<float>(quantized) / kPitchSteps; }

    // Replaces `out` with the converted stereo frames. Linear interpolation: these are short
    // synthesized effects and loops, and the cost is paid once per (clip, pitch).
    static void convert(const SoundData& in, float pitch, int outRate, std::vector<int16_t>& out);
    // Stereo frames that convert() makes, without converting.
    static size_t convertedFrames(const SoundData& in, float pitch, int outRate);
};

}  // namespace platform
