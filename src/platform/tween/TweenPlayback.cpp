// Playback of tweens and sequences. Values are rendered from (pass, position) alone, so any jump
// (a long frame, a rewind, completing early) lands on the same value as small steps would;
// relative tweens remember the fraction they already added and add only the difference.
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/tween/TweenEngineImpl.h"

namespace platform {

namespace {

// Scrambles a 64-bit key by multiply and xor-shift and keeps the top 24 bits, a width that a float
// holds exactly.
uint32_t mixBits(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 40);  // 24 bits
}

// Uniform in [-1, 1], a pure function of the shake's seed, the waypoint and the axis.
float shakeRandom(uint32_t seed, int waypoint, int axis) {
    // The axis stays below 4, so each waypoint and axis pair gets its own low bits: waypoint 2,
    // axis 1 gives 9.
    uint64_t key = (static_cast<uint64_t>(seed) << 32) ^ (static_cast<uint64_t>(waypoint) * 4u + axis);
    // Dividing by half of the largest 24-bit value maps 0 to -1 and 16777215 to 1.
    return static_cast<float>(mixBits(key + 0x9E3779B97F4A7C15ull)) / 8388607.5f - 1.0f;
}

}  // namespace

void TweenEngine::Impl::fire(std::function<void()>& callback) {
    if (!callback) return;
    std::function<void()> running = std::move(callback);
    // A moved-from function is in an unspecified state, so it is emptied here; the test after the
    // call can then tell whether the callback installed a replacement.
    callback = nullptr;
    running();
    if (!callback) callback = std::move(running);
}

void TweenEngine::Impl::fireItem(uint32_t sequence, uint32_t item) {
    // The items may grow (and move) while the callback runs: find the entry again afterwards.
    std::function<void()> running = std::move(slot(sequence).items[item].callback);
    slot(sequence).items[item].callback = nullptr;
    if (running) running();
    TweenItem& it = slot(sequence).items[item];
    if (!it.callback) it.callback = std::move(running);
}

// The generation catches a slot reused for another tween, the epoch a change within the same one.
// Check this after anything that may run user code, before touching the root again.
bool TweenEngine::Impl::guardHolds(const Guard& guard) {
    TweenSlot& s = slot(guard.root);
    return s.allocated && s.alive && s.generation == guard.generation && s.epoch == guard.epoch;
}

void TweenEngine::Impl::read(TweenSlot& s, float* out) {
    // Channels the property does not fill stay zero, because To and Shake blend all four whatever
    // the channel count. A getter function supplies only the first.
    for (int c = 0; c < 4; ++c) out[c] = 0.0f;
    if (s.useFunctions) {
        if (s.getter) out[0] = s.getter();
    } else if (s.property.get) {
        s.property.get(s.target, out);
    }
}

void TweenEngine::Impl::write(TweenSlot& s, const float* in) {
    if (s.useFunctions) {
        if (s.setter) s.setter(in[0]);
    } else if (s.property.set) {
        s.property.set(s.target, in);
    }
}

void TweenEngine::Impl::shakeOffset(const TweenSlot& s, float eased, float* out) const {
    // Waypoints alternate in sign on every axis, jittered by the randomness (0 = none,
    // 180 = fully random); the first and the last waypoint are the start value itself.
    int segments = std::max(2, static_cast<int>(static_cast<float>(s.vibrato) * s.duration));
    float jitter = std::clamp(s.randomness / 180.0f, 0.0f, 1.0f);
    float x = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(segments);
    // At eased 1 x equals the segment count; the cap keeps i on the last segment with frac 1,
    // which lands on the final zero waypoint.
    int i = std::min(static_cast<int>(x), segments - 1);
    float frac = x - static_cast<float>(i);
    auto waypoint = [&](int w, int axis) {
        if (w <= 0 || w >= segments) return 0.0f;
        float sign = (w & 1) ? 1.0f : -1.0f;
        float amount = sign * (1.0f - jitter) + jitter * shakeRandom(s.shakeSeed, w, axis);
        float fade = s.fadeOut ? 1.0f - static_cast<float>(w) / static_cast<float>(segments) : 1.0f;
        return amount * fade * s.strength[axis];
    };
    for (int axis = 0; axis < 3; ++axis) {
        float a = waypoint(i, axis);
        float b = waypoint(i + 1, axis);
        out[axis] = a + (b - a) * frac;
    }
}

