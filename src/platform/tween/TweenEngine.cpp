/*
 * Creates tweens in pooled slots, advances them once per update and offers bulk kill, pause and
 * play. A factory method allocates a slot, fills it in and hands back a reference; nothing moves
 * until update walks the roots, the list of slots that no sequence drives. Killing marks a slot
 * dead, and update recycles it in collect after its loop, so indexes and references held during
 * callbacks keep their meaning. Time reaches a tween multiplied by the engine's scale and then by
 * its own.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Log.h"
#include "platform/math/Vec3.h"
#include "platform/tween/TweenEngineImpl.h"

namespace platform {

namespace {

// Fills all four floats, with zeros past the channel count or for a null input, so no stale value
// stays in the slot.
void copyValues(float* out, const float* in, int channels) {
    for (int c = 0; c < 4; ++c) out[c] = (in && c < channels) ? in[c] : 0.0f;
}

// Negative, infinite and NaN durations all become 0.
float sanitizeDuration(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

}  // namespace

TweenEngine::TweenEngine() : impl_(new Impl(this)) {}

TweenEngine::~TweenEngine() {
    delete impl_;
}

TweenRef TweenEngine::to(void* target, const TweenProperty& property, const float* end, float duration) {
    if (!end) LOG_WARN("tween: 'to' without an end value, tweening to zero");
    uint32_t index = impl_->allocate(TweenSlot::Kind::Tween);
    TweenSlot& s = impl_->slot(index);
    s.mode = TweenSlot::Mode::To;
    impl_->setTarget(index, target);
    s.property = property;
    // Keeps a wrong channel count from running past the slot's four-value arrays.
    s.channels = std::clamp(property.channels, 1, 4);
    copyValues(s.to, end, s.channels);
    s.duration = sanitizeDuration(duration);
    return impl_->ref(index);
}

TweenRef TweenEngine::by(void* target, const TweenProperty& property, const float* delta, float duration) {
    uint32_t index = impl_->allocate(TweenSlot::Kind::Tween);
    TweenSlot& s = impl_->slot(index);
    s.mode = TweenSlot::Mode::By;
    impl_->setTarget(index, target);
    s.property = property;
    s.channels = std::clamp(property.channels, 1, 4);
    copyValues(s.to, delta, s.channels);
    s.duration = sanitizeDuration(duration);
    return impl_->ref(index);
}

TweenRef TweenEngine::toFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                              float duration, void* target) {
    uint32_t index = impl_->allocate(TweenSlot::Kind::Tween);
    TweenSlot& s = impl_->slot(index);
    s.mode = TweenSlot::Mode::To;
    s.useFunctions = true;
    s.getter = std::move(getter);
    s.setter = std::move(setter);
    // The getter and setter do the work; the target is registered so that killTarget can find this
    // tween.
    impl_->setTarget(index, target);
    s.channels = 1;
    s.to[0] = end;
    s.duration = sanitizeDuration(duration);
    return impl_->ref(index);
}

TweenRef TweenEngine::shake(void* target, const TweenProperty& property, float duration, Vec3 strength,
                            int vibrato, float randomness, bool fadeOut) {
    uint32_t index = impl_->allocate(TweenSlot::Kind::Tween);
    TweenSlot& s = impl_->slot(index);
    s.mode = TweenSlot::Mode::Shake;
    impl_->setTarget(index, target);
    s.property = property;
    s.channels = std::clamp(property.channels, 1, 4);
    s.duration = sanitizeDuration(duration);
    s.strength[0] = strength.x;
    s.strength[1] = s.channels > 1 ? strength.y : 0.0f;
    s.strength[2] = s.channels > 2 ? strength.z : 0.0f;
    s.vibrato = std::max(1, vibrato);
    s.randomness = randomness;
    s.fadeOut = fadeOut;
    // Drawn at creation, so after setSeed the same shakes made in the same order get the same
    // seeds.
    s.shakeSeed = impl_->uniformSeed();
    s.ease = Ease::Linear;
    return impl_->ref(index);
}

TweenRef TweenEngine::sequence() {
    return impl_->ref(impl_->allocate(TweenSlot::Kind::Sequence));
}

void TweenEngine::update(float deltaTime, float unscaledDeltaTime) {
    Impl& m = *impl_;
    if (m.updating) return;
    m.updating = true;
    // Raised before the loop so that births can be compared. A tween made between updates 5 and 6
    // has birth 5 and runs in 6; one made by a callback during 6 has birth 6 and waits for 7.
    ++m.updateSerial;
    const float scaled = std::max(0.0f, deltaTime) * timeScale_;
    const float unscaled = std::max(0.0f, unscaledDeltaTime) * timeScale_;
    // Index loop over the size at the start: tweens made by callbacks are appended and wait for
    // the next update; kills only mark slots, which are recycled after the loop.
    const size_t count = m.roots.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = m.roots[i];
        TweenSlot& s = m.slot(index);
        // Adopted tweens stay listed in roots until collect, so the parent test is what keeps them
        // from being advanced twice.
        if (!s.alive || s.paused || s.parent != kNoSlot || s.birth >= m.updateSerial) continue;
        // A negative time scale therefore stops a tween instead of running it backwards.
        const float step = std::max(0.0f, (s.unscaled ? unscaled : scaled) * s.timeScale);
        m.advanceRoot(index, step, false);
    }
    // Runs while updating is still set, so a nested update cannot walk roots as it is being
    // compacted.
    m.collect();
    m.updating = false;
}

int TweenEngine::killTarget(const void* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    if (!complete) {
        // Only marks slots dead (no callback runs, nothing is recycled), so the list holds still
        // and the order of the kills does not matter.
        for (const Impl::Targeted& t : impl_->targeted) {
            // kill returns false for a slot that is already dead, so nothing is counted twice.
            if (t.target == target && impl_->kill(t.index, false)) ++killed;
        }
        return killed;
    }
    // Completing runs callbacks, which may make tweens: in slot order, as they come.
    for (uint32_t i = 0; i < impl_->capacity; ++i) {
        TweenSlot& s = impl_->slot(i);
        if (s.allocated && s.alive && s.target == target && impl_->kill(i, complete)) ++killed;
    }
    return killed;
}

int TweenEngine::killAll(bool complete) {
    int killed = 0;
    // With the count taken first, tweens that completion callbacks append to roots are left alive.
    const size_t count = impl_->roots.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = impl_->roots[i];
        if (impl_->slot(index).parent == kNoSlot && impl_->kill(index, complete)) ++killed;
    }
    return killed;
}

int TweenEngine::killById(std::string_view id, bool complete) {
    // Slots start with an empty id, so an empty search would otherwise hit all the unnamed tweens.
    if (id.empty()) return 0;
    int killed = 0;
    for (uint32_t i = 0; i < impl_->capacity; ++i) {
        TweenSlot& s = impl_->slot(i);
        if (s.allocated && s.alive && s.id == id && impl_->kill(i, complete)) ++killed;
    }
    return killed;
}

int TweenEngine::pauseAll() {
    int changed = 0;
    for (uint32_t index : impl_->roots) {
        TweenSlot& s = impl_->slot(index);
        // Children are skipped because their sequence drives them; the result counts just those
        // whose state changed.
        if (s.alive && s.parent == kNoSlot && !s.paused) {
            s.paused = true;
            ++changed;
        }
    }
    return changed;
}

int TweenEngine::playAll() {
    int changed = 0;
    for (uint32_t index : impl_->roots) {
        TweenSlot& s = impl_->slot(index);
        if (s.alive && s.parent == kNoSlot && s.paused) {
            s.paused = false;
            ++changed;
        }
    }
    return changed;
}

int TweenEngine::activeCount() const {
    return impl_->aliveCount;
}

int TweenEngine::capacity() const {
    return static_cast<int>(impl_->capacity);
}

// Grows by whole chunks, so the capacity may end above the request.
void TweenEngine::reserve(int slots) {
    while (static_cast<int>(impl_->capacity) < slots) impl_->grow();
}

void TweenEngine::setSeed(uint32_t seed) {
    // The seed is widened before the shift, so its high bits are not lost.
    impl_->rng = 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(seed) << 17);
}

}  // namespace platform
