/*
 * Turns a clip of some rate and channel count into stereo frames at the device's rate. Both the
 * frame count and the conversion snap the pitch to the same steps first, so they agree on the
 * length and one cached result serves nearby pitches.
 */
#include "platform/audio/AudioResampler.h"

#include <algorithm>
#include <cmath>

namespace platform {

int AudioResampler::quantizePitch(float pitch) {
    // NaN would pass through the clamp, so it plays at normal pitch; infinity becomes 1.0 too, not
    // kMaxPitch.
    if (!std::isfinite(pitch)) pitch = 1.0f;
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    return static_cast<int>(std::lround(pitch * kPitchSteps));
}

size_t AudioResampler::convertedFrames(const SoundData& in, float pitch, int outRate) {
    if (in.channels <= 0 || in.sampleRate <= 0 || outRate <= 0) return 0;
    const size_t inFrames = in.samples.size() / static_cast<size_t>(in.channels);
    if (inFrames == 0) return 0;
    pitch = pitchOf(quantizePitch(pitch));
    // Input frames consumed per output frame: 22050 Hz at pitch 1 for a 44100 Hz device gives 0.5,
    // so 100 frames become 200.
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
    // Nothing to interpolate, so the samples are copied exactly.
    if (in.sampleRate == outRate && pitch == 1.0f) {
        for (size_t f = 0; f < frames; ++f) {
            out[2 * f] = src[f * ch];
            out[2 * f + 1] = src[f * ch + right];
        }
        return;
    }
    // Position in 32.32 fixed point: exact enough for minutes of audio and cheap per frame.
    const uint64_t stepFixed = static_cast<uint64_t>(std::llround(step * 4294967296.0));
    uint64_t pos = 0;
    const size_t last = inFrames - 1;
    for (size_t f = 0; f < frames; ++f, pos += stepFixed) {
        const size_t i = std::min(static_cast<size_t>(pos >> 32), last);  // rounding of the step
        // The last frame has no successor and is blended with itself, which keeps the reads inside
        // the input.
        const size_t j = i < last ? i + 1 : last;
        const float t = static_cast<float>(pos & 0xffffffffu) * (1.0f / 4294967296.0f);
        const float l = src[i * ch] + (src[j * ch] - src[i * ch]) * t;
        const float r = src[i * ch + right] + (src[j * ch + right] - src[i * ch + right]) * t;
        // Between two int16 samples, so always in range.
        out[2 * f] = static_cast<int16_t>(l + (l >= 0.0f ? 0.5f : -0.5f));
        out[2 * f + 1] = static_cast<int16_t>(r + (r >= 0.0f ? 0.5f : -0.5f));
    }
}

}  // namespace platform