// Runs on the first update after the delay, not at creation, so an absolute tween starts from
// whatever value its target has by then. By needs no start value, since it only adds.
void TweenEngine::Impl::start(uint32_t index) {
    TweenSlot& s = slot(index);
    s.started = true;
    if (s.kind == TweenSlot::Kind::Sequence) {
        // A new pass id re-arms the callbacks, which compare it with firedPass. Position -1 lies
        // before time 0, so the first render walks forward.
        ++s.passId;
        s.timelinePos = -1.0f;
        return;
    }
    s.appliedFraction = 0.0f;
    if (s.mode != TweenSlot::Mode::By) read(s, s.from);
}

void TweenEngine::Impl::renderTween(TweenSlot& s, int loop, float pos) {
    float fraction = s.duration > 0.0f ? std::clamp(pos / s.duration, 0.0f, 1.0f) : 1.0f;
    bool backward = s.loopType == LoopType::Yoyo && (loop & 1);
    float e = evaluateEase(s.ease, backward ? 1.0f - fraction : fraction, s.overshoot, s.period);
    // Whole passes already gained: the tween's own incremental loops plus those of an incremental
    // parent sequence. From 0 to 10 on loop 2 with e = 0.5, To writes 5 + 20 = 25.
    float passes = static_cast<float>((s.loopType == LoopType::Incremental ? loop : 0) + s.incPass);
    float v[4];
    switch (s.mode) {
        case TweenSlot::Mode::To:
            for (int c = 0; c < 4; ++c) {
                // Written as a blend so that both ends are hit exactly.
                v[c] = s.from[c] * (1.0f - e) + s.to[c] * e;
                if (passes != 0.0f) v[c] += (s.to[c] - s.from[c]) * passes;
            }
            write(s, v);
            break;
        case TweenSlot::Mode::By: {
            // Only the change since the last render is added, so other writers of the property are
            // kept. Going from 0.3 to 0.5 of a step of 10 adds 2; a Restart loop makes the step
            // negative and takes the value back.
            float step = e + passes - s.appliedFraction;
            if (step == 0.0f) break;
            read(s, v);
            for (int c = 0; c < s.channels; ++c) v[c] += s.to[c] * step;
            write(s, v);
            s.appliedFraction = e + passes;
            break;
        }
        case TweenSlot::Mode::Shake: {
            float offset[3];
            shakeOffset(s, e, offset);
            for (int c = 0; c < 4; ++c) v[c] = s.from[c] + (c < 3 ? offset[c] : 0.0f);
            write(s, v);
            break;
        }
    }
}

// Puts the start values back without clearing started, so a later replay reuses the stored from
// instead of reading the target again.
void TweenEngine::Impl::renderRewound(uint32_t index) {
    TweenSlot& s = slot(index);
    if (!s.started) return;
    if (s.kind == TweenSlot::Kind::Sequence) {
        // Last item first, so the earliest tween on a shared property restores its value last.
        Guard none{index, s.generation, s.epoch};
        for (size_t k = s.order.size(); k-- > 0;) {
            const TweenItem& item = s.items[s.order[k]];
            if (item.kind != TweenItem::Kind::Child) continue;
            // Cleared before the seek, because the child's own rewind adds incPass whole passes to
            // its start value.
            slot(item.child).incPass = 0;
            seekChild(item.child, -1.0f, true, none);
        }
        ++s.passId;
        s.timelinePos = -1.0f;
        s.loop = 0;
        return;
    }
    float v[4];
    switch (s.mode) {
        case TweenSlot::Mode::To:
            for (int c = 0; c < 4; ++c)
                v[c] = s.from[c] + (s.to[c] - s.from[c]) * static_cast<float>(s.incPass);
            write(s, v);
            break;
        case TweenSlot::Mode::By:
            if (s.appliedFraction != 0.0f) {
                read(s, v);
                // Takes back exactly what this tween added: 0.4 applied of a step of 10 subtracts
                // 4.
                for (int c = 0; c < s.channels; ++c) v[c] -= s.to[c] * s.appliedFraction;
                write(s, v);
                s.appliedFraction = 0.0f;
            }
            break;
        case TweenSlot::Mode::Shake:
            write(s, s.from);
            break;
    }
}

