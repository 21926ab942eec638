#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenProperty.h"
#include "platform/tween/TweenRef.h"

namespace platform {

inline constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

// One entry on a sequence's timeline. Start times are recomputed from the placement whenever the
// layout changes (a nested tween's delay or loops set after it was appended, or a later append).
struct TweenItem {
    enum class Kind : uint8_t { Child, Interval, Callback };
    enum class Placement : uint8_t { Append, Join, Insert };
    Kind kind = Kind::Child;
    Placement placement = Placement::Append;
    float at = 0.0f;     // insert time, or the interval's length
    float start = 0.0f;  // laid out
    float span = 0.0f;   // laid out
    uint32_t child = kNoSlot;
    uint32_t firedPass = 0;  // callbacks fire once per pass of the sequence
    std::function<void()> callback;
};

// A tween or a sequence. Slots live in fixed chunks, so references stay valid while callbacks
// create more tweens; a slot is recycled (generation bumped) only after its update finished.
struct TweenSlot {
    enum class Kind : uint8_t { Tween, Sequence };
    enum class Mode : uint8_t { To, By, Shake };

    uint32_t generation = 1;  // a default TweenRef (generation 0) never matches
    bool allocated = false;
    bool alive = false;
    bool started = false;  // delay over, start values read
    bool touched = false;  // advanced by an update at least once
    bool paused = false;
    bool unscaled = false;
    bool useFunctions = false;
    bool fadeOut = true;
    bool layoutDirty = false;
    Kind kind = Kind::Tween;
    Mode mode = Mode::To;
    uint32_t parent = kNoSlot;
    uint64_t birth = 0;
    uint32_t epoch = 0;  // bumped by restart so a running update notices

    void* target = nullptr;
    uint32_t targetedAt = kNoSlot;  // entry in the engine's list of targeted slots
    TweenProperty property;
    std::function<float()> getter;
    std::function<void(float)> setter;
    int channels = 1;
    float from[4] = {};
    float to[4] = {};  // end value for To, delta for By
    float appliedFraction = 0.0f;

    float duration = 0.0f;
    float delay = 0.0f;
    float delayLeft = 0.0f;
    float timeScale = 1.0f;
    Ease ease = kDefaultEase;
    float overshoot = 1.70158f;
    float period = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;

    // Cursor of a top-level slot: pass index and position in that pass.
    int loop = 0;
    float pos = 0.0f;
    // Cursor of a slot inside a sequence: time on the parent's timeline relative to its start
    // (negative = not reached), plus the pass offset that incremental parents add.
    float local = -1.0f;
    int incPass = 0;

    std::string id;
    std::function<void()> onComplete;
    std::function<void()> onStep;

    float strength[3] = {};
    int vibrato = 10;
    float randomness = 90.0f;
    uint32_t shakeSeed = 0;

    std::vector<TweenItem> items;
    std::vector<uint32_t> order;  // items sorted by start time (stable)
    float seqDuration = 0.0f;
    uint32_t passId = 0;
    float timelinePos = -1.0f;
    uint32_t layoutVersion = 0;
};

}  // namespace platform
