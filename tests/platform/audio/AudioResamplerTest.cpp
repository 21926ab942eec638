#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioResampler.h"

using namespace platform;

TEST(Audio_Resampler, ConvertsRateChannelsAndPitchToDeviceFrames) {
    SoundData ramp;  // mono 0, 100, 200, ... at 22.05 kHz
    ramp.sampleRate = 22050;
    ramp.channels = 1;
    for (int i = 0; i < 100; ++i) ramp.samples.push_back(static_cast<int16_t>(i * 100));
    std::vector<int16_t> out;

    // Twice the rate: every source frame, then the midpoint; mono on both sides.
    AudioResampler::convert(ramp, 1.0f, 44100, out);
    ASSERT_EQ(out.size(), 200u * 2);
    EXPECT_EQ((std::vector<int16_t>(out.begin(), out.begin() + 6)),
              (std::vector<int16_t>{0, 0, 50, 50, 100, 100}));

    // Pitch 2 at twice the rate is the source frame by frame: half as long as at pitch 1.
    AudioResampler::convert(ramp, 2.0f, 44100, out);
    ASSERT_EQ(out.size(), 100u * 2);
    EXPECT_EQ(out[2 * 37], 3700);

    SoundData stereo;  // left ramps, right stays -5
    stereo.sampleRate = 44100;
    stereo.channels = 2;
    for (int i = 0; i < 10; ++i)
        stereo.samples.insert(stereo.samples.end(), {static_cast<int16_t>(i * 10), -5});
    AudioResampler::convert(stereo, 1.0f, 44100, out);
    EXPECT_EQ(out, stereo.samples);

    // Absurd pitches are held to the supported range; nothing to convert gives nothing.
    EXPECT_EQ(AudioResampler::quantizePitch(0.0f), AudioResampler::quantizePitch(AudioResampler::kMinPitch));
    EXPECT_EQ(AudioResampler::quantizePitch(1e9f), AudioResampler::quantizePitch(AudioResampler::kMaxPitch));
    EXPECT_EQ(AudioResampler::quantizePitch(NAN), 100);
    EXPECT_EQ(AudioResampler::quantizePitch(1.02f), 102);
    SoundData broken;
    broken.channels = 0;
    broken.samples = {1, 2, 3};
    AudioResampler::convert(broken, 1.0f, 44100, out);
    EXPECT_TRUE(out.empty());
}