// Returns false once a callback has broken the root's guard; callers must then unwind without
// touching any slot.
bool TweenEngine::Impl::render(uint32_t index, int loop, float pos, bool silent, const Guard& guard) {
    TweenSlot& s = slot(index);
    if (s.kind == TweenSlot::Kind::Sequence) return renderSequence(index, loop, pos, silent, guard);
    renderTween(s, loop, pos);
    return true;
}

// Turns the pass position into an eased time on the timeline, then walks the items in the
// direction that time moved, seeking children and firing callbacks. Returning true after this
// sequence alone was stopped lets the rest of the root go on.
bool TweenEngine::Impl::renderSequence(uint32_t index, int loop, float pos, bool silent, const Guard& guard) {
    TweenSlot& s = slot(index);
    if (s.layoutDirty) layout(index);
    float duration = s.seqDuration;
    float fraction = duration > 0.0f ? std::clamp(pos / duration, 0.0f, 1.0f) : 1.0f;
    bool backPass = s.loopType == LoopType::Yoyo && (loop & 1);
    // A backward pass mirrors the position: 1 second into a 4 second pass shows the timeline at 3
    // seconds.
    if (backPass) fraction = 1.0f - fraction;
    float e = s.ease == Ease::Linear ? fraction : evaluateEase(s.ease, fraction, s.overshoot, s.period);
    float time = duration * e;
    // On equal times the pass decides the direction. The out-of-range positions set by start,
    // beginPass and seekChild force a direction for the first walk of a pass.
    bool forward = time > s.timelinePos || (time == s.timelinePos && !backPass);
    s.timelinePos = time;
    const uint32_t pass = s.passId;
    // A callback may append to this sequence: lay out again and walk once more (every step is
    // idempotent and each callback fires once per pass).
    for (int walk = 0; walk < 8; ++walk) {
        const uint32_t version = s.layoutVersion;
        const size_t n = s.order.size();
        bool relaid = false;
        for (size_t k = 0; k < n && !relaid; ++k) {
            uint32_t itemIndex = s.order[forward ? k : n - 1 - k];
            TweenItem& item = s.items[itemIndex];
            if (item.kind == TweenItem::Kind::Callback) {
                // Tests the whole range up to the current time, so a long frame from 0 to 5 still
                // fires a callback placed at 2.
                bool reached = backPass ? item.start >= time : item.start <= time;
                if (!reached || item.firedPass == pass) continue;
                // Marked before it runs, so walking again after a new layout cannot fire it twice.
                // A silent walk marks it as well.
                item.firedPass = pass;
                if (silent) continue;
                fireItem(index, itemIndex);
            } else if (item.kind == TweenItem::Kind::Child) {
                if (!slot(item.child).alive) continue;
                float local = time - item.start;
                // Before its start a child gets -1, below any delay. Past its end local stays at
                // the span, so later frames pass the same value and seekChild returns at once.
                local = local < 0.0f ? -1.0f : std::min(local, item.span);
                if (!seekChild(item.child, local, silent, guard)) return false;
            } else {
                continue;
            }
            if (!guardHolds(guard)) return false;
            if (!s.alive || s.passId != pass) return true;
            if (s.layoutDirty) layout(index);
            relaid = s.layoutVersion != version;
        }
        if (!relaid) return true;
    }
    return true;
}

