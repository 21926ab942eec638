#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/tween/Ease.h"

namespace platform {

class TweenEngine;

enum class LoopType { Restart, Yoyo, Incremental };

// A handle to a tween or a sequence inside the TweenEngine: index plus generation, so a handle to
// a finished (recycled) tween is detected and every call on it does nothing.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(TweenEngine* engine, uint32_t index, uint32_t generation)
        : engine_(engine), index_(index), generation_(generation) {}

    explicit operator bool() const { return isActive(); }
    bool operator==(const TweenRef& o) const {
        return engine_ == o.engine_ && index_ == o.index_ && generation_ == o.generation_;
    }

    // Alive: not killed and not yet completed (a completed tween is recycled).
    bool isActive() const;
    bool isPlaying() const;
    bool isSequence() const;
    bool hasStarted() const;
    float duration(bool includeLoops = true) const;
    float elapsed() const;

    TweenRef& setEase(Ease ease);
    TweenRef& setEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    TweenRef& setDelay(float seconds);
    // count -1 = forever.
    TweenRef& setLoops(int count, LoopType type = LoopType::Restart);
    TweenRef& setTimeScale(float scale);
    TweenRef& setUnscaledTime(bool unscaled);
    // Relative tweens only: several on the same property add up instead of fighting.
    TweenRef& setId(std::string_view name);
    TweenRef& onComplete(std::function<void()> callback);
    TweenRef& onStep(std::function<void()> callback);  // after each loop

    std::string_view id() const;

    void pause();
    void play();
    void restart();
    // complete = jump to the end (applying final values and callbacks) before killing.
    void kill(bool complete = false);
    void complete();

    // Sequences. Appending to a sequence that has completed or was killed does nothing. Appending
    // to a playing sequence extends it; the new part plays after what is already there.
    TweenRef& append(TweenRef tween);
    TweenRef& join(TweenRef tween);        // in parallel with the last appended item
    TweenRef& insert(float atSeconds, TweenRef tween);
    TweenRef& appendInterval(float seconds);
    TweenRef& appendCallback(std::function<void()> callback);

    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }
    TweenEngine* engine() const { return engine_; }

private:
    TweenEngine* engine_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace platform
