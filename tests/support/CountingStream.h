#pragma once

#include <cstdint>

#include "platform/assets/SoundStream.h"

namespace test_support {

// A lap of frames numbered 1.., the left sample the number and the right its negative: where a
// frame came from is plain in the output.
class CountingStream : public platform::SoundStream {
public:
    explicit CountingStream(int lapFrames) : lap_(lapFrames) {}
    int sampleRate() const override { return 44100; }
    int channels() const override { return 2; }
    int frames() const override { return lap_; }
    void read(int16_t* out, int count) override {
        for (int i = 0; i < count; ++i) {
            out[2 * i] = static_cast<int16_t>(at_ + 1);
            out[2 * i + 1] = static_cast<int16_t>(-(at_ + 1));
            at_ = (at_ + 1) % lap_;
        }
    }
    void restart() override { at_ = 0; }

private:
    int lap_;
    int at_ = 0;
};

}  // namespace test_support
