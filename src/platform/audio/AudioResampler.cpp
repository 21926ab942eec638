#include "platform/audio/AudioResampler.h"

#include <algorithm>
#include <cmath>

namespace platform {

int AudioResampler::quantizePitch(float pitch) {
    if (!std::isfinite(pitch)) pitch = 1.0f;
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    return static_cast<int>(std::lround(pitch * kPitchSteps));
}

size_t AudioResampler::convertedFrames(const SoundData& in, float pitch, int outRate) {
    if (in.channels <= 0 || in.sampleRate <= 0 || outRate <= 0) return 0;
    const size_t inFrames = in.samples.size() / static_cast<size_t>(in.channels);
    if (inFrames == 0) return 0;
    pitch = pitchOf(quantizePitch(pitch));
    const double step = static_cast<double>(in.sampleRate) * pitch / outRate;
    return static_cast<size_t>(std::floor(static_cast<double>(inFrames) / step));
}

void AudioResampler::convert(const SoundData& in, float pitch, int outRate, std::vector<int16_t>& out) {
    out.clear();
    pitch = pitchOf(quantizePitch(pitch));
    const size_t frames = convertedFrames(in, pitch, outRate);
    if (frames == 0) return;
    const int ch = in.channels;
    const size_t inFrames = in.samples.size() / static_cast<size_t>(ch);
    const int16_t* src = in.samples.data();
    // Mono goes to both sides; more than two channels keep the first two.
    const int right = ch > 1 ? 1 : 0;
    out.resize(frames * 2);
    const double step = static_cast<double>(in.sampleRate) * pitch / outRate;
    if (in.sampleRate == outRate && pitch == 1.0f) {
        for (size_t f = 0; f < frames; ++f) {
            out[2 * f] = src[f * ch];
            out[2 * f + 1] = src[f * ch + right];
        }
        return;
    }
    for (size_t f = 0; f < frames; ++f) {
        const double pos = static_cast<double>(f) * step;
        const size_t i = static_cast<size_t>(pos);
        const size_t j = std::min(i + 1, inFrames - 1);
        const float t = static_cast<float>(pos - static_cast<double>(i));
        const float l = src[i * ch] + (src[j * ch] - src[i * ch]) * t;
        const float r = src[i * ch + right] + (src[j * ch + right] - src[i * ch + right]) * t;
        out[2 * f] = static_cast<int16_t>(std::lround(l));
        out[2 * f + 1] = static_cast<int16_t>(std::lround(r));
    }
}

}  // namespace platform