// Moves a nested tween or sequence to a local time that includes its delay, comparing it with the
// previous one to choose between rewinding, stepping back and playing forward. The child stays
// alive at its end, so its parent can play it again on another pass.
bool TweenEngine::Impl::seekChild(uint32_t index, float local, bool silent, const Guard& guard) {
    TweenSlot& c = slot(index);
    if (!c.alive) return true;
    const float current = c.local;
    if (local == current) return true;
    if (local < c.delay) {
        // Not reached, or back before its start: it shows its start value again.
        if (c.started && current >= c.delay) renderRewound(index);
        c.local = local;
        c.loop = 0;
        return true;
    }
    if (!c.started) start(index);
    const float duration = passDuration(index);
    // A forever loop counts as one pass here, which gives the child a finite end.
    const int passes = c.loops < 1 ? 1 : c.loops;
    const float end = c.delay + static_cast<float>(passes) * duration;
    const float t = local - c.delay;
    int targetLoop = passes - 1;
    float targetPos = duration;
    if (duration <= 0.0f) {
        targetPos = 0.0f;
    } else if (t < end - c.delay) {
        // With duration 2 and 3 passes, t = 5 gives loop 2 at position 1. At or past the end the
        // defaults above hold the last pass at its full duration rather than opening a fourth.
        targetLoop = std::min(static_cast<int>(t / duration), passes - 1);
        targetPos = std::clamp(t - static_cast<float>(targetLoop) * duration, 0.0f, duration);
    }
    const bool forward = local > current;
    c.local = local;
    // Going back jumps straight to the target pass and fires no step or completion callback of
    // this child. On a change of pass a sequence gets an outside position, so that its items are
    // walked against the direction that pass normally plays.
    if (!forward) {
        if (c.loop != targetLoop) {
            c.loop = targetLoop;
            if (c.kind == TweenSlot::Kind::Sequence) {
                ++c.passId;
                c.timelinePos =
                    (c.loopType == LoopType::Yoyo && (targetLoop & 1)) ? -1.0f : c.seqDuration + 1.0f;
            }
        }
        return render(index, targetLoop, targetPos, silent, guard);
    }
    if (current < c.delay) c.loop = 0;
    // Each pass jumped over is rendered at its end, so nested callbacks and relative tweens miss
    // nothing. From loop 0 to loop 2, passes 0 and 1 are finished before pass 2 is shown.
    while (c.loop < targetLoop) {
        if (!render(index, c.loop, duration, silent, guard)) return false;
        if (!silent) {
            fire(c.onStep);
            if (!guardHolds(guard)) return false;
        }
        if (!c.alive) return true;
        // The count must rise first, because beginPass reads it for the yoyo direction and the
        // incremental shift.
        ++c.loop;
        beginPass(index);
    }
    if (!render(index, targetLoop, targetPos, silent, guard)) return false;
    // Requiring the previous time to lie before the end fires these callbacks on the crossing
    // only, not on later seeks.
    if (!silent && local >= end && current < end && c.alive) {
        fire(c.onStep);
        if (!guardHolds(guard)) return false;
        fire(c.onComplete);
        if (!guardHolds(guard)) return false;
    }
    return true;
}

