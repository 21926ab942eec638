#include "content/audio/Mix.h"

#include <algorithm>
#include <cmath>

namespace content::audio {

Mix::Mix(int channels, int frames, bool loop)
    : channels_(channels == 1 ? 1 : 2),
      frames_(std::max(frames, 1)),
      loop_(loop),
      samples_(static_cast<size_t>(frames_) * channels_, 0.0f) {}

int Mix::wrap(int frame) const {
    frame %= frames_;
    return frame < 0 ? frame + frames_ : frame;
}

void Mix::add(const std::vector<float>& mono, int start, float gain, float pan,
              const std::vector<float>* curve) {
    if (curve && static_cast<int>(curve->size()) < frames_) curve = nullptr;
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    const float gl = gain * std::cos(angle) * 1.41421356f;
    const float gr = gain * std::sin(angle) * 1.41421356f;
    const int n = static_cast<int>(mono.size());
    int i = 0;
    while (i < n) {
        int f = start + i;
        if (!loop_ && f < 0) {
            i = -start;
            continue;
        }
        if (f >= frames_ && !loop_) break;
        f = wrap(f);
        // Copy the run that fits before the end of the bus in one go.
        const int run = std::min(n - i, frames_ - f);
        if (curve) {
            const float* g = curve->data() + f;
            if (channels_ == 1) {
                float* o = samples_.data() + f;
                for (int k = 0; k < run; ++k) o[k] += gain * mono[i + k] * g[k];
            } else {
                float* o = samples_.data() + static_cast<size_t>(f) * 2;
                for (int k = 0; k < run; ++k) {
                    o[2 * k] += gl * mono[i + k] * g[k];
                    o[2 * k + 1] += gr * mono[i + k] * g[k];
                }
            }
        } else if (channels_ == 1) {
            float* o = samples_.data() + f;
            for (int k = 0; k < run; ++k) o[k] += gain * mono[i + k];
        } else {
            float* o = samples_.data() + static_cast<size_t>(f) * 2;
            for (int k = 0; k < run; ++k) {
                o[2 * k] += gl * mono[i + k];
                o[2 * k + 1] += gr * mono[i + k];
            }
        }
        i += run;
    }
}

void Mix::add(const Mix& other, float gain) {
    const int frames = std::min(frames_, other.frames_);
    if (channels_ == other.channels_) {
        const size_t n = static_cast<size_t>(frames) * channels_;
        for (size_t i = 0; i < n; ++i) samples_[i] += gain * other.samples_[i];
        return;
    }
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels_; ++c) {
            const int oc = std::min(c, other.channels_ - 1);
            samples_[static_cast<size_t>(f) * channels_ + c] +=
                gain * other.samples_[static_cast<size_t>(f) * other.channels_ + oc];
        }
    }
}

void Mix::multiply(const std::vector<float>& curve) {
    const int frames = std::min(frames_, static_cast<int>(curve.size()));
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels_; ++c) samples_[static_cast<size_t>(f) * channels_ + c] *= curve[f];
}

}  // namespace content::audio
