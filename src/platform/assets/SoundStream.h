#pragma once

#include <cstdint>

namespace platform {

// Music made as it plays: a loop of frames() frames, read in order, lap after lap. Made on one
// thread at a time (the mixer's worker).
class SoundStream {
public:
    virtual ~SoundStream() = default;

    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    // Frames of one lap.
    virtual int frames() const = 0;
    // The next `count` frames, interleaved; after the last frame of a lap comes the first again.
    virtual void read(int16_t* out, int count) = 0;
    // Back to the first frame.
    virtual void restart() = 0;

    double seconds() const { return sampleRate() > 0 ? static_cast<double>(frames()) / sampleRate() : 0.0; }
};

}  // namespace platform
