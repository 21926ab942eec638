#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace content::audio {

// A float mix bus, mono or interleaved stereo. A looping bus wraps whatever runs past its end back
// to its start (note releases, echoes, reverb tails), which is what makes a music loop seamless.
class Mix {
public:
    Mix(int channels, int frames, bool loop);
    // A send bus that keeps what is added to it, the sounds by reference (they must outlive the
    // bus), and makes its samples a block at a time as addThrough reads it: the bus itself
    // never holds its length in samples. Its samples() stay empty.
    static Mix deferred(int channels, int frames, bool loop);

    int channels() const { return channels_; }
    int frames() const { return frames_; }
    bool loops() const { return loop_; }
    bool isDeferred() const { return deferred_; }
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    // Adds a mono signal from frame `start` (may be negative on a loop); pan -1 left .. 1 right,
    // equal power, ignored on a mono bus. A `curve` of `frames()` gains multiplies it frame by
    // frame of the bus (a ducked voice); on a deferred bus the curve is handed to render instead.
    // A deferred bus may be given a sound not made yet: `length` is what it will hold, and it
    // must be made before a block it reaches is rendered.
    void add(const std::vector<float>& mono, int start, float gain, float pan = 0.0f,
             const std::vector<float>* curve = nullptr, int length = -1);
    void add(const Mix& other, float gain);
    // Multiplies frame by frame with a mono gain curve of `frames()` values.
    void multiply(const std::vector<float>& curve);

    // Runs `send` through `effect` (tick(inL, inR, outL, outR)) and adds the result, letting the
    // effect ring on for `tailFrames` more; on a loop that tail lands at the start.
    template <class Effect>
    void addThrough(Effect& effect, const Mix& send, int tailFrames, float gain);

    // Where a deferred bus finds the samples [from, from + count) of its sound number `sound`
    // when the sound was added before it was made; null: in the sound's own vector.
    using SampleSource = std::function<const float*(size_t sound, int from, int count)>;

    // Frames [from, from + count) of a deferred bus, interleaved, into `out`: the same values a
    // bus of samples would hold there. `curveBlock`, when given, holds the curve's gains of those
    // frames for the sounds added with a curve.
    void render(int from, int count, std::vector<float>& out, const float* curveBlock = nullptr,
                const SampleSource* source = nullptr) const;

    struct Sound {
        const std::vector<float>* sound;
        int length;
        int start;
        float gain, left, right;
        const std::vector<float>* curve;
    };
    // A deferred bus's sounds, in the order they came.
    const std::vector<Sound>& sounds() const { return added_; }

private:
    static constexpr int kBlockFrames = 4096;

    int wrap(int frame) const;

    int channels_;
    int frames_;
    bool loop_;
    bool deferred_ = false;
    std::vector<float> samples_;
    std::vector<Sound> added_;
};

template <class Effect>
void Mix::addThrough(Effect& effect, const Mix& send, int tailFrames, float gain) {
    const int total = send.frames() + tailFrames;
    const int sc = send.channels();
    std::vector<float> block;
    const float* in = send.samples().data();
    for (int i = 0; i < total; ++i) {
        float l = 0.0f, r = 0.0f;
        if (i < send.frames()) {
            std::size_t at = static_cast<std::size_t>(i);
            if (send.deferred_) {
                if (i % kBlockFrames == 0) {
                    send.render(i, std::min(kBlockFrames, send.frames() - i), block);
                    in = block.data();
                }
                at = static_cast<std::size_t>(i % kBlockFrames);
            }
            l = in[at * sc];
            r = sc > 1 ? in[at * sc + 1] : l;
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
