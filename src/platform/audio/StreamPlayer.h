#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/SoundStream.h"

namespace platform {

// A stream played from a ring of a few seconds: the mixer's worker makes the frames ahead (fill),
// the audio thread takes them as it mixes (pull). One writer, one reader, no lock. A one-shot
// ends after one lap; a loop goes on.
class StreamPlayer {
public:
    StreamPlayer(std::unique_ptr<SoundStream> stream, int ringFrames);

    int channels() const { return channels_; }
    int lapFrames() const { return lapFrames_; }
    double lapSeconds() const { return stream_->seconds(); }

    // Worker: makes frames until the ring is full. A full ring lets the worker spend seconds on
    // another job (opening the next section) while this one plays.
    void fill();
    // Worker, while nothing pulls: back to the start, the ring refilled.
    void rewind();
    // Before the audio thread starts pulling.
    void setLoop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }

    // Audio thread: the next `frames` frames, interleaved; silence where the ring ran dry or a
    // one-shot has ended.
    void pull(int16_t* out, int frames);

    // Frames handed to the audio thread since the start.
    int64_t played() const { return played_.load(std::memory_order_acquire); }
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Nothing taken since the start (or the last rewind).
    bool fresh() const { return played() == 0 && !finished(); }
    int64_t underruns() const { return underruns_.load(std::memory_order_relaxed); }

private:
    std::unique_ptr<SoundStream> stream_;
    int channels_;
    int lapFrames_;
    std::vector<int16_t> ring_;
    int64_t capacity_;                 // frames
    std::atomic<int64_t> written_{0};  // frames, only grows (until a rewind)
    std::atomic<int64_t> read_{0};
    std::atomic<int64_t> played_{0};
    std::atomic<int64_t> underruns_{0};
    std::atomic<bool> finished_{false};
    std::atomic<bool> loop_{true};
};

}  // namespace platform