// Prepares a sequence for the pass already stored in loop. A plain tween needs nothing, as
// renderTween derives its value from the loop number.
void TweenEngine::Impl::beginPass(uint32_t index) {
    TweenSlot& s = slot(index);
    if (s.kind != TweenSlot::Kind::Sequence) return;
    ++s.passId;
    s.timelinePos = -1.0f;
    switch (s.loopType) {
        case LoopType::Restart: {
            Guard none{index, s.generation, s.epoch};
            // Last item first, so that where tweens share a property the earliest one restores its
            // value last.
            for (size_t k = s.order.size(); k-- > 0;) {
                const TweenItem& item = s.items[s.order[k]];
                if (item.kind == TweenItem::Kind::Child) seekChild(item.child, -1.0f, true, none);
            }
            break;
        }
        case LoopType::Yoyo:
            // The backward pass starts where the forward one ended.
            if (s.loop & 1) s.timelinePos = s.seqDuration + 1.0f;
            break;
        case LoopType::Incremental: {
            // Children keep their values and play again from there: absolute tweens shift by
            // one pass, relative ones start adding anew.
            Guard none{index, s.generation, s.epoch};
            for (const TweenItem& item : s.items) {
                if (item.kind != TweenItem::Kind::Child) continue;
                TweenSlot& c = slot(item.child);
                if (c.kind == TweenSlot::Kind::Sequence) {
                    seekChild(item.child, -1.0f, true, none);
                    continue;
                }
                // On loop 2 a child from 0 to 10 runs from 20 to 30.
                if (c.mode == TweenSlot::Mode::To) c.incPass = s.loop;
                c.appliedFraction = 0.0f;
                // Set directly instead of through seekChild, which would put the start value back.
                c.local = -1.0f;
                c.loop = 0;
            }
            break;
        }
    }
}

void TweenEngine::Impl::complete(uint32_t index) {
    // Marked dead first, so the handle is already inactive while onComplete runs.
    markDead(index);
    fire(slot(index).onComplete);
}

// Drives one top-level slot by dt, or through all its remaining passes when toEnd is set. One call
// may cover several passes; it stops as soon as a callback breaks the guard.
void TweenEngine::Impl::advanceRoot(uint32_t index, float dt, bool toEnd) {
    TweenSlot& s = slot(index);
    const Guard guard{index, s.generation, s.epoch};
    s.touched = true;
    if (toEnd) {
        s.delayLeft = 0.0f;
    } else if (s.delayLeft > 0.0f) {
        if (dt < s.delayLeft) {
            s.delayLeft -= dt;
            return;
        }
        // Time beyond the delay is played at once: dt 0.05 with 0.02 left moves the position by
        // 0.03.
        dt -= s.delayLeft;
        s.delayLeft = 0.0f;
    }
    if (!s.started) {
        start(index);
        // Reading the start value may call a user getter, which could kill or restart this root.
        if (!guardHolds(guard)) return;
    }
    if (!toEnd) s.pos += dt;
    int rerenders = 0;
    for (;;) {
        const float duration = passDuration(index);
        const bool forever = s.loops < 0;
        // A forever loop ends with its current pass when jumping to the end or when a pass takes
        // no time, as this loop would otherwise never finish.
        const int lastLoop =
            forever ? ((toEnd || duration <= 0.0f) ? s.loop : INT_MAX) : std::max(s.loops, 1) - 1;
        if (forever && !toEnd && duration > 0.0f && s.pos > duration * 64.0f) {
            // A frame far longer than a pass: skip whole passes (keeping the yoyo direction).
            int skip = static_cast<int>(s.pos / duration) - 1;
            if (s.loopType == LoopType::Yoyo && (skip & 1)) --skip;
            s.loop += skip;
            s.pos -= static_cast<float>(skip) * duration;
        }
        const bool atEnd = toEnd || s.pos >= duration;
        if (!render(index, s.loop, atEnd ? duration : s.pos, false, guard)) return;
        // The position is kept and tested against the new duration, so appended items play before
        // the sequence can end. The cap stops callbacks that extend it every time.
        if (passDuration(index) != duration && ++rerenders < 8) continue;  // a callback extended it
        if (!atEnd) return;
        fire(s.onStep);
        if (!guardHolds(guard)) return;
        if (s.loop >= lastLoop) {
            complete(index);
            return;
        }
        // The remainder carries into the next pass: position 2.3 with duration 1 becomes 1.3, then
        // 0.3.
        if (!toEnd) s.pos -= duration;
        ++s.loop;
        // Restart and yoyo passes only need the parity: keep a forever loop from overflowing.
        if (forever && s.loopType != LoopType::Incremental && s.loop >= (1 << 30)) s.loop &= 1;
        beginPass(index);
    }
}

}  // namespace platform
