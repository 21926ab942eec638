#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/tween/TweenProperty.h"
#include "platform/tween/TweenRef.h"

namespace platform {

struct Vec3;

// Owns every tween and sequence; updated once per frame by the engine loop after the frame hooks.
// Tweens are kept in a pool of slots and reused, so a warm engine allocates nothing per frame.
// A new tween or sequence starts playing on the first update after it was made (after its delay).
class TweenEngine {
public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Absolute: from the property's value when the tween starts, to `end`.
    TweenRef to(void* target, const TweenProperty& property, const float* end, float duration);
    // Relative and blendable: adds `delta` over the duration, by increments.
    TweenRef by(void* target, const TweenProperty& property, const float* delta, float duration);
    // Any float through callbacks (audio volume and the like). `target` only serves killTarget.
    TweenRef toFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                     float duration, void* target = nullptr);
    // Shakes a 3-channel property around its starting value; the value returns to the start at the end.
    // strength is the largest offset per axis, vibrato the waypoints per second, randomness (0..180)
    // how far each waypoint strays from plain back-and-forth; fadeOut shrinks them toward the end.
    // Shakes use Linear unless set otherwise.
    TweenRef shake(void* target, const TweenProperty& property, float duration, Vec3 strength,
                   int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    TweenRef sequence();

    // Advances every playing tween that is not inside a sequence (sequences drive their own).
    // deltaTime is the game's scaled frame time, unscaledDeltaTime the real one; the engine's
    // time scale applies to both. A nested call (from a callback) does nothing.
    void update(float deltaTime, float unscaledDeltaTime);

    // Kills every tween whose target is `target`, also inside sequences (the sequences that hold
    // them stay, with their timeline unchanged). Each returns how many tweens it killed.
    int killTarget(const void* target, bool complete = false);
    int killAll(bool complete = false);
    int killById(std::string_view id, bool complete = false);
    int pauseAll();
    int playAll();

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    // Live tweens and sequences, nested ones included; slots in the pool.
    int activeCount() const;
    int capacity() const;
    // Grows the pool to at least `slots` now, so that a busy moment later does not allocate.
    void reserve(int slots);
    // Seeds the random draws of shakes.
    void setSeed(uint32_t seed);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    Impl* impl_;
    float timeScale_ = 1.0f;
};

}  // namespace platform
