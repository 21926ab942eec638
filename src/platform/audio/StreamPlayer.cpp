/*
 * Moves frames from a sound stream through a ring buffer to the audio thread. fill() advances
 * written_ and pull() advances read_; both counters keep growing, and their difference is what is
 * buffered, their remainder by the capacity the place in the ring.
 */
#include "platform/audio/StreamPlayer.h"

#include <algorithm>
#include <cstring>

namespace platform {

StreamPlayer::StreamPlayer(std::unique_ptr<SoundStream> stream, int ringFrames)
    : stream_(std::move(stream)),
      channels_(stream_->channels()),
      lapFrames_(stream_->frames()),
      ring_(static_cast<size_t>(std::max(ringFrames, 1024)) * static_cast<size_t>(channels_)),
      capacity_(std::max(ringFrames, 1024)) {}

void StreamPlayer::fill() {
    const int64_t r = read_.load(std::memory_order_acquire);
    int64_t w = written_.load(std::memory_order_relaxed);
    // A one-shot needs no frames past its lap.
    const int64_t end = loop_.load(std::memory_order_relaxed) ? INT64_MAX : lapFrames_;
    while (w - r < capacity_ && w < end) {
        const int64_t at = w % capacity_;
        // Limited by free space, the ring's end and the lap. With capacity 4096, r = 1000 and w =
        // 4000, the first pass writes 96 frames and the second 1000 from the ring's start.
        const int64_t n = std::min({capacity_ - (w - r), capacity_ - at, end - w});
        stream_->read(ring_.data() + at * channels_, static_cast<int>(n));
        w += n;
        // Release order publishes the samples before the count that lets pull() read them.
        written_.store(w, std::memory_order_release);
    }
}

void StreamPlayer::rewind() {
    stream_->restart();
    read_.store(0, std::memory_order_relaxed);
    written_.store(0, std::memory_order_relaxed);
    played_.store(0, std::memory_order_relaxed);
    finished_.store(false, std::memory_order_release);
    fill();
}

void StreamPlayer::pull(int16_t* out, int frames) {
    int64_t r = read_.load(std::memory_order_relaxed);
    const int64_t w = written_.load(std::memory_order_acquire);
    int64_t want = frames;
    if (!loop_.load(std::memory_order_relaxed)) {
        const int64_t left = std::max<int64_t>(0, lapFrames_ - played_.load(std::memory_order_relaxed));
        want = std::min(want, left);
    }
    const int64_t have = std::min(want, w - r);
    int done = 0;
    while (done < have) {
        const int64_t at = r % capacity_;
        const int64_t n = std::min<int64_t>(have - done, capacity_ - at);
        std::memcpy(out + static_cast<size_t>(done) * channels_, ring_.data() + at * channels_,
                    static_cast<size_t>(n) * channels_ * sizeof(int16_t));
        done += static_cast<int>(n);
        r += n;
    }
    // Published after the copy, so fill() cannot overwrite frames still being read.
    read_.store(r, std::memory_order_release);
    if (done < frames)
        std::memset(out + static_cast<size_t>(done) * channels_, 0,
                    static_cast<size_t>(frames - done) * channels_ * sizeof(int16_t));
    // Measured against want, so the silence after a one-shot's end is no underrun.
    if (have < want) underruns_.fetch_add(1, std::memory_order_relaxed);
    const int64_t played = played_.load(std::memory_order_relaxed) + have;
    played_.store(played, std::memory_order_release);
    if (!loop_.load(std::memory_order_relaxed) && played >= lapFrames_)
        finished_.store(true, std::memory_order_release);
}

}  // namespace platform
