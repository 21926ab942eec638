#pragma once

#include <cstddef>
#include <vector>

namespace content::audio {

// A float mix bus, mono or interleaved stereo. A looping bus wraps whatever runs past its end back
// to its start (note releases, echoes, reverb tails), which is what makes a music loop seamless.
class Mix {
public:
    Mix(int channels, int frames, bool loop);

    int channels() const { return channels_; }
    int frames() const { return frames_; }
    bool loops() const { return loop_; }
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    // Adds a mono signal from frame `start` (may be negative on a loop); pan -1 left .. 1 right,
    // equal power, ignored on a mono bus. A `curve` of `frames()` gains multiplies it frame by
    // frame of the bus (a ducked voice).
    void add(const std::vector<float>& mono, int start, float gain, float pan = 0.0f,
             const std::vector<float>* curve = nullptr);
    void add(const Mix& other, float gain);
    // Multiplies frame by frame with a mono gain curve of `frames()` values.
    void multiply(const std::vector<float>& curve);

    // Runs `send` through `effect` (tick(inL, inR, outL, outR)) and adds the result, letting the
    // effect ring on for `tailFrames` more; on a loop that tail lands at the start.
    template <class Effect>
    void addThrough(Effect& effect, const Mix& send, int tailFrames, float gain);

private:
    int wrap(int frame) const;

    int channels_;
    int frames_;
    bool loop_;
    std::vector<float> samples_;
};

template <class Effect>
void Mix::addThrough(Effect& effect, const Mix& send, int tailFrames, float gain) {
    const int total = send.frames() + tailFrames;
    const int sc = send.channels();
    const std::vector<float>& in = send.samples();
    for (int i = 0; i < total; ++i) {
        float l = 0.0f, r = 0.0f;
        if (i < send.frames()) {
            l = in[static_cast<std::size_t>(i) * sc];
            r = sc > 1 ? in[static_cast<std::size_t>(i) * sc + 1] : l;
        }
        float ol, orr;
        effect.tick(l, r, ol, orr);
        int f = i;
        if (f >= frames_) {
            if (!loop_) break;
            f = wrap(f);
        }
        if (channels_ == 1) {
            samples_[static_cast<std::size_t>(f)] += gain * 0.5f * (ol + orr);
        } else {
            samples_[static_cast<std::size_t>(f) * 2] += gain * ol;
            samples_[static_cast<std::size_t>(f) * 2 + 1] += gain * orr;
        }
    }
}

}  // namespace content::audio
