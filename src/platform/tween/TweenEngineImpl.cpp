/*
 * Manages the tween pool and the timelines of sequences. A slot goes from the free list into
 * roots, is marked dead by kill, and returns to the free list in recycle with a new generation,
 * which makes old references stop matching. A sequence takes over a child by becoming its parent;
 * from then on the child is recycled with the sequence and not through roots. Timelines are
 * computed on demand: changes set a dirty flag up the parent chain, and the next query for a
 * duration lays the items out again.
 */
#include "platform/tween/TweenEngineImpl.h"

#include <algorithm>
#include <utility>

namespace platform {

TweenEngine::Impl::Impl(TweenEngine* owner_) : owner(owner_) {
    chunks.reserve(64);
    roots.reserve(256);
}

// Resolves a reference, also to a dead slot that is not recycled yet. A reused slot has another
// generation, so an outdated reference yields null; live also rejects dead slots.
TweenSlot* TweenEngine::Impl::named(uint32_t index, uint32_t generation) {
    if (index >= capacity) return nullptr;
    TweenSlot& s = slot(index);
    return s.allocated && s.generation == generation ? &s : nullptr;
}

TweenSlot* TweenEngine::Impl::live(uint32_t index, uint32_t generation) {
    TweenSlot* s = named(index, generation);
    return s && s->alive ? s : nullptr;
}

// Adds a separate block instead of resizing one array, so references to existing slots stay valid
// when a callback creates tweens.
void TweenEngine::Impl::grow() {
    chunks.push_back(std::make_unique<TweenSlot[]>(kChunkSize));
    for (uint32_t i = 0; i < kChunkSize; ++i) {
        TweenSlot& s = chunks.back()[i];
        s.items.reserve(kReservedSteps);
        s.order.reserve(kReservedSteps);
        s.id.reserve(kReservedIdLength);
    }
    freeList.reserve(capacity + kChunkSize);
    roots.reserve(capacity + kChunkSize);
    targeted.reserve(capacity + kChunkSize);
    // Highest index first so that the lowest one is handed out next.
    for (uint32_t i = kChunkSize; i-- > 0;) freeList.push_back(capacity + i);
    capacity += kChunkSize;
}

uint32_t TweenEngine::Impl::allocate(TweenSlot::Kind kind) {
    if (freeList.empty()) grow();
    uint32_t index = freeList.back();
    freeList.pop_back();
    TweenSlot& s = slot(index);
    // Reset every field but keep the containers' capacity, so warm pools do not allocate.
    uint32_t generation = s.generation;
    std::vector<TweenItem> items = std::move(s.items);
    std::vector<uint32_t> order = std::move(s.order);
    std::string id = std::move(s.id);
    // Must come after the containers are moved out, since it replaces them with empty ones.
    s = TweenSlot{};
    // Had the generation been reset too, references to an earlier tween could match this one.
    s.generation = generation;
    s.items = std::move(items);
    s.order = std::move(order);
    s.id = std::move(id);
    s.items.clear();
    s.order.clear();
    s.id.clear();
    s.allocated = true;
    s.alive = true;
    s.kind = kind;
    s.birth = updateSerial;
    if (kind == TweenSlot::Kind::Sequence) s.ease = Ease::Linear;
    // New slots start as roots, even those about to join a sequence; collect drops their entry
    // after the adoption.
    roots.push_back(index);
    ++aliveCount;
    return index;
}

void TweenEngine::Impl::setTarget(uint32_t index, void* target) {
    TweenSlot& s = slot(index);
    s.target = target;
    if (!target || s.targetedAt != kNoSlot) return;
    // Remembering the position lets recycle remove the entry without a search.
    s.targetedAt = static_cast<uint32_t>(targeted.size());
    targeted.push_back({target, index});
}

void TweenEngine::Impl::recycle(uint32_t index) {
    TweenSlot& s = slot(index);
    if (!s.allocated) return;
    if (s.targetedAt != kNoSlot) {
        // Swap with the last entry and pop: removing position 1 of 5 moves entry 4 to 1 and
        // corrects that slot's position. The slot's own position is cleared last, which also
        // covers the case where it is the last entry.
        const Targeted last = targeted.back();
        targeted[s.targetedAt] = last;
        slot(last.index).targetedAt = s.targetedAt;
        targeted.pop_back();
        s.targetedAt = kNoSlot;
    }
    for (const TweenItem& item : s.items) {
        if (item.kind == TweenItem::Kind::Child && slot(item.child).parent == index) recycle(item.child);
    }
    // markDead has normally lowered the count already; this covers a slot recycled while still
    // alive.
    if (s.alive) {
        s.alive = false;
        --aliveCount;
    }
    s.allocated = false;
    s.parent = kNoSlot;
    // Wrapping round skips 0, so recycling never produces that generation.
    if (++s.generation == 0) s.generation = 1;
    // Clearing the callbacks releases what they captured now, not when the slot is next used.
    s.getter = nullptr;
    s.setter = nullptr;
    s.onComplete = nullptr;
    s.onStep = nullptr;
    s.items.clear();
    s.order.clear();
    s.id.clear();
    s.target = nullptr;
    freeList.push_back(index);
}

// Compacts roots in place and keeps their order: [4, 7, 9] with 7 dead becomes [4, 9].
void TweenEngine::Impl::collect() {
    size_t kept = 0;
    for (size_t i = 0; i < roots.size(); ++i) {
        uint32_t index = roots[i];
        TweenSlot& s = slot(index);
        // Entries of tweens adopted by a sequence are dropped here; the sequence owns them now.
        if (!s.allocated || s.parent != kNoSlot) continue;
        if (!s.alive) {
            recycle(index);
            continue;
        }
        roots[kept++] = index;
    }
    roots.resize(kept);
}

// Marks the slot and its whole subtree but frees nothing, so loops over slots or items can go on.
// The early return keeps aliveCount exact when a child died before its sequence.
void TweenEngine::Impl::markDead(uint32_t index) {
    TweenSlot& s = slot(index);
    if (!s.alive) return;
    s.alive = false;
    --aliveCount;
    for (const TweenItem& item : s.items) {
        if (item.kind == TweenItem::Kind::Child) markDead(item.child);
    }
}

bool TweenEngine::Impl::kill(uint32_t index, bool completeFirst) {
    TweenSlot& s = slot(index);
    if (!s.alive) return false;
    if (completeFirst) {
        // A root completes through its own advance; a child is moved to the end of its span
        // instead, leaving its sequence where it is.
        if (s.parent == kNoSlot) {
            advanceRoot(index, 0.0f, true);
        } else {
            Guard guard{index, s.generation, s.epoch};
            seekChild(index, span(index), false, guard);
        }
    }
    // Does nothing if the completion already marked the slot dead.
    markDead(index);
    return true;
}

void TweenEngine::Impl::restart(uint32_t index) {
    TweenSlot& s = slot(index);
    if (!s.alive || s.parent != kNoSlot) return;
    // The epoch is part of the Guard, so one taken before the restart no longer matches the slot.
    ++s.epoch;
    s.paused = false;
    if (s.started) renderRewound(index);
    s.loop = 0;
    s.pos = 0.0f;
    s.delayLeft = s.delay;
}

uint32_t TweenEngine::Impl::uniformSeed() {
    // splitmix64: tiny, seedable and good enough for shake directions.
    uint64_t z = (rng += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

bool TweenEngine::Impl::canAdopt(uint32_t sequence, uint32_t child) {
    if (child == sequence) return false;
    TweenSlot& c = slot(child);
    if (!c.alive || c.parent != kNoSlot || c.touched) return false;
    // A sequence cannot end up inside itself.
    for (uint32_t p = sequence; p != kNoSlot; p = slot(p).parent) {
        if (p == child) return false;
    }
    return true;
}

// Makes no checks of its own, so canAdopt must have approved a child first.
void TweenEngine::Impl::addItem(uint32_t sequence, TweenItem&& item) {
    TweenSlot& s = slot(sequence);
    if (item.kind == TweenItem::Kind::Child) {
        TweenSlot& c = slot(item.child);
        c.parent = sequence;
        c.local = -1.0f;
        c.loop = 0;
    }
    s.order.push_back(static_cast<uint32_t>(s.items.size()));
    s.items.push_back(std::move(item));
    markLayoutDirty(sequence);
}

// Ancestors are marked too, because a child's length feeds into the start times and length of the
// sequences around it.
void TweenEngine::Impl::markLayoutDirty(uint32_t index) {
    for (uint32_t p = index; p != kNoSlot; p = slot(p).parent) slot(p).layoutDirty = true;
}

// Places items in the order they were added. Append 2 s, Join 1 s, Append 1 s gives starts 0, 0
// and 2 and a length of 3. An item placed at 5 with span 1 moves the end to 6, where the next
// Append begins.
void TweenEngine::Impl::layout(uint32_t sequence) {
    TweenSlot& s = slot(sequence);
    s.layoutDirty = false;
    float end = 0.0f;
    float lastStart = 0.0f;
    for (TweenItem& item : s.items) {
        float itemSpan = 0.0f;
        if (item.kind == TweenItem::Kind::Child) itemSpan = span(item.child);
        // An interval keeps its length in `at`; kinds other than child and interval take no time.
        if (item.kind == TweenItem::Kind::Interval) itemSpan = item.at;
        float start = item.placement == TweenItem::Placement::Append ? end
                      : item.placement == TweenItem::Placement::Join ? lastStart
                                                                     : item.at;
        item.start = start;
        item.span = itemSpan;
        lastStart = start;
        end = std::max(end, start + itemSpan);
    }
    s.seqDuration = end;
    // Stable insertion sort by start: allocation-free, and ties keep the order they were added in.
    s.order.resize(s.items.size());
    for (uint32_t i = 0; i < s.order.size(); ++i) s.order[i] = i;
    for (size_t i = 1; i < s.order.size(); ++i) {
        uint32_t v = s.order[i];
        size_t j = i;
        while (j > 0 && s.items[s.order[j - 1]].start > s.items[v].start) {
            s.order[j] = s.order[j - 1];
            --j;
        }
        s.order[j] = v;
    }
    ++s.layoutVersion;
}

float TweenEngine::Impl::passDuration(uint32_t index) {
    TweenSlot& s = slot(index);
    if (s.kind == TweenSlot::Kind::Tween) return s.duration;
    // Laying out asks for the children's spans, which in turn refreshes any nested sequence that
    // is dirty.
    if (s.layoutDirty) layout(index);
    return s.seqDuration;
}

float TweenEngine::Impl::span(uint32_t index) {
    // Forever-looping tweens play one pass inside a sequence, which must have an end.
    TweenSlot& s = slot(index);
    int passes = s.loops < 1 ? 1 : s.loops;
    // The delay counts once, not per loop: delay 0.5 with 3 loops of 2 s spans 6.5 s.
    return s.delay + static_cast<float>(passes) * passDuration(index);
}

}  // namespace platform
