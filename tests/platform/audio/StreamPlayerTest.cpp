#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/StreamPlayer.h"
#include "support/CountingStream.h"

using platform::StreamPlayer;
using test_support::CountingStream;

namespace {

// The frame numbers the left channel carries.
std::vector<int> numbers(const std::vector<int16_t>& pcm) {
    std::vector<int> out;
    for (size_t i = 0; i < pcm.size(); i += 2) {
        EXPECT_EQ(pcm[i + 1], -pcm[i]);
        out.push_back(pcm[i]);
    }
    return out;
}

std::vector<int16_t> pull(StreamPlayer& player, int frames) {
    std::vector<int16_t> pcm(static_cast<size_t>(frames) * 2, 7);
    player.pull(pcm.data(), frames);
    return pcm;
}

// A lap of 1000 frames through a ring of 1024, taken in pieces that straddle both ends.
TEST(Audio_StreamPlayer, LoopsThroughTheRingInOrder) {
    StreamPlayer player(std::make_unique<CountingStream>(1000), 1024);
    std::vector<int> heard;
    for (int i = 0; i < 10; ++i) {
        player.fill();
        for (int n : numbers(pull(player, 300 + i))) heard.push_back(n);
    }
    ASSERT_EQ(heard.size(), 3045u);
    for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], static_cast<int>(i % 1000) + 1) << i;
    EXPECT_EQ(player.played(), 3045);
    EXPECT_EQ(player.underruns(), 0);
    EXPECT_FALSE(player.finished());
}

// A ring run dry plays silence and goes on where it stopped; a one-shot ends after its lap and
// a rewind starts it again.
TEST(Audio_StreamPlayer, RunsDryInSilenceAndAOneShotEndsAfterItsLap) {
    StreamPlayer player(std::make_unique<CountingStream>(1500), 1024);
    player.fill();
    std::vector<int> first = numbers(pull(player, 1100));
    EXPECT_EQ(first[1023], 1024);
    EXPECT_EQ(first[1024], 0);
    EXPECT_EQ(player.underruns(), 1);
    player.fill();
    EXPECT_EQ(numbers(pull(player, 1))[0], 1025);

    player.setLoop(false);
    player.fill();
    std::vector<int> rest = numbers(pull(player, 600));
    EXPECT_EQ(rest[474], 1500);
    EXPECT_EQ(rest[475], 0);
    EXPECT_TRUE(player.finished());
    player.fill();
    EXPECT_EQ(numbers(pull(player, 10)), std::vector<int>(10, 0));

    player.rewind();
    EXPECT_TRUE(player.fresh());
    EXPECT_EQ(numbers(pull(player, 3)), (std::vector<int>{1, 2, 3}));
}

}  // namespace
