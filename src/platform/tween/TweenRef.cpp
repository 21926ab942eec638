/*
 * Resolves a handle to its pool slot on every call, then reads or sets that slot directly or
 * passes the work to the engine's Impl. A handle that names no live slot makes setters do nothing
 * and queries return false, zero or an empty view. Setters return the handle itself, so calls
 * chain whether or not it is live. Sequence building goes through two helpers that check the
 * handle, fill a TweenItem and give it to addItem; changes that affect a parent's timing mark its
 * layout dirty.
 */
#include "platform/tween/TweenRef.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/tween/TweenEngineImpl.h"

namespace platform {

namespace {

// A default-constructed handle has no engine and is treated like a stale one. The pointer is
// looked up anew for each call, since the slot may be recycled between calls.
TweenSlot* liveSlot(TweenEngine* engine, uint32_t index, uint32_t generation) {
    return engine ? engine->impl().live(index, generation) : nullptr;
}

}  // namespace

bool TweenRef::isActive() const {
    return liveSlot(engine_, index_, generation_) != nullptr;
}

// The paused flag is set only on top-level slots, so a nested tween answers with the flag of its
// outermost sequence.
bool TweenRef::isPlaying() const {
    TweenSlot* s = liveSlot(engine_, index_, generation_);
    if (!s) return false;
    TweenEngine::Impl& m = engine_->impl();
    while (s->parent != kNoSlot) s = &m.slot(s->parent);
    return !s->paused;
}

bool TweenRef::isSequence() const {
    TweenSlot* s = liveSlot(engine_, index_, generation_);
    return s && s->kind == TweenSlot::Kind::Sequence;
}

bool TweenRef::hasStarted() const {
    TweenSlot* s = liveSlot(engine_, index_, generation_);
    return s && s->started;
}

float TweenRef::duration(bool includeLoops) const {
    TweenSlot* s = liveSlot(engine_, index_, generation_);
    if (!s) return 0.0f;
    float pass = engine_->impl().passDuration(index_);
    if (!includeLoops) return pass;
    // This also holds for a forever loop nested in a sequence, although the sequence plays just
    // one pass of it.
    if (s->loops < 0) return std::numeric_limits<float>::infinity();
    return pass * static_cast<float>(std::max(1, s->loops));
}

float TweenRef::elapsed() const {
    TweenSlot* s = liveSlot(engine_, index_, generation_);
    if (!s || !s->started) return 0.0f;
    // A child's local time includes its delay and is -1 before its start, hence the clamp.
    if (s->parent != kNoSlot) return std::max(0.0f, s->local - s->delay);
    // Loop 2 with a pass of 1.5 seconds and position 0.5 gives 3.5.
    return static_cast<float>(s->loop) * engine_->impl().passDuration(index_) + s->pos;
}

TweenRef& TweenRef::setEase(Ease ease) {
    if (TweenSlot* s = liveSlot(engine_, index_, generation_)) s->ease = ease;
    return *this;
}

TweenRef& TweenRef::setEase(Ease ease, float overshootOrAmplitude, float period) {
    if (TweenSlot* s = liveSlot(engine_, index_, generation_)) {
        s->ease = ease;
        s->overshoot = overshootOrAmplitude;
        s->period = period;
    }
    return *this;
}

// A nested delay may change at any time, because it is part of the parent's timeline and is laid
// out again. At top level the countdown is reset too, but only before the first update.
TweenRef& TweenRef::setDelay(float seconds) {
    TweenSlot* s = liveSlot(engine_, index_, generation_);
    if (!s) return *this;
    seconds = std::max(0.0f, seconds);
    if (s->parent != kNoSlot) {
        s->delay = seconds;
        engine_->impl().markLayoutDirty(s->parent);
    } else if (!s->touched) {
        // Once a tween has been updated its delay is history.
        s->delay = seconds;
        s->delayLeft = seconds;
    }
    return *this;
}

TweenRef& TweenRef::setLoops(int count, LoopType type) {
    TweenSlot* s = liveSlot(engine_, index_, generation_);
    if (!s) return *this;
    // Any negative count becomes -1, the value playback tests for as forever, and 0 becomes 1.
    s->loops = count < 0 ? -1 : std::max(1, count);
    s->loopType = type;
    if (s->parent != kNoSlot) engine_->impl().markLayoutDirty(s->parent);
    return *this;
}

TweenRef& TweenRef::setTimeScale(float scale) {
    if (TweenSlot* s = liveSlot(engine_, index_, generation_)) s->timeScale = scale;
    return *this;
}

TweenRef& TweenRef::setUnscaledTime(bool unscaled) {
    if (TweenSlot* s = liveSlot(engine_, index_, generation_)) s->unscaled = unscaled;
    return *this;
}

TweenRef& TweenRef::setId(std::string_view name) {
    if (TweenSlot* s = liveSlot(engine_, index_, generation_)) s->id.assign(name);
    return *this;
}

TweenRef& TweenRef::onComplete(std::function<void()> callback) {
    if (TweenSlot* s = liveSlot(engine_, index_, generation_)) s->onComplete = std::move(callback);
    return *this;
}

TweenRef& TweenRef::onStep(std::function<void()> callback) {
    if (TweenSlot* s = liveSlot(engine_, index_, generation_)) s->onStep = std::move(callback);
    return *this;
}

// The view points into the slot's own string, so copy it if it must outlive a change of id or the
// reuse of the slot.
std::string_view TweenRef::id() const {
    TweenSlot* s = liveSlot(engine_, index_, generation_);
    return s ? std::string_view(s->id) : std::string_view();
}

void TweenRef::pause() {
    TweenSlot* s = liveSlot(engine_, index_, generation_);
    if (s && s->parent == kNoSlot) s->paused = true;
}

void TweenRef::play() {
    TweenSlot* s = liveSlot(engine_, index_, generation_);
    if (s && s->parent == kNoSlot) s->paused = false;
}

void TweenRef::restart() {
    if (liveSlot(engine_, index_, generation_)) engine_->impl().restart(index_);
}

void TweenRef::kill(bool complete) {
    if (liveSlot(engine_, index_, generation_)) engine_->impl().kill(index_, complete);
}

void TweenRef::complete() {
    kill(true);
}

namespace {

// Refuses silently, leaving the sequence unchanged. The engine check comes before the child lookup
// because an index and generation from another engine could match an unrelated slot here.
void addChild(TweenEngine* engine, uint32_t index, uint32_t generation, const TweenRef& tween,
              TweenItem::Placement placement, float at) {
    TweenSlot* s = liveSlot(engine, index, generation);
    if (!s || s->kind != TweenSlot::Kind::Sequence || tween.engine() != engine) return;
    TweenEngine::Impl& m = engine->impl();
    if (!m.live(tween.index(), tween.generation()) || !m.canAdopt(index, tween.index())) return;
    TweenItem item;
    item.kind = TweenItem::Kind::Child;
    item.placement = placement;
    // Only insert passes a real time; a negative one is moved to the start of the sequence.
    item.at = std::max(0.0f, at);
    item.child = tween.index();
    m.addItem(index, std::move(item));
}

// Adds an item that has no tween behind it, keeping the default placement of TweenItem.
void addMarker(TweenEngine* engine, uint32_t index, uint32_t generation, TweenItem::Kind kind, float seconds,
               std::function<void()>&& callback) {
    TweenSlot* s = liveSlot(engine, index, generation);
    if (!s || s->kind != TweenSlot::Kind::Sequence) return;
    TweenItem item;
    item.kind = kind;
    item.at = std::max(0.0f, seconds);
    item.callback = std::move(callback);
    engine->impl().addItem(index, std::move(item));
}

}  // namespace

TweenRef& TweenRef::append(TweenRef tween) {
    addChild(engine_, index_, generation_, tween, TweenItem::Placement::Append, 0.0f);
    return *this;
}

TweenRef& TweenRef::join(TweenRef tween) {
    addChild(engine_, index_, generation_, tween, TweenItem::Placement::Join, 0.0f);
    return *this;
}

TweenRef& TweenRef::insert(float atSeconds, TweenRef tween) {
    addChild(engine_, index_, generation_, tween, TweenItem::Placement::Insert, atSeconds);
    return *this;
}

TweenRef& TweenRef::appendInterval(float seconds) {
    // The length of the interval travels in the same field that holds the start time for insert.
    addMarker(engine_, index_, generation_, TweenItem::Kind::Interval, seconds, nullptr);
    return *this;
}

TweenRef& TweenRef::appendCallback(std::function<void()> callback) {
    // Zero seconds, so the callback takes up no time of its own.
    addMarker(engine_, index_, generation_, TweenItem::Kind::Callback, 0.0f, std::move(callback));
    return *this;
}

}  // namespace platform
