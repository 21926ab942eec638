#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content/audio/MusicLoops.h"
#include "content/audio/MusicStream.h"

namespace {

using content::audio::MusicLoop;
using content::audio::musicLoops;

// Reads `frames` frames in uneven pieces, as a ring being topped up asks for them.
std::vector<int16_t> readFrames(platform::SoundStream& stream, int frames) {
    static const int kPieces[] = {1, 4095, 4096, 4097, 333, 12000, 7};
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    int at = 0;
    for (int i = 0; at < frames; ++i) {
        const int n = std::min(kPieces[i % 7], frames - at);
        stream.read(out.data() + static_cast<size_t>(at) * 2, n);
        at += n;
    }
    return out;
}

// Samples of the stream that differ from the whole loop, read on past the end of a lap.
int differences(const std::vector<int16_t>& streamed, const std::vector<int16_t>& whole) {
    int bad = 0;
    for (size_t i = 0; i < streamed.size(); ++i) bad += streamed[i] != whole[i % whole.size()] ? 1 : 0;
    return bad;
}

// Every loop streamed is the loop made whole, sample for sample: over the lap, across its end
// (the tails laid over the start) and after a restart; the second opening takes the gain measured
// by the first.
TEST(Music_Stream, EveryLoopStreamsTheSamplesOfTheWholeLoop) {
    for (const MusicLoop& loop : musicLoops()) {
        SCOPED_TRACE(loop.path);
        const platform::SoundData whole = loop.render();
        std::unique_ptr<platform::SoundStream> stream = loop.stream();
        ASSERT_NE(stream, nullptr);
        ASSERT_EQ(stream->channels(), 2);
        ASSERT_EQ(stream->sampleRate(), whole.sampleRate);
        ASSERT_EQ(static_cast<size_t>(stream->frames()) * 2, whole.samples.size());
        const int lap = stream->frames();
        EXPECT_EQ(differences(readFrames(*stream, lap + lap / 4), whole.samples), 0);

        auto* music = dynamic_cast<content::audio::MusicStream*>(stream.get());
        ASSERT_NE(music, nullptr);
        // Only the notes sounding in the block last made are held, the long ones a block at a time.
        EXPECT_LT(music->voicesHeld(), 60);
        EXPECT_LT(music->bytesHeld(), 2u << 20);

        stream->restart();
        EXPECT_EQ(differences(readFrames(*stream, 20000), whole.samples), 0) << "after a restart";
        std::unique_ptr<platform::SoundStream> again = loop.stream();
        EXPECT_EQ(differences(readFrames(*again, 20000), whole.samples), 0) << "opened again";
    }
}

}  // namespace
