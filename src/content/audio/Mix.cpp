/*
 * Accumulates mono sounds into a mono or stereo bus, either at once or on request. An ordinary bus
 * sums each sound into samples_ as add() is called; a deferred one only records it in added_, and
 * render() later works out a range of frames from that list. Both paths keep the same order of
 * products and sums, because floats combined in another order can differ in their last bits. A
 * looping bus folds frames past its end back to the start, while a one-shot bus cuts them off.
 */
#include "content/audio/Mix.h"

#include <algorithm>
#include <cmath>

namespace content::audio {

Mix::Mix(int channels, int frames, bool loop)
    : channels_(channels == 1 ? 1 : 2),
      frames_(std::max(frames, 1)),
      loop_(loop),
      samples_(static_cast<size_t>(frames_) * channels_, 0.0f) {}

Mix Mix::deferred(int channels, int frames, bool loop) {
    // Built with a single frame and given its real length afterwards, so the full sample buffer is
    // never allocated.
    Mix m(channels, 1, loop);
    m.frames_ = std::max(frames, 1);
    m.samples_.clear();
    m.deferred_ = true;
    return m;
}

int Mix::wrap(int frame) const {
    // The remainder keeps the sign of frame in C++: with 10 frames, -3 stays -3 and needs the 10
    // added to become 7.
    frame %= frames_;
    return frame < 0 ? frame + frames_ : frame;
}

void Mix::add(const std::vector<float>& mono, int start, float gain, float pan,
              const std::vector<float>* curve, int length) {
    // A curve shorter than the bus would be read past its end, so the sound is added without it. A
    // deferred bus keeps the curve whatever its size, since render() may get the gains from
    // curveBlock.
    if (curve && !deferred_ && static_cast<int>(curve->size()) < frames_) curve = nullptr;
    // Maps pan to 0..pi/2. In the centre both sides get 0.707 * 1.414 = 1, so a centred voice
    // keeps its gain; hard left gives about 1.414 and 0.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    const float gl = gain * std::cos(angle) * 1.41421356f;
    const float gr = gain * std::sin(angle) * 1.41421356f;
    if (deferred_) {
        added_.push_back(
            {&mono, length < 0 ? static_cast<int>(mono.size()) : length, start, gain, gl, gr, curve});
        return;
    }
    const int n = static_cast<int>(mono.size());
    int i = 0;
    while (i < n) {
        int f = start + i;
        // Skips the part before frame 0: with start = -5, i jumps to 5. If the whole sound lies
        // before it, the loop ends.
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

// Adds frame for frame from the start, without wrapping; frames past the shorter bus are ignored.
// It reads other.samples_, so neither bus may be deferred. A mono source feeds both sides of a
// stereo bus.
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

void Mix::render(int from, int count, std::vector<float>& out, const float* curveBlock,
                 const SampleSource* source) const {
    out.assign(static_cast<size_t>(count) * channels_, 0.0f);
    const int to = from + count;
    for (size_t index = 0; index < added_.size(); ++index) {
        const Sound& a = added_[index];
        const std::vector<float>& mono = *a.sound;
        const int n = a.length;
        // Samples i0.. of the sound onto frames f0.. of the block, with the same products add()
        // forms, so the samples come out the same.
        auto put = [&](int i0, int f0, int len) {
            // A source returns a pointer to sample i0 itself, so it gets no offset, unlike the
            // sound's own vector.
            const float* m = source ? (*source)(index, i0, len) : nullptr;
            if (!m) m = mono.data() + i0;
            float* o = out.data() + static_cast<size_t>(f0 - from) * channels_;
            // curveBlock starts at frame from, the full curve at frame 0, hence the two offsets.
            // One block serves all the curved sounds, so they must share a curve.
            const float* g = !a.curve     ? nullptr
                             : curveBlock ? curveBlock + (f0 - from)
                                          : a.curve->data() + f0;
            if (channels_ == 1) {
                if (g) {
                    for (int k = 0; k < len; ++k) o[k] += a.gain * m[k] * g[k];
                } else {
                    for (int k = 0; k < len; ++k) o[k] += a.gain * m[k];
                }
            } else if (g) {
                for (int k = 0; k < len; ++k) {
                    o[2 * k] += a.left * m[k] * g[k];
                    o[2 * k + 1] += a.right * m[k] * g[k];
                }
            } else {
                for (int k = 0; k < len; ++k) {
                    o[2 * k] += a.left * m[k];
                    o[2 * k + 1] += a.right * m[k];
                }
            }
        };
        if (loop_) {
            // Sample i lands on frame base + i, wrapped: each lap that reaches the block, in order,
            // as add() writes them.
            const int base = wrap(a.start);
            // Example: 100 frames, base 90, a 30-sample sound and block 0..20. Offset 0 gives no
            // overlap; offset 100 gives lo = 100 and hi = 120, so samples 10..29 land on frames
            // 0..19.
            for (int offset = 0; from + offset < base + n; offset += frames_) {
                const int lo = std::max(from + offset, base), hi = std::min(to + offset, base + n);
                if (lo < hi) put(lo - base, lo - offset, hi - lo);
            }
        } else {
            const int lo = std::max({from, a.start, 0}), hi = std::min({to, a.start + n, frames_});
            if (lo < hi) put(lo - a.start, lo, hi - lo);
        }
    }
}

}  // namespace content::audio
