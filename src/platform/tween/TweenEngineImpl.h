#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenSlot.h"

namespace platform {

// The pool and the playback of TweenEngine. Every entry point takes a handle (index + generation)
// and does nothing when it no longer names a live slot.
struct TweenEngine::Impl {
    explicit Impl(TweenEngine* owner);

    // A callback run inside an update stops the update of its root when it killed or restarted it.
    struct Guard {
        uint32_t root;
        uint32_t generation;
        uint32_t epoch;
    };

    TweenSlot& slot(uint32_t index) { return chunks[index >> kChunkShift][index & kChunkMask]; }
    // The slot a handle names while it is alive, else null.
    TweenSlot* live(uint32_t index, uint32_t generation);
    // The slot a handle names, alive or finished but not yet recycled, else null.
    TweenSlot* named(uint32_t index, uint32_t generation);
    TweenRef ref(uint32_t index) { return TweenRef(owner, index, slot(index).generation); }

    uint32_t allocate(TweenSlot::Kind kind);
    // Gives a fresh slot its target and lists it for killTarget.
    void setTarget(uint32_t index, void* target);
    // Adds a chunk of free slots.
    void grow();
    void recycle(uint32_t index);
    void collect();
    void markDead(uint32_t index);
    bool kill(uint32_t index, bool complete);
    void restart(uint32_t index);
    uint32_t uniformSeed();

    // Sequences.
    bool canAdopt(uint32_t sequence, uint32_t child);
    void addItem(uint32_t sequence, TweenItem&& item);
    void markLayoutDirty(uint32_t index);
    void layout(uint32_t sequence);
    float passDuration(uint32_t index);
    float span(uint32_t index);

    // Playback (TweenPlayback.cpp).
    void advanceRoot(uint32_t index, float dt, bool toEnd);
    bool render(uint32_t index, int loop, float pos, bool silent, const Guard& guard);
    bool renderSequence(uint32_t index, int loop, float pos, bool silent, const Guard& guard);
    void renderTween(TweenSlot& s, int loop, float pos);
    void renderRewound(uint32_t index);
    bool seekChild(uint32_t index, float local, bool silent, const Guard& guard);
    void beginPass(uint32_t index);
    void start(uint32_t index);
    void complete(uint32_t index);
    bool guardHolds(const Guard& guard);
    void read(TweenSlot& s, float* out);
    void write(TweenSlot& s, const float* in);
    void shakeOffset(const TweenSlot& s, float eased, float* out) const;
    // Runs a callback held in a slot; the function is moved out while it runs so the callback may
    // replace it, and so nothing it touches can move it.
    static void fire(std::function<void()>& callback);
    void fireItem(uint32_t sequence, uint32_t item);

    static constexpr uint32_t kChunkShift = 6;
    static constexpr uint32_t kChunkSize = 1u << kChunkShift;
    static constexpr uint32_t kChunkMask = kChunkSize - 1;
    // Room every slot has from the start: a slot is reused by tweens and sequences of any length
    // and name, and growing its lists or its id on a later reuse would allocate in a warm frame.
    static constexpr size_t kReservedSteps = 16;
    static constexpr size_t kReservedIdLength = 32;

    TweenEngine* owner;
    std::vector<std::unique_ptr<TweenSlot[]>> chunks;
    std::vector<uint32_t> freeList;
    std::vector<uint32_t> roots;  // top-level slots in creation order
    // Every allocated slot with a target: killTarget looks through these alone, not the pool.
    struct Targeted {
        const void* target;
        uint32_t index;
    };
    std::vector<Targeted> targeted;
    uint32_t capacity = 0;
    int aliveCount = 0;
    uint64_t updateSerial = 0;
    bool updating = false;
    uint64_t rng = 0x9E3779B97F4A7C15ull;
};

}  // namespace platform
